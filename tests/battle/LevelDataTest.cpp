// Level data: the chapter lookup, the chest steps' default waves and the import of level sheets.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

#include "battle/LevelData.h"
#include "battle/LevelEntity.h"
#include "battle/LevelReader.h"
#include "battle/RollWeapon.h"
#include "engine/data/DataError.h"
#include "framework/CSVParser.h"

namespace {

using Trovek::LevelData;
using Trovek::LevelReader;
using Trovek::RollWeapon;

// Checks how level sheets become battle data: one row turned into a spawn loop, the chapter and
// chest-step lookups, and whole sheets imported. Import fills LevelData and RollWeapon together,
// and the number in a sheet's name picks the same index in both, so "Level2" lands at index 1. The
// import tests mostly build their sheets in memory with this header and the real CSV parser; one
// writes files to a temporary folder and goes through Load instead.
constexpr const char* Header =
    "WaveIndex,Length,DelayStart,DelayLoop,DelayLoopTo,Loop,Enemy,CycleCount,IntervalTime,IntervalTimeTo,Offset,"
    "Quantity,RateWeapon,RollCard,RateRankCard,Slot\n";

// The name also becomes the file name that error messages quote. Rows must follow the column order
// of Header, end in a newline and quote cells that hold commas, such as "0,0,0", or the cells
// after them shift to other columns.
LevelReader::Sheet sheet(std::string name, const std::string& rows) {
    return {name, name + ".csv", CSVParser::ParseCSV(std::string(Header) + rows)};
}

TEST(LevelDataTest, ARowBecomesASpawnLoop) {
    struct Case {
        const char* offset;
        float x, y, z;
    };
    // An unreadable part counts as 0 and keeps its place, so "x,2" gives y = 2. Spaces are
    // ignored, a fourth part is dropped and missing parts are 0.
    const Case cases[] = {{"1.5,0,-2", 1.5f, 0, -2}, {"x,2", 0, 2, 0}, {" 3 , 4 ,5", 3, 4, 5}, {"1,2,3,4", 1, 2, 3}, {"", 0, 0, 0}};
    for (const Case& c : cases) {
        Trovek::LevelEntity row;
        row.Offset = c.offset;
        row.Length = 6;
        row.DelayStart = 1.25;
        row.IntervalTime = 0.5;
        row.IntervalTimeTo = 0.75;
        row.DelayLoop = 2;
        row.DelayLoopTo = 3;
        // The three counts carry fractions on purpose: 2.9, 3.5 and 1.99 must be cut to 2, 3 and
        // 1, where rounding would give 3, 4 and 2.
        row.Loop = 2.9;
        row.Quantity = 3.5;
        row.CycleCount = 1.99;
        row.Enemy = "Goblin";
        const Trovek::SpawnLoopInfo loop = row.ToSpawnInfo();
        SCOPED_TRACE(c.offset);
        EXPECT_FLOAT_EQ(loop.offset.x, c.x);
        EXPECT_FLOAT_EQ(loop.offset.y, c.y);
        EXPECT_FLOAT_EQ(loop.offset.z, c.z);
        EXPECT_FLOAT_EQ(loop.lengthSpawn, 6);
        EXPECT_FLOAT_EQ(loop.startDelay, 1.25f);
        EXPECT_FLOAT_EQ(loop.intervalTime.x, 0.5f);
        EXPECT_FLOAT_EQ(loop.intervalTime.y, 0.75f);
        EXPECT_FLOAT_EQ(loop.delayLoop.x, 2);
        EXPECT_FLOAT_EQ(loop.delayLoop.y, 3);
        EXPECT_EQ(loop.countLoop, 2);
        EXPECT_EQ(loop.spawnCount, 3);
        EXPECT_EQ(loop.cycleCount, 1);
        ASSERT_EQ(loop.randomEnemy.elements.size(), 1u);
        // The extra parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        EXPECT_EQ(loop.randomEnemy.elements[0].value, (Trovek::EnemySelector{"Goblin", 1}));
        EXPECT_EQ(loop.randomEnemy.elements[0].weight, 1);
    }
}

TEST(LevelDataTest, ChaptersPastTheLastPlayTheLastAndOthersOutsideAreNone) {
    LevelData levels;
    // With no zones there is no last one to fall back on, so even chapter 1 has to give -1. This
    // runs before the resize for that reason.
    EXPECT_EQ(levels.ZoneIndexOfChapter(1), -1);
    levels.zones.resize(3);
    // Chapters count from 1 and indices from 0. With three zones chapter 9 is held at index 2,
    // while 0 and negative chapters give -1 rather than being raised to the first zone.
    for (auto [chapter, index] : std::vector<std::pair<int, int>>{{1, 0}, {3, 2}, {4, 2}, {9, 2}, {0, -1}, {-2, -1}})
        EXPECT_EQ(levels.ZoneIndexOfChapter(chapter), index) << chapter;
}

TEST(LevelDataTest, AChestStepWithoutItsWaveOpensAtAThirdOfTheChapter) {
    const Trovek::RewardChapter byDefault;
    // The defaults match (step + 1) * waves / 3 rounded down: 10 / 3 is 3, 20 / 3 is 6 and 30 / 3
    // is 10. Dividing first would leave the last step at 9.
    EXPECT_EQ(byDefault.ClaimWave(0, 10), 3);
    EXPECT_EQ(byDefault.ClaimWave(1, 10), 6);
    EXPECT_EQ(byDefault.ClaimWave(2, 10), 10);
    // A wave given for the step wins over the default, which would be 10 here.
    EXPECT_EQ((Trovek::RewardChapter{4, {}}).ClaimWave(2, 10), 4);
}

TEST(LevelDataTest, ASheetGroupsItsRowsByWaveAndGivesEachWaveItsRates) {
    LevelData levels;
    levels.zones.resize(2);
    // A marker that must survive, since the import replaces the zone's waves but not its id.
    levels.zones[1].zoneId = "Zone2";
    RollWeapon rates;
    rates.DropWeaponRate.resize(2);
    // Three entries already, so the import replaces two and keeps the third.
    rates.DropWeaponRate[1].RatePerWave.resize(3);
    rates.DropWeaponRate[1].RatePerWave[2].waveIndexFrom = 77;

    // The rows come in the order 2, 1, 2, so the waves have to be sorted by WaveIndex. The last
    // row holds "x" in both rate columns and still raises no error, because a wave takes its rates
    // from its first row.
    LevelReader::Import({sheet("Level2",
                               "2,6,0,1,1,1,Goblin,2,1,1,\"0,0,0\",3,\"1,2,3\",0.5,\"4,5\",1\n"
                               "1,0,0,1,1,1,SkeletonArcher,1,1,1,\"0,0,1\",1,\"7\",0,\"1\",0\n"
                               "2,0,0,1,1,1,Goblin,1,1,1,\"0,0,2\",1,\"x\",0,\"x\",0\n")},
                        levels, rates);

    const auto& zone = levels.zones[1];
    EXPECT_EQ(zone.zoneId, "Zone2");
    ASSERT_EQ(zone.waves.size(), 2u);
    ASSERT_EQ(zone.waves[0].spawnLoopInfos.size(), 1u);
    EXPECT_EQ(zone.waves[0].spawnLoopInfos[0].randomEnemy.elements[0].value.characterID, "SkeletonArcher");
    ASSERT_EQ(zone.waves[1].spawnLoopInfos.size(), 2u);
    // Rows of one wave keep their sheet order; the z offsets 0 and 2 tell them apart.
    EXPECT_FLOAT_EQ(zone.waves[1].spawnLoopInfos[0].offset.z, 0);
    EXPECT_FLOAT_EQ(zone.waves[1].spawnLoopInfos[1].offset.z, 2);

    const auto& entries = rates.DropWeaponRate[1].RatePerWave;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].waveIndexFrom, 1);
    EXPECT_FALSE(entries[0].rollCard);
    EXPECT_EQ(entries[1].waveIndexFrom, 2);
    EXPECT_TRUE(entries[1].rollCard) << "0.5 is not 0";
    EXPECT_EQ(entries[1].slot, 1);
    ASSERT_EQ(entries[1].rateWeapon.elements.size(), 3u);
    // A rate list gives each number's position as the value and the number as the weight, so the
    // third part of "1,2,3" is value 2 with weight 3.
    EXPECT_EQ(entries[1].rateWeapon.elements[2].value, 2);
    EXPECT_EQ(entries[1].rateWeapon.elements[2].weight, 3);
    EXPECT_EQ(entries[1].rateRankCard.elements[1].weight, 5);
    EXPECT_EQ(entries[2].waveIndexFrom, 77);
}

TEST(LevelDataTest, ChaptersPastTheLastAreAddedWithTheirRates) {
    LevelData levels;
    levels.zones.resize(1);
    RollWeapon rates;
    LevelReader::Import({sheet("Level3", "1,0,0,1,1,1,Goblin,1,1,1,\"0,0,0\",1,\"1,1\",0,\"1\",0\n")}, levels, rates);
    // Importing chapter 3 into a single zone grows the list to three. The chapter in between
    // exists in both tables but stays empty.
    ASSERT_EQ(levels.zones.size(), 3u);
    EXPECT_EQ(levels.zones[2].waves.size(), 1u);
    ASSERT_EQ(rates.DropWeaponRate.size(), 3u);
    EXPECT_EQ(rates.DropWeaponRate[2].RatePerWave.size(), 1u);
    EXPECT_TRUE(rates.DropWeaponRate[1].RatePerWave.empty());
}

TEST(LevelDataTest, ABadSheetChangesNothingAndSaysWhere) {
    struct Case {
        std::vector<LevelReader::Sheet> sheets;
        const char* where;
    };
    const std::string good = "1,0,0,1,1,1,Goblin,1,1,1,\"0,0,0\",1,\"1,1\",0,\"1\",0\n";
    // The first two cases put a good sheet before the bad one, so a reader that wrote as it went
    // would leave waves behind. The header counts as row 1, which makes the first data row "row
    // 2".
    const Case cases[] = {
        {{sheet("Level1", good), sheet("Level2", "1,0,0,1,1,1,Goblin,1,1,1,\"0,0,0\",1,\"1,x\",0,\"1\",0\n")},
         "Level2.csv: sheet Level2, row 2: column RateWeapon"},
        {{sheet("Level1", good), sheet("Level1", "1,0,0,one,1,1,Goblin,1,1,1,\"0,0,0\",1,\"1\",0,\"1\",0\n")},
         "Level1.csv: sheet Level1, row 2: column DelayLoop"},
        {{sheet("Level", good)}, "Level.csv: sheet Level: the sheet's name gives no chapter"},
        {{LevelReader::Sheet{"Level4", "Level4.csv", {}}}, "Level4.csv: sheet Level4: the sheet has no rows"},
    };
    for (const Case& c : cases) {
        LevelData levels;
        levels.zones.resize(1);
        RollWeapon rates;
        try {
            LevelReader::Import(c.sheets, levels, rates);
            ADD_FAILURE() << "no error for " << c.where;
        } catch (const engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
        }
        // A partly applied import would show here: "Level2" and "Level4" would both have made the
        // list longer.
        EXPECT_EQ(levels.zones.size(), 1u);
        EXPECT_TRUE(levels.zones[0].waves.empty()) << c.where;
        EXPECT_TRUE(rates.DropWeaponRate.empty()) << c.where;
    }
}

TEST(LevelDataTest, ReadsTheSheetsOfAFolder) {
    const auto folder = std::filesystem::temp_directory_path() / "trovek-level-sheets";
    // The folder name is fixed, so leftovers of an interrupted run are removed first; remove_all
    // accepts a path that does not exist.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "Levels");
    {
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before Load reads them.
        std::ofstream(folder / "Levels" / "Level1.csv") << Header << "1,0,0,1,1,1,Goblin,2,1,1,\"0,0,0\",1,\"1\",0,\"1\",0\n";
        std::ofstream(folder / "Levels" / "notes.txt") << "not a sheet";
    }
    LevelData levels;
    RollWeapon rates;
    LevelReader().Load(folder, levels, rates);
    ASSERT_EQ(levels.zones.size(), 1u);
    EXPECT_EQ(levels.zones[0].waves[0].spawnLoopInfos[0].cycleCount, 2);
    // The reader's argument names the subfolder to read, and one that is not there is an error
    // rather than an empty import.
    EXPECT_THROW(LevelReader{"Missing"}.Load(folder, levels, rates), engine::DataError);
    std::filesystem::remove_all(folder);
}

TEST(LevelDataTest, TheMapToolWidensEverySpawnLine) {
    LevelData levels;
    // The first zone keeps no waves, so ResolveMap also has to pass over an empty zone.
    levels.zones.resize(2);
    levels.zones[1].waves.resize(1);
    levels.zones[1].waves[0].spawnLoopInfos.resize(2);
    levels.ResolveMap();
    for (const auto& loop : levels.zones[1].waves[0].spawnLoopInfos) EXPECT_FLOAT_EQ(loop.lengthSpawn, 6);
}

}  // namespace
