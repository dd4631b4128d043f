// The battle's movement table: slots, slot writes and the batch move.

#include <gtest/gtest.h>

#include <vector>

#include "battle/GameBattleManager.h"
#include "combat/fighter/Character.h"
#include "engine/scene/SceneObject.h"
#include "support/WorldTest.h"

namespace {

using engine::Vector3;
using Trovek::GameBattleManager;

class GameBattleManagerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Switched off: the table alone, without a battle starting.
        engine::SceneObject& object = engine::SceneObject::create("Battle", false);
        battle = &object.addComponent<GameBattleManager>();
        battle->enabled(false);
        object.setActive(true);
    }
    // An enemy in the next slot: walking towards the hero (-z), radius 0.2.
    engine::Transform& enemy(Vector3 at, float speed) {
        Character& c = engine::SceneObject::create("Enemy").addComponent<Character>();
        c.transform().position(at);
        // AddEnemyMove() gives the enemy its IndexMove, which SetSpeed() then needs. Adding to the
        // list and the table together keeps an enemy's index the same in both.
        battle->enemies.Add(&c);
        EXPECT_TRUE(battle->AddEnemyMove(&c));
        battle->SetSpeed(c.IndexMove, speed);
        return c.transform();
    }
    // The list, the count and the transforms describe the same slots, so they are emptied
    // together. agentsEnemy keeps its old values; a slot is written afresh when an enemy takes it.
    void clearTable() {
        battle->enemies.Clear();
        battle->currentIndex = 0;
        battle->transformMove.clear();
    }
    static void expectNear(const Vector3& a, const Vector3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-5);
        EXPECT_NEAR(a.y, b.y, 1e-5);
        EXPECT_NEAR(a.z, b.z, 1e-5);
    }
    GameBattleManager* battle = nullptr;
};

TEST_F(GameBattleManagerTest, SlotWritesOutsideTheSlotsInUseAreIgnored) {
    EXPECT_EQ(GameBattleManager::Instance().get(), battle);
    for (int i = 0; i < 4; ++i) enemy(Vector3(0, 0, 10), 1);
    // Four enemies hold slots 0 to 3, so 3 is the last index that takes writes and 4 the first
    // that does not.
    battle->SetDirection(3, 1, 0, 0);
    battle->SetSpeed(3, 2.5f);
    battle->SetDeltaPosition(3, 0, 0, 0.5f);
    expectNear(battle->agentsEnemy[3].direction, Vector3(1, 0, 0));
    EXPECT_FLOAT_EQ(battle->agentsEnemy[3].speed, 2.5f);
    expectNear(battle->agentsEnemy[3].deltaPosition, Vector3(0, 0, 0.5f));

    // A copy of the whole table, so that a write to a slot not in use shows up too.
    const auto before = battle->agentsEnemy;
    // Negative (the hero), stale (past the live ones) and past the table.
    for (int index : {-1, 4, 5, 199, 200, 256, 100000}) {
        battle->SetDirection(index, 9, 9, 9);
        battle->SetSpeed(index, 9);
        battle->SetDeltaPosition(index, 9, 9, 9);
    }
    for (size_t i = 0; i < before.size(); ++i) {
        expectNear(battle->agentsEnemy[i].direction, before[i].direction);
        expectNear(battle->agentsEnemy[i].deltaPosition, before[i].deltaPosition);
        EXPECT_EQ(battle->agentsEnemy[i].speed, before[i].speed);
    }
    EXPECT_EQ(battle->enemies.items.size(), 256u);
}

TEST_F(GameBattleManagerTest, ANewSlotWalksTowardTheHeroAtTheEnemysSpeed) {
    Character& c = engine::SceneObject::create("Enemy").addComponent<Character>();
    battle->enemies.Add(&c);
    ASSERT_TRUE(battle->AddEnemyMove(&c));
    EXPECT_EQ(c.IndexMove, 0);
    EXPECT_EQ(battle->currentIndex, 1);
    const Trovek::Agent& slot = battle->agentsEnemy[0];
    expectNear(slot.direction, Vector3(0, 0, -1));
    expectNear(slot.deltaPosition, Vector3());
    EXPECT_FLOAT_EQ(slot.radius, 0.2f);
    EXPECT_TRUE(slot.filled);
    EXPECT_EQ(battle->transformMove.at(0).get(), &c.transform());
}

TEST_F(GameBattleManagerTest, TheLastSlotTakesTheFreedOneWithEverythingItHeld) {
    for (int i = 0; i < 3; ++i) enemy(Vector3(float(i), 0, 10), 1);
    Character* last = battle->enemies[2].get();
    // Each field gets a value a new slot would not have, so that one left behind by the move
    // shows.
    battle->SetDirection(2, 0.6f, 0, -0.8f);
    battle->SetDeltaPosition(2, 0, 0, -0.25f);
    battle->SetSpeed(2, 3);
    battle->agentsEnemy[2].radius = 0.5f;
    Character* dead = battle->enemies[1].get();

    // Plays the caller's part: the list is shortened and both enemies point at slot 1 before the
    // table is told. RemoveEnemyMove() then brings slot 2's contents into slot 1 and lowers
    // currentIndex from 3 to 2.
    battle->enemies.RemoveAt(1);
    last->IndexMove = 1;
    dead->IndexMove = 1;
    battle->RemoveEnemyMove(dead);

    EXPECT_EQ(battle->currentIndex, 2);
    ASSERT_EQ(battle->transformMove.size(), 2u);
    EXPECT_EQ(battle->transformMove[1].get(), &last->transform());
    const Trovek::Agent& moved = battle->agentsEnemy[1];
    expectNear(moved.direction, Vector3(0.6f, 0, -0.8f));
    expectNear(moved.deltaPosition, Vector3(0, 0, -0.25f));
    EXPECT_FLOAT_EQ(moved.speed, 3);
    EXPECT_FLOAT_EQ(moved.radius, 0.5f);

    clearTable();
    battle->RemoveEnemyMove(dead);  // nothing in use: nothing happens
    EXPECT_EQ(battle->currentIndex, 0);
}

TEST_F(GameBattleManagerTest, TheTableNeverTakesMoreThanItsSlots) {
    // Rows of 20, one unit apart and so clear of the 0.4 at which two enemies touch: i = 45 stands
    // at x 5, z 14.
    for (int i = 0; i < GameBattleManager::MoveSlotCount; ++i) enemy(Vector3(float(i % 20), 0, 12 + float(i / 20)), 1);
    Character& extra = engine::SceneObject::create("Extra").addComponent<Character>();
    EXPECT_FALSE(battle->AddEnemyMove(&extra));
    EXPECT_EQ(extra.IndexMove, -1);
    EXPECT_EQ(battle->currentIndex, GameBattleManager::MoveSlotCount);
    EXPECT_EQ(battle->transformMove.size(), size_t(GameBattleManager::MoveSlotCount));
    // No result is checked: the point is that a move over the full table runs through.
    battle->Move(0.02f, Vector3(0, 0, 0));
}

TEST_F(GameBattleManagerTest, PendingStepsMoveAlongTheDirectionOrAsAKnockBack) {
    struct Case {
        Vector3 direction;
        Vector3 step;
        float speed;
        Vector3 expected;
    };
    // A step along the direction advances by its length times the speed; one against it is applied
    // unscaled. In the last case the step is 0.5 long and (3, 0, -4) counts as (0.6, 0, -0.8), so
    // the enemy moves by (0.3, 0, -0.4): the direction's own length of 5 plays no part.
    const Case cases[] = {
        {Vector3(0, 0, -1), Vector3(0, 0, 0), 2, Vector3(0, 0, 10)},         // no step, no move
        {Vector3(0, 0, -1), Vector3(0, 0, -0.5f), 2, Vector3(0, 0, 9)},      // forward: 0.5 x 2
        {Vector3(0, 0, -1), Vector3(0, 3, 0.5f), 2, Vector3(0, 0, 10.5f)},   // against it: as it is, y dropped
        {Vector3(0, 0, 0), Vector3(0, 0, -0.5f), 2, Vector3(0, 0, 10)},      // no direction, no forward step
        {Vector3(3, 0, -4), Vector3(0.3f, 0, -0.4f), 1, Vector3(0.3f, 0, 9.6f)},
    };
    for (const Case& c : cases) {
        clearTable();
        engine::Transform& t = enemy(Vector3(0, 0, 10), c.speed);
        battle->SetDirection(0, c.direction.x, c.direction.y, c.direction.z);
        battle->SetDeltaPosition(0, c.step.x, c.step.y, c.step.z);
        battle->Move(0.02f, Vector3(0, 0, 0));
        expectNear(t.position(), c.expected);
        // Move() uses the step up; left in place, it would be applied again in the next frame.
        expectNear(battle->agentsEnemy[0].deltaPosition, Vector3());
    }
}

TEST_F(GameBattleManagerTest, OverlappingEnemiesArePushedApart) {
    // A short frame, so a pair still overlaps when its second visit comes.
    const float dt = 0.02f;
    // Both standing: each moves dt away from the other.
    engine::Transform& a = enemy(Vector3(0, 0, 10), 0);
    engine::Transform& b = enemy(Vector3(0.3f, 0, 10), 0);
    battle->Move(dt, Vector3(0, 0, 0));
    expectNear(a.position(), Vector3(-dt, 0, 10));
    expectNear(b.position(), Vector3(0.3f + dt, 0, 10));

    // One walking (no pending step): the standing one goes twice as far.
    clearTable();
    engine::Transform& walker = enemy(Vector3(0, 0, 10), 1);
    engine::Transform& stander = enemy(Vector3(0.3f, 0, 10), 0);
    battle->Move(dt, Vector3(0, 0, 0));
    expectNear(walker.position(), Vector3(-dt, 0, 10));
    expectNear(stander.position(), Vector3(0.3f + 2 * dt, 0, 10));

    // On the same spot there is no direction to push in.
    clearTable();
    // A zero offset cannot be normalised: dividing by its length would give positions that are not
    // numbers, and the checks would fail.
    engine::Transform& c = enemy(Vector3(1, 0, 10), 0);
    engine::Transform& d = enemy(Vector3(1, 0, 10), 0);
    battle->Move(dt, Vector3(0, 0, 0));
    expectNear(c.position(), Vector3(1, 0, 10));
    expectNear(d.position(), Vector3(1, 0, 10));
}

TEST_F(GameBattleManagerTest, EnemiesKeepOutOfTheHerosRingAndDepth) {
    engine::Transform& near = enemy(Vector3(0, 0, 0.5f), 0);
    engine::Transform& behind = enemy(Vector3(5, 0, -2), 0);
    // Neither has a speed or a pending step, so the keep-out rule alone moves them: near goes
    // straight away from the hero, and behind comes from z -2 to the hero's z of 0 with its x
    // kept.
    battle->Move(0.5f, Vector3(0, 0, 0));
    expectNear(near.position(), Vector3(0, 0, 1.0f));
    expectNear(behind.position(), Vector3(5, 0, 0));
}

TEST_F(GameBattleManagerTest, GoneEnemiesAreSkipped) {
    engine::Transform& kept = enemy(Vector3(0, 0, 10), 1);
    engine::Transform& gone = enemy(Vector3(0, 0, 10.1f), 1);
    // Destroyed without RemoveEnemyMove(), so slot 1 stays in use with no enemy behind it when
    // Move() runs.
    engine::Object::destroy(&gone.sceneObject());
    step();
    battle->SetDeltaPosition(0, 0, 0, -1);
    battle->Move(0.02f, Vector3(0, 0, 0));
    // A step of 1 at speed 1 leads from 10 to 9. The gone enemy stood only 0.1 away, inside the
    // 0.4 of an overlap, and must leave no trace.
    expectNear(kept.position(), Vector3(0, 0, 9));
}

}  // namespace
