// The program's command line: every refusal names the option and the value, and what is
// accepted reaches the options.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using Trovek::App::CommandLine;
using Trovek::App::ParseResult;

// Each test gets its own tree: a scratch root and, under it, the smallest content folder the
// parser accepts. The parser touches the disk while it reads options, since it checks, makes and
// probes folders, so the tests need real paths rather than made-up strings.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = scratchFolder("trovek-cli");
        fs::create_directories(root / "content" / "sub");
        // The only .json file sits one level down, so each accepted parse also shows that the
        // content check looks below the top folder.
        std::ofstream(root / "content" / "sub" / "a.json") << "[]";
        content = root / "content";
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overloads keep a failed cleanup from throwing out of TearDown. Owner
        // rights go back on the root first, because removing entries needs write access to the
        // folder that holds them.
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root, ec);
    }
    // The fixture's content folder stands in as the default, so a test that gives no --content
    // still passes the folder check. Tests that need a bad default call CommandLine::parse
    // themselves.
    ParseResult parse(std::vector<std::string> arguments) { return CommandLine::parse(arguments, content); }

    fs::path root;
    fs::path content;
};

TEST_F(CommandLineTest, SoundOptionsReachTheOptions) {
    const ParseResult none = parse({});
    ASSERT_TRUE(none.ok()) << none.error;
    EXPECT_FALSE(none.options.frames);
    EXPECT_FALSE(none.options.dataDir);
    EXPECT_EQ(none.options.content, content);

    // Neither "made" nor "here" exists yet, so accepting this path means creating two levels.
    const fs::path data = root / "made" / "here";
    // Both spellings are mixed in one call: the value as the next argument, and the value after an
    // equals sign.
    const ParseResult all =
        parse({"--headless", "--frames", "0", "--data-dir", data.string(), "--content=" + content.string()});
    ASSERT_TRUE(all.ok()) << all.error;
    EXPECT_EQ(all.options.frames, 0);
    EXPECT_EQ(all.options.dataDir, data);
    EXPECT_TRUE(fs::is_directory(data));  // made when missing
    EXPECT_TRUE(fs::is_empty(data));      // the write check leaves nothing behind
    // This is the largest count accepted; 2147483648, one more, is refused as out of range in the
    // next test.
    EXPECT_EQ(parse({"--frames=2147483647"}).options.frames, 2147483647);
    EXPECT_EQ(none.options.mode, Trovek::App::RunMode::Chapter);
    EXPECT_EQ(parse({"--headless", "--mode", "duel"}).options.mode, Trovek::App::RunMode::Duel);
    EXPECT_EQ(parse({"--mode=mine", "--headless"}).options.mode, Trovek::App::RunMode::Mine);
    // Mode names are case sensitive. --headless is absent here too, yet the bad value is what gets
    // reported, so the value is judged before the rule that --mode needs --headless.
    EXPECT_EQ(parse({"--mode", "Duel"}).error, "--mode \"Duel\": is not chapter, duel or mine");

    // "2:5" is split at the colon: day 2 goes to killDay and 5 to killAfter.
    const ParseResult days = parse({"--headless", "--days", "3", "--day", "2", "--chapters", "0", "--kill-at", "2:5"});
    ASSERT_TRUE(days.ok()) << days.error;
    EXPECT_EQ(days.options.days, 3);
    EXPECT_EQ(days.options.day, 2);
    EXPECT_EQ(days.options.chapters, 0);
    EXPECT_EQ(days.options.killDay, 2);
    EXPECT_EQ(days.options.killAfter, 5);
}

TEST_F(CommandLineTest, BadOptionsAndNumbersAreRefusedByName) {
    // Each error is only the start of the expected message, so a row may stop once the option,
    // value and reason are named.
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"--fast"}, "unknown option \"--fast\""},
        {{"frames"}, "unknown option \"frames\""},
        {{"--frames"}, "--frames needs a value (N)"},
        {{"--headless=yes"}, "--headless takes no value (given \"yes\")"},
        {{"--frames", "-1"}, "--frames \"-1\": is negative (a whole number from 0 to 2147483647)"},
        {{"--frames", "1.5"}, "--frames \"1.5\": is not a whole number from 0 to 2147483647"},
        {{"--frames", "ten"}, "--frames \"ten\": is not a whole number"},
        {{"--frames="}, "--frames \"\": is not a whole number"},
        {{"--frames", "2147483648"}, "--frames \"2147483648\": is out of range (a whole number from 0 to 2147483647)"},
        {{"--frames", "99999999999999999999"}, "--frames \"99999999999999999999\": is out of range"},
        // The first refusal is the one reported.
        {{"--frames", "x", "--fast"}, "--frames \"x\""},
        {{"--days", "0"}, "--days \"0\": is out of range (a whole number from 1 to 3650)"},
        {{"--kill-at", "2"}, "--kill-at \"2\": is not DAY:ACTIONS"},
        {{"--kill-at", "0:3"}, "--kill-at \"0:3\": is out of range"},
    };
    for (const auto& c : cases) {
        const ParseResult r = parse(c.arguments);
        EXPECT_FALSE(r.ok()) << c.arguments[0];
        // rfind with position 0 can match only at the very start, so a result of 0 means "begins
        // with"; anything else gives npos.
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
    }
}

TEST_F(CommandLineTest, FoldersAreCheckedWhenRead) {
    // One plain file serves three rows: as a content folder, as a data folder, and as the parent
    // of a folder that therefore cannot be created.
    std::ofstream(root / "file") << "x";
    // Despite its name this folder has a subfolder and a text file, so the refusal must come from
    // finding no .json file, not from finding no entries.
    fs::create_directories(root / "empty" / "deeper");
    std::ofstream(root / "empty" / "notes.txt") << "no content here";
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"--content", (root / "missing").string()}, "\": no such folder"},
        {{"--content", (root / "file").string()}, "\": is not a folder"},
        {{"--content", (root / "empty").string()}, "\": holds no content (no .json file)"},
        {{"--content", ""}, "--content \"\": is not a folder name"},
        {{"--data-dir", (root / "file").string()}, "\": is not a folder"},
        {{"--data-dir", (root / "file" / "below").string()}, "\": cannot be made: "},
    };
    for (const auto& c : cases) {
        const ParseResult r = parse(c.arguments);
        EXPECT_FALSE(r.ok()) << c.arguments[1];
        // The message must open with the option and the quoted path as given; the reason is then
        // looked for separately, because the path is known only at run time.
        EXPECT_EQ(r.error.rfind(c.arguments[0] + " \"" + c.arguments[1] + "\"", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }

    // The default folder is checked too when no --content is given.
    const ParseResult fallback = CommandLine::parse(std::vector<std::string>{}, root / "missing");
    // A default folder is marked "(default)", so the user can tell that the bad path was not one
    // they typed.
    EXPECT_EQ(fallback.error, "--content (default) \"" + (root / "missing").string() + "\": no such folder");
}

TEST_F(CommandLineTest, AFolderThatCannotBeWrittenIsRefused) {
    // No user writes files into /proc/self.
    EXPECT_EQ(parse({"--data-dir", "/proc/self"}).error, "--data-dir \"/proc/self\": cannot be written");
    // /proc/self exists and so fails at the write check, while a new folder below it already fails
    // at creation, which gives the other message.
    EXPECT_NE(parse({"--data-dir", "/proc/self/trovek"}).error.find("cannot be made"), std::string::npos);

    const fs::path locked = root / "locked";
    fs::create_directories(locked);
    // Read and execute without write lets the folder be entered and listed but takes no new
    // entries. The call replaces the old permission bits rather than adding to them.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    // Permission bits do not bind root, so the test first tries a write itself. If the probe
    // opens, no refusal can be expected and the rest is skipped.
    if (std::ofstream(locked / "probe")) GTEST_SKIP() << "this user writes anywhere (root)";
    const ParseResult r = parse({"--data-dir", locked.string()});
    EXPECT_EQ(r.error, "--data-dir \"" + locked.string() + "\": cannot be written");
    const ParseResult below = parse({"--data-dir", (locked / "new").string()});
    EXPECT_NE(below.error.find("cannot be made"), std::string::npos) << below.error;
}

TEST_F(CommandLineTest, TheWindowIsTheDefaultAndEachRunTakesOnlyItsOwnOptions) {
    const ParseResult window = parse({"--frames", "5", "--screenshot", "shot.png", "--seed", "3"});
    ASSERT_TRUE(window.ok()) << window.error;
    EXPECT_FALSE(window.options.headless);
    EXPECT_EQ(window.options.screenshot, fs::path("shot.png"));
    EXPECT_TRUE(parse({"--headless"}).options.headless);

    // The first two rows give the same pair in opposite orders, so the conflict must be found
    // whichever option comes first.
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"--headless", "--screenshot", "a.png"}, "--screenshot saves what the window draws: it cannot be used with --headless"},
        {{"--screenshot=a.png", "--headless"}, "--screenshot saves what the window draws: it cannot be used with --headless"},
        {{"--screenshot", ""}, "--screenshot \"\": is not a file name"},
        {{"--mode", "duel"}, "--mode is for runs without a window: add --headless"},
        {{"--chapter", "2"}, "--chapter is for runs without a window: add --headless"},
        {{"--days", "2"}, "--days is for runs without a window: add --headless"},
    };
    for (const auto& c : cases) EXPECT_EQ(parse(c.arguments).error, c.error) << c.arguments[0];
}

TEST_F(CommandLineTest, HelpListsEveryOptionOfTheTable) {
    // The default folder does not exist and would normally be refused, so success here shows that
    // --help is accepted without the content check.
    const ParseResult r = CommandLine::parse(std::vector<std::string>{"--help"}, root / "missing");
    ASSERT_TRUE(r.ok()) << r.error;  // help needs no content
    EXPECT_TRUE(r.options.help);
    const std::string text = CommandLine::usage();
    EXPECT_EQ(text.rfind("usage: trovek", 0), 0u);
    for (const CommandLine::Option& o : CommandLine::table()) {
        // Hidden rows are the program's own, passed to the processes of a run of days.
        if (o.hidden) {
            // The trailing space makes the whole name match: without it, a name such as --day
            // would also be found in the row for --days.
            EXPECT_EQ(text.find("  " + o.name + " "), std::string::npos) << o.name;
            continue;
        }
        EXPECT_NE(text.find("  " + o.name), std::string::npos) << o.name;
        // The help text is searched for verbatim, so usage() must print it unbroken; wrapping it
        // over two lines would fail here.
        EXPECT_NE(text.find(o.help), std::string::npos) << o.name;
    }
}

}  // namespace
