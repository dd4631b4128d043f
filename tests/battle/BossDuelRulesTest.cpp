// The boss duel's rules without a screen: the week's countdown, the score scale row, the bots
// of a week and their scores, the player's rank and its reward row, and the import of the
// duel sheets.

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <set>
#include <string>

#include "battle/BattleContentCheck.h"
#include "battle/BossDuelReader.h"
#include "battle/BossDuelRules.h"
#include "battle/BossModeConfig.h"
#include "data/GameConfig.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/data/DataError.h"
#include "support/WorldTest.h"

namespace {

using Trovek::BossDuelReader;
using Trovek::BossDuelRules;
using Trovek::BotScore;

// Checks the duel's rules against numbers worked out by hand, first through plain function calls
// with literal inputs, then on the loaded game content. The content fixture gives write access to
// the first boss variant, so a test can read it or damage it before running the content check.
// Sheet imports run on text built in memory, with one row of fifty swapped for the row under test,
// and once on the shipped designer folder. A refused import must leave its target config as it
// was.
engine::DateTime at(int day, int hour, int minute = 0) {
    // 1 January 2024 is a Monday.
    return engine::DateTime(2024, 1, day, hour, minute, 0, engine::DateTimeKind::Local);
}

TEST(BossDuelRulesTest, TheWeekEndsAtMondayMidnight) {
    struct Case {
        engine::DateTime now;
        double hours;
        const char* text;
    };
    // The text has three units: days, hours and minutes from a full day up, otherwise hours,
    // minutes and seconds. Exactly 24 hours already counts as a day. Monday 00:00 belongs to the
    // new week, so it has 168 hours left and not zero. Wednesday 12:30 leaves 11.5 hours of that
    // day plus Thursday to Sunday, 4 * 24 + 11.5 = 107.5.
    const Case cases[] = {
        {at(1, 0), 7 * 24, "7d 0h 0m"},  // Monday 00:00: a whole week
        {at(7, 23), 1, "1h 0m 0s"},      // Sunday 23:00
        {at(3, 12, 30), 4 * 24 + 11.5, "4d 11h 30m"},
        {at(6, 23, 59), 24 + 1.0 / 60, "1d 0h 1m"},
        {at(7, 0), 24, "1d 0h 0m"},
    };
    for (const Case& c : cases) {
        const engine::TimeSpan left = BossDuelRules::TimeLeftToNextWeek(c.now);
        EXPECT_NEAR(left.totalHours(), c.hours, 1e-6) << c.text;
        EXPECT_EQ(BossDuelRules::TimeLeftText(left), c.text);
    }
}

TEST(BossDuelRulesTest, TheChapterPicksTheScoreScaleRow) {
    // The chapter number is used directly as the zero-based row, without subtracting one, and is
    // then held to the last row. With 10 rows, chapters 10 and 12 both give row 9.
    EXPECT_EQ(BossDuelRules::ScoreScaleIndex(3, 10), 3) << "chapter 3 uses the fourth pair";
    EXPECT_EQ(BossDuelRules::ScoreScaleIndex(12, 10), 9);
    EXPECT_EQ(BossDuelRules::ScoreScaleIndex(10, 10), 9);
    EXPECT_EQ(BossDuelRules::ScoreScaleIndex(1, 1), 0);
    EXPECT_EQ(BossDuelRules::ScoreScaleIndex(1, 0), -1) << "an empty table is no row";
}

TEST(BossDuelRulesTest, RanksPutTiesAheadAndNoRankAt999) {
    std::vector<BotScore> bots(50);
    for (int i = 0; i < 50; ++i) bots[static_cast<size_t>(i)].currentScore = 1000 * (50 - i);  // 50000 .. 1000
    struct Case {
        int damage, rank;
    };
    // A rank is the number of bots whose score is at least the player's damage. For 45500 the bots
    // from 50000 down to 46000 are ahead, which gives 5; at 50000 the one tied bot counts, which
    // gives 1. When all 50 are level or ahead, as at 1000, the answer is 999 instead of 50.
    const Case cases[] = {{0, 999}, {1000, 999}, {50000, 1}, {50001, 0}, {45500, 5}, {1001, 49}};
    for (const Case& c : cases) EXPECT_EQ(BossDuelRules::OwnRank(bots, c.damage), c.rank) << c.damage;
    // Shuffled input ranks the same.
    std::swap(bots[0], bots[49]);
    // The lowest bot now comes first and the highest last, so a count that stopped at the first
    // lower score would give 0 here.
    EXPECT_EQ(BossDuelRules::OwnRank(bots, 45500), 5);
}

TEST(BossDuelRulesTest, BotScoresGrowByStepUpToTheirMaximumWithoutOverflow) {
    BotScore bot;
    bot.randomStart = 100;
    bot.randomStep = 28000;
    bot.randomMax = 28000;
    // Position 0 at scale (1, 20000): start 2 + 10000 + 100, step (20000 + 1 + 28000) / 10,
    // maximum 20000 + 3 + 10000 + 28000.
    struct Case {
        int position;
        float c, d;
        int trigger, score;
    };
    // The bot's random parts stay fixed, so results differ only by position, scale pair and
    // trigger count. At 100 triggers the sum would be 10102 + 100 * 4800.1 = 490112 without the
    // cap. In the last capped row the step is 1000 / 10 + 28000 = 28100, so 300 + 3 * 28100 =
    // 84600 is cut to 1000 + 28000 = 29000.
    const Case cases[] = {
        {0, 1, 20000, 0, 10102},       {0, 1, 20000, 1, 10102 + 4800},
        {0, 1, 20000, 100, 58003},                              // capped at the maximum
        {0, 1, 20000, INT_MAX, 58003},                          // 64-bit growth, no wrap
        {1, 1, 20000, 0, 5102},        {2, 1, 20000, 0, 8102},  // the third bot's bonus is the larger
        {3, 10, 0, 2, 110 + 2 * 5602},                          // (c + t) / 5 = 5602
        {10, 1000, 0, 0, 300},                                  // c / 5 + s
        {10, 1000, 0, 3, 29000},                                // c + m caps c / 10 + t steps
        {0, 3e9f, 3e9f, 5, INT_MAX},                            // float parts past the int range are clamped
        {10, -1e6f, 0, 1, 0},                                   // a negative score is 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(BossDuelRules::BotScoreAt(c.position, bot, c.c, c.d, c.trigger), c.score)
            << "position " << c.position << " trigger " << c.trigger;
    // A sum past the int range stops at INT_MAX, a fraction of damage is dropped, and a negative
    // amount leaves the total unchanged, so the total cannot fall.
    EXPECT_EQ(BossDuelRules::AddDamage(INT_MAX - 5, 1e12), INT_MAX);
    EXPECT_EQ(BossDuelRules::AddDamage(100, 20.9), 120);
    EXPECT_EQ(BossDuelRules::AddDamage(100, -3), 100);
}

class BossDuelContentTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::AssetDatabase::current().loadFolder(TROVEK_CONTENT_DIR);
    }
    // The reference is writable because the content error test damages the loaded config in place.
    // An empty variant list throws at at(0) instead of being read past its end.
    Trovek::BossModeConfig& variant() { return *GameConfig::Instance()->bossModeConfigs.at(0); }
};

TEST_F(BossDuelContentTest, AWeekMakesFiftyBotsInTheirBands) {
    // A fixed seed makes a failing draw repeatable, while the checks below test ranges and do not
    // depend on the exact numbers drawn.
    engine::Random::seed(7);
    const std::vector<BotScore> bots = BossDuelRules::MakeBots(variant().botName);
    ASSERT_EQ(bots.size(), 50u);
    std::set<std::string> names;
    for (size_t i = 0; i < bots.size(); ++i) {
        const BotScore& b = bots[i];
        names.insert(b.name);
        EXPECT_GE(b.avatarIndex, 0);
        EXPECT_LT(b.avatarIndex, 4);
        // The first ten bots draw their start below 500, the other forty below 5000.
        const float startTo = i < 10 ? 500 : 5000;
        EXPECT_LT(b.randomStart, startTo) << i;
        if (i == 0) {
            EXPECT_GE(b.randomStep, 27000);
        }
        if (i >= 10) {
            EXPECT_LT(b.randomStep, 1000);
        }
        if (i >= 3 && i < 10) {
            EXPECT_GE(b.randomMax, 12000);
        }
    }
    // The set drops duplicates, so 50 entries mean that no two bots share a name.
    EXPECT_EQ(names.size(), 50u) << "every name once";
    // Too few names (content the check refuses) still makes a week, never reads past them.
    const auto few = BossDuelRules::MakeBots({"Solo"});
    EXPECT_EQ(few.size(), 50u);
    // Bots without a name from the list are named by their one-based place, so index 49 becomes
    // Bot50.
    EXPECT_EQ(few[49].name, "Bot50");
}

TEST_F(BossDuelContentTest, ARankPastTheTableTakesTheLastReward) {
    const auto& tops = variant().rewardTops;
    ASSERT_EQ(tops.size(), 50u);
    // Ranks are zero-based here and index the table directly; 999, the rank of a player behind all
    // bots, falls back to the last row.
    EXPECT_EQ(BossDuelRules::RewardOfRank(variant(), 4), &tops[4]);
    EXPECT_EQ(BossDuelRules::RewardOfRank(variant(), 999), &tops.back());
    Trovek::BossModeConfig empty;
    // With no rows there is no last reward to fall back to, so the caller gets a null pointer and
    // has to test for it.
    EXPECT_EQ(BossDuelRules::RewardOfRank(empty, 0), nullptr);
    const auto lines = BossDuelRules::RewardLines(tops[0]);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].item->ID, "Gem");
    EXPECT_EQ(lines[1].item->ID, "Key3");
}

TEST_F(BossDuelContentTest, MissingNamesOrRewardRowsAreContentErrors) {
    // Four separate faults go in at once, so the check has to collect problems and go on after the
    // first. Index 3 is still inside the shortened list, so the blank name is reported apart from
    // the wrong count.
    variant().botName.resize(49);
    variant().botName[3] = " ";
    variant().rewardTops[2].quantity = -1;
    variant().ticket = nullptr;
    std::vector<std::string> found;
    for (const auto& problem : Trovek::BattleContentCheck::CheckLoaded()) found.push_back(problem.what());
    const char* expected[] = {"/bossModeConfigs/0/botName: 49 bot names", "/bossModeConfigs/0/botName/3",
                              "/bossModeConfigs/0/rewardTops/2", "/bossModeConfigs/0/ticket"};
    for (const char* e : expected) {
        bool seen = false;
        for (const auto& f : found) seen = seen || f.find(e) != std::string::npos;
        EXPECT_TRUE(seen) << e;
    }
    // CheckLoaded returns its findings as a list, whereas Check turns them into a thrown
    // DataError.
    variant().rewardTops.clear();
    EXPECT_THROW(Trovek::BattleContentCheck::Check(), engine::DataError);
}

TEST_F(BossDuelContentTest, TheShippedSheetsImportAsTheShippedVariant) {
    Trovek::BossModeConfig imported;
    BossDuelReader::Load(std::filesystem::path(TROVEK_CONTENT_DIR) / "designer", imported);
    // The loop indexes both tables, so a difference in length has to end the test here.
    ASSERT_EQ(imported.rewardTops.size(), variant().rewardTops.size());
    for (size_t i = 0; i < imported.rewardTops.size(); ++i) {
        EXPECT_EQ(imported.rewardTops[i].gem, variant().rewardTops[i].gem) << i;
        EXPECT_EQ(imported.rewardTops[i].rewardType, variant().rewardTops[i].rewardType) << i;
        EXPECT_EQ(imported.rewardTops[i].quantity, variant().rewardTops[i].quantity) << i;
    }
    EXPECT_EQ(imported.botName, variant().botName);
}

BossDuelReader::Sheet sheet(const char* name, const std::string& text) {
    // The second field is the file label that import errors begin with, such as RewardBoss.csv.
    return {name, std::string(name) + ".csv", CSVParser::ParseCSV(text)};
}

std::string rewardRows(const std::string& row) {
    std::string text = "gem,rewardType,quantity\n";
    // Index 7 is the eighth data row, which the importer reports as row 9 because the header is
    // row 1. The filler quantity 300.9 also lets the test see truncation to 300.
    for (int i = 0; i < 50; ++i) text += (i == 7 ? row : "10,2,300.9") + "\n";
    return text;
}

std::string nameRows(const std::string& eighth) {
    std::string text;
    // This sheet has no header, so index 7 is reported as row 8.
    for (int i = 0; i < 50; ++i) text += (i == 7 ? eighth : "Bot" + std::to_string(i)) + "\n";
    return text;
}

TEST(BossDuelReaderTest, ImportsRowsAndRefusesABadSheetWhole) {
    Trovek::BossModeConfig config;
    BossDuelReader::Import(sheet("RewardBoss", rewardRows("5.7,1,2")), sheet("BotName", nameRows("Zed")), config);
    ASSERT_EQ(config.rewardTops.size(), 50u);
    EXPECT_EQ(config.rewardTops[7].gem, 5) << "numbers are truncated";
    EXPECT_EQ(config.rewardTops[7].rewardType, Trovek::RewardType::KeySilver);
    EXPECT_EQ(config.rewardTops[0].quantity, 300);
    EXPECT_EQ(config.botName[7], "Zed");

    struct Case {
        std::string rewards, names;
        const char* where;
    };
    // Each case spoils one sheet and leaves the other valid. The quoted empty name keeps its row
    // in the sheet, so the count is still 50 and the error concerns the name itself.
    const Case cases[] = {
        {rewardRows("x,1,2"), nameRows("Zed"), "RewardBoss.csv: sheet RewardBoss, row 9: column gem"},
        {rewardRows("1,3,2"), nameRows("Zed"), "row 9: rewardType 3"},
        {rewardRows("1,1,-2"), nameRows("Zed"), "row 9: a reward cannot be negative"},
        {"gem,rewardType,quantity\n1,1,1\n", nameRows("Zed"), "RewardBoss.csv: sheet RewardBoss: a header and 50"},
        {rewardRows("1,1,1"), nameRows("\"\""), "BotName.csv: sheet BotName, row 8: no bot name"},
        {rewardRows("1,1,1"), "Solo\n", "BotName.csv: sheet BotName: 50 name rows"},
    };
    for (const Case& c : cases) {
        Trovek::BossModeConfig untouched;
        // The kept name and the empty reward table reveal a partial write. In the last two cases
        // the reward sheet is good, so storing it before the names were checked would show up
        // here.
        untouched.botName = {"Kept"};
        try {
            BossDuelReader::Import(sheet("RewardBoss", c.rewards), sheet("BotName", c.names), untouched);
            ADD_FAILURE() << "no error for " << c.where;
        } catch (const engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
        }
        EXPECT_EQ(untouched.botName, std::vector<std::string>{"Kept"}) << c.where;
        EXPECT_TRUE(untouched.rewardTops.empty()) << c.where;
    }
    EXPECT_THROW(BossDuelReader::Load("/nonexistent", config), engine::DataError);
}

}  // namespace
