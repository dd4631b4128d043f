// `trovek --headless --mode mine` as a player starts it: the mine's panel spends a ticket on
// the next level, the scripted player plays it to its end and spins the wheel when offered,
// and the run prints the level, the loot and what was saved; a second run on the same data
// folder goes on from there.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/RunProgram.h"
#include "app/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

using Outcome = ProgramOutcome;

Outcome run(const std::string& arguments) { return runProgram(arguments); }

bool has(const Outcome& r, const std::string& part) { return r.output.find(part) != std::string::npos; }

TEST(MineRunTest, TheModeIsChosenOnTheCommandLine) {
    const auto parsed = Trovek::App::CommandLine::parse({"--headless", "--mode", "mine"}, TROVEK_CONTENT_DIR);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.options.mode, Trovek::App::RunMode::Mine);
    EXPECT_EQ(Trovek::App::CommandLine::parse({}, TROVEK_CONTENT_DIR).options.mode, Trovek::App::RunMode::Chapter);
    EXPECT_EQ(Trovek::App::CommandLine::parse({"--mode", "cave"}, TROVEK_CONTENT_DIR).error,
              "--mode \"cave\": is not chapter, duel or mine");
}

TEST(MineRunTest, AHeadlessMineRunPlaysALevelFromThePanelAndSavesWhatItWon) {
    const fs::path root = scratchFolder("trovek-mine");
    const std::string data = "--data-dir " + (root / "data").string();

    const Outcome first = run("--headless --mode mine --seed 5 " + data);
    EXPECT_EQ(first.status, 0) << first.output;
    EXPECT_TRUE(has(first, "mine: level 1, 2 tickets")) << first.output;
    EXPECT_TRUE(has(first, "play mine level 1 (index 0): 1 ticket spent, 1 left")) << first.output;
    EXPECT_TRUE(has(first, "wheel spun")) << first.output;
    EXPECT_TRUE(has(first, "wheel prize claimed")) << first.output;
    EXPECT_TRUE(has(first, "offered Mine Reward: ")) << first.output;
    EXPECT_TRUE(has(first, "\"DungeonMineLevel\" 2")) << first.output;
    EXPECT_TRUE(has(first, "\"MainGame\": 1 MineTicket")) << first.output;
    EXPECT_TRUE(has(first, "mine level 1 -> 2 (index 0), tickets 2 -> 1")) << first.output;
    EXPECT_TRUE(has(first, "victory: 6/6 waves")) << first.output;

    const Outcome second = run("--headless --mode mine --seed 6 " + data);
    EXPECT_TRUE(has(second, "mine: level 2, 1 tickets")) << second.output;
    EXPECT_TRUE(has(second, "play mine level 2 (index 1): 1 ticket spent, 0 left")) << second.output;
    fs::remove_all(root);
}

}  // namespace
