// The program as a player starts it: a bad command line or broken content gives one line
// naming the option and a non-zero exit; a sound one plays.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/RunProgram.h"
#include "app/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

using Outcome = ProgramOutcome;

// The environment prefix stays empty, so the program inherits the environment of the test process.
Outcome run(const std::string& arguments) { return runProgram(arguments); }

// This fixture sets up no game world: the program runs in a process of its own and is judged by
// its exit status, its output and what it leaves on disk.
class ProgramTest : public ::testing::Test {
protected:
    // `data` holds the option and its value, ready to be joined to other arguments. The data
    // folder is named but not created, so a test can tell from its existence that the program made
    // it.
    void SetUp() override {
        root = scratchFolder("trovek-program");
        data = "--data-dir " + (root / "data").string();
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
    std::string data;
};

TEST_F(ProgramTest, ABadCommandLineStopsWithOneLineNamingIt) {
    const struct {
        std::string arguments;
        std::string line;
    } cases[] = {
        {"--fast", "trovek: unknown option \"--fast\" (trovek --help lists the options)\n"},
        {"--frames -1", "trovek: --frames \"-1\": is negative (a whole number from 0 to 2147483647)\n"},
        {"--frames", "trovek: --frames needs a value (N)\n"},
        {"--chapter 0", "trovek: --chapter \"0\": is out of range (a whole number from 1 to 1000)\n"},
        {"--seed x", "trovek: --seed \"x\": is not a whole number from 0 to 4294967295\n"},
        {"--content /nonexistent/trovek", "trovek: --content \"/nonexistent/trovek\": no such folder\n"},
    };
    // A sound --data-dir comes first in each case, so the complaint has to be about the argument
    // after it.
    for (const auto& c : cases) {
        const Outcome r = run(data + " " + c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments;
        // Equality covers stdout and stderr together, so an extra line on either stream fails the
        // case.
        EXPECT_EQ(r.output, c.line);
    }
}

TEST_F(ProgramTest, BrokenContentNamesTheFolderAndTheFile) {
    fs::create_directories(root / "broken");
    // The stream is a temporary: it is closed when this statement ends, so the file is complete
    // before the program reads it.
    std::ofstream(root / "broken" / "Bad.json") << R"({"$type": "NoSuchKind"})";
    const Outcome r = run("--content " + (root / "broken").string() + " " + data);
    // Content that cannot be loaded ends with 1, while a bad command line ends with 2.
    EXPECT_EQ(r.status, 1);
    // rfind from position 0 can match only at the very start, so this is a prefix test. The reason
    // that follows is left open except for the file name.
    EXPECT_EQ(r.output.rfind("trovek: --content \"" + (root / "broken").string() + "\": ", 0), 0u) << r.output;
    EXPECT_NE(r.output.find("Bad.json"), std::string::npos) << r.output;
}

TEST_F(ProgramTest, HelpListsTheOptionsAndASoundRunPlays) {
    const Outcome help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--frames N"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("--data-dir DIR"), std::string::npos);

    const Outcome played = run("--headless --frames 3 " + data);
    EXPECT_EQ(played.status, 0) << played.output;
    EXPECT_NE(played.output.find("after 3 frames"), std::string::npos) << played.output;
    // SetUp made only the root, so this folder comes from the run.
    EXPECT_TRUE(fs::exists(root / "data"));
}

TEST_F(ProgramTest, AHeadlessRunPlaysChapterOneFromHomeAndBack) {
    const Outcome r = run("--headless --seed 3 " + data);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("play chapter 1: 5 energy taken"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("back home: 30 energy"), std::string::npos) << r.output;
    // The leading newline demands that the victory starts a line of its own.
    EXPECT_NE(r.output.find("\nvictory: 5/5 waves"), std::string::npos) << r.output;
}

TEST_F(ProgramTest, AHeadlessDuelSpendsATicketPlaysAndSavesItsScore) {
    const Outcome r = run("--headless --mode duel --seed 3 " + data);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("duel panel opened: boss BossSlime1, 2 tickets, 2 videos"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("ticket spent: 1 left"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("back home, duel panel reopened"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("saved BossDuelSave0: damageBoss "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("\nduel ended: damage "), std::string::npos) << r.output;

    // The store keeps the week: a second run the same day has one ticket left and adds its score.
    const Outcome again = run("--headless --mode duel --seed 4 " + data);
    // Both runs share one data folder: the first opens with 2 tickets and leaves 1, so this one
    // opens with 1 and leaves 0.
    EXPECT_NE(again.output.find("duel panel opened: boss BossSlime1, 1 tickets"), std::string::npos) << again.output;
    EXPECT_NE(again.output.find("ticket spent: 0 left"), std::string::npos) << again.output;
}

TEST_F(ProgramTest, AModeOtherThanChapterDuelOrMineIsRefused) {
    const Outcome bad = run(data + " --mode arena");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.output, "trovek: --mode \"arena\": is not chapter, duel or mine\n");
}

}  // namespace
