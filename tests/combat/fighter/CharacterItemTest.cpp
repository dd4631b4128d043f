// Fighter kinds: building, the free lists and reuse.

#include <gtest/gtest.h>

#include "combat/fighter/FighterTest.h"
#include "engine/scene/SceneObject.h"

namespace fighter_test {
namespace {

using CharacterItemTest = FighterTest;

TEST_F(CharacterItemTest, ANewFighterIsBuiltInactiveWithTheRecordsStats) {
    auto data = record("Goblin", 3);
    Character* c = goblin->BuildCharacter(data, 4, 1);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->sceneObject().activeSelf());
    EXPECT_EQ(c->sceneObject().name(), "Goblin");
    EXPECT_EQ(c->sceneObject().layer(), 4);
    EXPECT_EQ(c->teamID, 1);
    EXPECT_FALSE(c->IsMain());
    EXPECT_EQ(c->Data(), data);
    EXPECT_EQ(c->characterItem.get(), goblin);
    EXPECT_TRUE(c->IsInitialized);
    EXPECT_DOUBLE_EQ(attack(*c), 30);
    EXPECT_DOUBLE_EQ(c->StatHolder()->GetAttributeCurrentValue("Health"), 100);
    ASSERT_EQ(CharacterItem::poolEnemy.size(), 1u);
    EXPECT_FALSE(c->InFreeList());

    Character* hero = goblin->BuildCharacter(record("Goblin"), 0, 0);
    EXPECT_TRUE(hero->IsMain());
    EXPECT_NE(hero, c);
    EXPECT_EQ(CharacterItem::poolEnemy.size(), 1u) << "one element per id";
}

TEST_F(CharacterItemTest, APutAwayFighterReturnsAfterAHundredMillisecondsOfWallClockAndIsReused) {
    Character& c = spawn(*goblin, 1);
    c.DelayDestroy = 0.5f;
    c.OnDeath();
    EXPECT_TRUE(c.IsDead);
    stepSeconds(0.45f);
    EXPECT_TRUE(c.sceneObject().activeSelf());
    int frames = 0;
    while (c.sceneObject().activeSelf() && frames++ < 10) step();
    EXPECT_LE(frames, 5) << "put away after the delay";
    EXPECT_FALSE(c.InFreeList());

    // The return counts wall-clock time: a paused game does not hold it back.
    engine::Time::timeScale(0);
    stepSeconds(0.08f);
    EXPECT_FALSE(c.InFreeList());
    stepSeconds(0.03f);
    EXPECT_TRUE(c.InFreeList());
    EXPECT_EQ(c.ParentPool->size(), 1u);
    engine::Time::timeScale(1);

    Character* again = goblin->BuildCharacter(record("Goblin", 5), 0, 1);
    EXPECT_EQ(again, &c) << "the same object is reused";
    EXPECT_FALSE(c.InFreeList());
    EXPECT_EQ(c.Data()->levelCharacter, 5) << "the record's level is taken over";
    EXPECT_DOUBLE_EQ(attack(c), 50);
}

TEST_F(CharacterItemTest, AReviveInsideTheHundredMillisecondsKeepsTheFighterOffTheList) {
    Character& c = spawn(*goblin);
    c.DelayDestroy = 0.1f;
    c.OnDeath();
    stepSeconds(0.15f);
    ASSERT_FALSE(c.sceneObject().activeSelf());
    c.OnRevive();
    stepSeconds(0.3f);
    EXPECT_FALSE(c.InFreeList());
    EXPECT_NE(goblin->BuildCharacter(record("Goblin"), 0, 1), &c);
}

}  // namespace
}  // namespace fighter_test
