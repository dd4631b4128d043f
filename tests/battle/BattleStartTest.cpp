// The battle's start from the hand-over, and what it leads home from.

#include <gtest/gtest.h>

#include "BattleTest.h"

namespace {

using battle_test::BattleTest;

class BattleStartTest : public BattleTest {};

TEST_F(BattleStartTest, TheContentsFirstChapterStarts) {
    enterBattle();
    ASSERT_TRUE(Trovek::GameBattleManager::Instance());
    EXPECT_EQ(hero().sceneObject().name(), "Knight");
    EXPECT_EQ(spawner().waves.size(), levels().zones[0].waves.size());
    for (const auto& line : log().lines()) EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
}

}  // namespace
