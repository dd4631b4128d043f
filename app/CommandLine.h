#pragma once
// The options of `trovek`, read from one table: each row names an option, the value it takes
// (none for a switch), its help line and how the value is checked and stored. An option is
// added by adding a row (and its field in Options).
//
// Every refusal is one line naming the option and the value, for example
//   --frames "-1": is negative (a whole number from 0 to 2147483647)
// and parse() stops at the first one. Accepted forms: "--name value" and "--name=value".
// An option of the scripted runs given without --headless, or one of the window given with
// it, is refused by name once every value is read.
//
// Folders are checked as they are read: --content must be an existing folder holding at
// least one .json file (whether the content loads is seen when it is loaded); --data-dir is
// made when missing and must take a file.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Trovek::App {

// What the headless run plays: a chapter, a boss duel, or the mine.
enum class RunMode { Chapter, Duel, Mine };

struct Options {
    bool help = false;
    // Without a window: the scripted player plays (the window is the default).
    bool headless = false;
    // The window's last frame is saved here as a PNG.
    std::optional<std::filesystem::path> screenshot;
    // Frames to play; none plays until the fight is over.
    std::optional<int> frames;
    std::uint32_t seed = 1;
    int chapter = 1;
    RunMode mode = RunMode::Chapter;
    std::optional<std::filesystem::path> dataDir;
    std::filesystem::path content;
    // Days to play, each in a process of its own; 0 plays one chapter.
    int days = 0;
    // Hidden, given by a run of days to each child: the day it plays, chapters at most, and
    // (tests) "D:N": day D's first process kills itself after N actions.
    int day = 0;
    int chapters = 6;
    int killDay = 0;
    int killAfter = -1;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is sound
    bool ok() const { return error.empty(); }
};

class CommandLine {
public:
    struct Option {
        std::string name;   // "--frames"
        std::string value;  // what the value is called in the help ("N"); empty for a switch
        std::string help;
        // Stores the value in the options; returns why it is refused, empty when taken.
        std::function<std::string(std::string_view value, Options& options)> apply;
        // Left out of the help: the program passes it to its own processes.
        bool hidden = false;
        // Only with --headless (a scripted run), or only without it (the window).
        enum class Runs { Both, Headless, Window };
        Runs runs = Runs::Both;
    };

    static const std::vector<Option>& table();

    // Arguments after the program name; `content` is the content folder used when
    // --content is not given (it is checked like a given one).
    static ParseResult parse(const std::vector<std::string>& arguments, const std::filesystem::path& content);
    static ParseResult parse(int argc, const char* const* argv, const std::filesystem::path& content);

    // The --help text: a usage line, then one line per option of the table.
    static std::string usage();

    // Checks shared by rows. Each returns the refusal (empty when the value is sound).
    static std::string wholeNumber(std::string_view value, long long min, long long max, long long& out);
    static std::string contentFolder(const std::filesystem::path& folder);
    static std::string writableFolder(const std::filesystem::path& folder);
};

}  // namespace Trovek::App
