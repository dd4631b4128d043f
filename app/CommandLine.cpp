/*
 * Turns the program's arguments into checked options, or into one sentence saying what is wrong. A
 * single table describes the options, and both the parser and the usage text read it, so a new
 * option is one new entry. Each entry's function checks its value and stores it, and returns the
 * reason for a refusal; an empty string means success throughout. Rules that involve several
 * options, such as those that need a run without a window, wait until all arguments have been
 * read. The content folder is checked last, and only if no other was given.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cstdint>
#include <charconv>
#include <fstream>
#include <limits>
#include <system_error>

namespace Trovek::App {

namespace fs = std::filesystem;

namespace {

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The upper bound of 3650 fits an int, so the cast loses nothing. `out` keeps its old value when
// the text is refused.
std::string dayOption(std::string_view value, int& out, long long min = 1) {
    long long n = 0;
    std::string why = CommandLine::wholeNumber(value, min, 3650, n);
    if (why.empty()) out = static_cast<int>(n);
    return why;
}

// Puts the option and the given text in front of a reason, as in: --seed "abc": is not a whole
// number from 0 to 4294967295.
std::string refusal(std::string_view option, std::string_view value, std::string_view reason) {
    return std::string(option) + " " + quoted(value) + ": " + std::string(reason);
}

}  // namespace

// Accepts the text only if all of it is a number within the bounds, both included. `out` is
// written on success alone, so a caller's default survives a refusal.
std::string CommandLine::wholeNumber(std::string_view value, long long min, long long max, long long& out) {
    const std::string range = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    long long parsed = 0;
    const char* first = value.data();
    const char* last = value.data() + value.size();
    // Unlike the stream and `strtol` readers, this takes no leading spaces, no plus sign and no
    // locale into account.
    const auto [end, error] = std::from_chars(first, last, parsed);
    // Reading stops at the first character that does not fit, so "12x" ends early and is refused
    // here. A number too long for the type still has all its digits consumed and goes on to the
    // next test.
    if (value.empty() || end != last || error == std::errc::invalid_argument) return "is not " + range;
    if (error == std::errc::result_out_of_range) return "is out of range (" + range + ")";
    // A clearer reason for "-3" where only positive values make sense; with a negative minimum the
    // range test below decides.
    if (parsed < 0 && min >= 0) return "is negative (" + range + ")";
    if (parsed < min || parsed > max) return "is out of range (" + range + ")";
    out = parsed;
    return {};
}

// Looks through the folder and everything under it and stops at the first .json file, so a good
// folder is usually settled quickly. The file itself is not opened.
std::string CommandLine::contentFolder(const fs::path& folder) {
    std::error_code ec;
    // The error-code form does not throw, so a missing folder arrives as a plain answer.
    const fs::file_status status = fs::status(folder, ec);
    if (!fs::exists(status)) return "no such folder";
    if (!fs::is_directory(status)) return "is not a folder";
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    if (ec) return "cannot be read: " + ec.message();
    for (const fs::recursive_directory_iterator end; it != end; it.increment(ec)) {
        if (ec) return "cannot be read: " + ec.message();
        // The ending is compared exactly, so "a.JSON" does not count, and neither does a folder
        // named "a.json".
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) return {};
    }
    return "holds no content (no .json file)";
}

// Has a lasting effect: a missing folder is created, with its parents, and stays even if a later
// argument is refused.
std::string CommandLine::writableFolder(const fs::path& folder) {
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    if (fs::exists(status) && !fs::is_directory(status)) return "is not a folder";
    if (!fs::exists(status)) {
        fs::create_directories(folder, ec);
        if (ec) return "cannot be made: " + ec.message();
    }
    // The only sure test of writing is to write.
    const fs::path probe = folder / ".trovek-write-check";
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        out << "ok";
        // Pushes the bytes out of the stream's buffer, so that a full or read-only disk shows in
        // the test below and not unseen at closing.
        out.flush();
        if (!out) {
            fs::remove(probe, ec);
            return "cannot be written";
        }
    }
    // Comes after the block that closes the stream, because some systems refuse to delete an open
    // file.
    fs::remove(probe, ec);
    return {};
}

// Built once and never changed, which `parse` relies on when it keeps pointers to entries. The
// order here is the order in the usage text. An entry with an empty value name is a plain switch,
// and a hidden one is parsed like the rest but not listed.
const std::vector<CommandLine::Option>& CommandLine::table() {
    static const std::vector<Option> options = {
        {"--help", "", "list the options and stop",
         [](std::string_view, Options& o) {
             o.help = true;
             return std::string();
         }},
        {"--headless", "", "run without a window: the scripted player plays a chapter (or --mode, --days)",
         [](std::string_view, Options& o) {
             o.headless = true;
             return std::string();
         }},
        {"--frames", "N", "play N frames at most (default: until the chapter is over or the window is closed)",
         [](std::string_view value, Options& o) {
             long long n = 0;
             // The upper bound is that of the target type, so the narrowing below cannot change
             // the number.
             std::string why = wholeNumber(value, 0, std::numeric_limits<int>::max(), n);
             if (why.empty()) o.frames = static_cast<int>(n);
             return why;
         }},
        {"--seed", "N", "seed the game's random generator with N (default: 1)",
         [](std::string_view value, Options& o) {
             long long n = 0;
             std::string why = wholeNumber(value, 0, std::numeric_limits<std::uint32_t>::max(), n);
             if (why.empty()) o.seed = static_cast<std::uint32_t>(n);
             return why;
         }},
        {"--chapter", "N", "play chapter N (default: 1)",
         [](std::string_view value, Options& o) {
             long long n = 0;
             std::string why = wholeNumber(value, 1, 1000, n);
             if (why.empty()) o.chapter = static_cast<int>(n);
             return why;
         },
         false, Option::Runs::Headless},
        {"--mode", "MODE", "what to play: chapter (default), duel or mine",
         [](std::string_view value, Options& o) {
             if (value == "chapter") o.mode = RunMode::Chapter;
             else if (value == "duel") o.mode = RunMode::Duel;
             else if (value == "mine") o.mode = RunMode::Mine;
             else return std::string("is not chapter, duel or mine");
             return std::string();
         },
         false, Option::Runs::Headless},
        {"--data-dir", "DIR", "keep the save database in DIR (made when missing)",
         [](std::string_view value, Options& o) {
             // An empty value is refused before it becomes a path. The folder is tried, and made
             // if needed, while the arguments are still being read.
             std::string why = value.empty() ? std::string("is not a folder name") : writableFolder(fs::path(value));
             if (why.empty()) o.dataDir = fs::path(value);
             return why;
         }},
        {"--content", "DIR", "load the game's content from DIR",
         [](std::string_view value, Options& o) {
             std::string why = value.empty() ? std::string("is not a folder name") : contentFolder(fs::path(value));
             if (why.empty()) o.content = fs::path(value);
             return why;
         }},
        {"--days", "N", "play N days, a process each, on the game clock (saved between days)",
         [](std::string_view value, Options& o) {
             long long n = 0;
             std::string why = wholeNumber(value, 1, 3650, n);
             if (why.empty()) o.days = static_cast<int>(n);
             return why;
         },
         false, Option::Runs::Headless},
        {"--screenshot", "FILE", "save the window's last frame as a PNG file (with --frames: after N frames)",
         [](std::string_view value, Options& o) {
             if (value.empty()) return std::string("is not a file name");
             o.screenshot = fs::path(value);
             return std::string();
         },
         false, Option::Runs::Window},
        {"--day", "K", "", [](std::string_view value, Options& o) { return dayOption(value, o.day); }, true, Option::Runs::Headless},
        {"--chapters", "N", "", [](std::string_view value, Options& o) { return dayOption(value, o.chapters, 0); }, true,
         Option::Runs::Headless},
        {"--kill-at", "D:N", "",
         [](std::string_view value, Options& o) {
             // "3:10" means day 3 and 10 actions. Days start at 1, while the action count may be
             // 0.
             const size_t colon = value.find(':');
             if (colon == std::string_view::npos) return std::string("is not DAY:ACTIONS");
             std::string why = dayOption(value.substr(0, colon), o.killDay);
             int after = 0;
             if (why.empty()) why = dayOption(value.substr(colon + 1), after, 0);
             // Stored only once both halves have been accepted.
             if (why.empty()) o.killAfter = after;
             return why;
         },
         true, Option::Runs::Headless},
    };
    return options;
}

// Stops at the first error. The options may be partly filled by then, so a caller has to look at
// `error` before using them.
ParseResult CommandLine::parse(const std::vector<std::string>& arguments, const fs::path& content) {
    ParseResult result;
    bool contentGiven = false;
    std::vector<const Option*> given;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        std::string_view name = argument;
        std::optional<std::string_view> attached;
        // Splits at the first equals sign only, so "--data-dir=a=b" gives the value "a=b".
        if (const size_t eq = argument.find('='); argument.starts_with("--") && eq != std::string_view::npos) {
            name = argument.substr(0, eq);
            attached = argument.substr(eq + 1);
        }
        const Option* option = nullptr;
        for (const Option& o : table())
            if (o.name == name) option = &o;
        if (!option) {
            result.error = "unknown option " + quoted(argument) + " (trovek --help lists the options)";
            return result;
        }
        std::string_view value;
        // A switch refuses even an empty attached value: "--headless=" is an error, not a plain
        // "--headless".
        if (option->value.empty()) {
            if (attached) {
                result.error = option->name + " takes no value (given " + quoted(*attached) + ")";
                return result;
            }
        } else if (attached) {
            value = *attached;
        } else if (i + 1 < arguments.size()) {
            // Takes the next argument whatever it looks like and skips it in the loop. "--seed
            // --headless" therefore fails as a bad number, not as a missing one.
            value = arguments[++i];
        } else {
            result.error = option->name + " needs a value (" + option->value + ")";
            return result;
        }
        // An option given twice is applied twice, so the later value stands.
        if (std::string why = option->apply(value, result.options); !why.empty()) {
            result.error = refusal(option->name, value, why);
            return result;
        }
        if (option->name == "--content") contentGiven = true;
        given.push_back(option);
    }
    // Checked after the loop because the order of arguments is free: "--chapter 3 --headless" is
    // as good as the reverse.
    for (const Option* option : given) {
        // Asking for help lifts these rules, but an unknown option or a bad value has already been
        // refused above.
        if (result.options.help) break;
        if (option->runs == Option::Runs::Headless && !result.options.headless) {
            result.error = option->name + " is for runs without a window: add --headless";
            return result;
        }
        if (option->runs == Option::Runs::Window && result.options.headless) {
            result.error = option->name + " saves what the window draws: it cannot be used with --headless";
            return result;
        }
    }
    // A default folder that is missing or empty matters only when it would be used, so help and an
    // explicit folder both work without it.
    if (!contentGiven && !result.options.help) {
        if (std::string why = contentFolder(content); !why.empty()) {
            result.error = refusal("--content (default)", content.string(), why);
            return result;
        }
        result.options.content = content;
    }
    return result;
}

ParseResult CommandLine::parse(int argc, const char* const* argv, const fs::path& content) {
    std::vector<std::string> arguments;
    // Starts at 1 because the first entry is the program's own name.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return parse(arguments, content);
}

// Goes over the table twice: first for the widest entry, then to print each one padded to that
// width, so the descriptions line up. "--screenshot FILE" takes 12 + 1 + 4 = 17 columns, and
// "--seed N" is filled up from 8 to 17.
std::string CommandLine::usage() {
    std::string text = "usage: trovek [options]\n\noptions:\n";
    size_t width = 0;
    for (const Option& o : table())
        if (!o.hidden) width = std::max(width, o.name.size() + (o.value.empty() ? 0 : o.value.size() + 1));
    for (const Option& o : table()) {
        if (o.hidden) continue;
        std::string head = o.name + (o.value.empty() ? "" : " " + o.value);
        // Only ever pads: the width is the largest among the entries shown, so none is cut short.
        head.resize(width, ' ');
        text += "  " + head + "  " + o.help + "\n";
    }
    return text;
}

}  // namespace Trovek::App
