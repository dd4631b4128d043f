// The battle's movement table: slot writes and the batch move.

#include <gtest/gtest.h>

#include <vector>

#include "battle/GameBattleManager.h"
#include "engine/scene/SceneObject.h"
#include "support/WorldTest.h"

namespace {

using engine::Vector3;
using Trovek::GameBattleManager;

class GameBattleManagerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        battle = &engine::SceneObject::create("Battle").addComponent<GameBattleManager>();
    }
    // An enemy in the next slot: walking towards the hero (-z), radius 0.2.
    engine::Transform& enemy(Vector3 at, float speed) {
        engine::Transform& t = engine::SceneObject::create("Enemy").transform();
        t.position(at);
        battle->agentsEnemy[static_cast<size_t>(battle->currentIndex++)] = {Vector3(0, 0, -1), Vector3(), 0.2f, speed, true};
        battle->transformMove.emplace_back(&t);
        return t;
    }
    static void expectNear(const Vector3& a, const Vector3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-5);
        EXPECT_NEAR(a.y, b.y, 1e-5);
        EXPECT_NEAR(a.z, b.z, 1e-5);
    }
    GameBattleManager* battle = nullptr;
};

TEST_F(GameBattleManagerTest, SlotWritesOutsideTheTableAreIgnored) {
    EXPECT_EQ(GameBattleManager::Instance().get(), battle);
    battle->SetDirection(3, 1, 0, 0);
    battle->SetSpeed(3, 2.5f);
    battle->SetDeltaPosition(199, 0, 0, 0.5f);
    expectNear(battle->agentsEnemy[3].direction, Vector3(1, 0, 0));
    EXPECT_FLOAT_EQ(battle->agentsEnemy[3].speed, 2.5f);
    expectNear(battle->agentsEnemy[199].deltaPosition, Vector3(0, 0, 0.5f));

    const auto before = battle->agentsEnemy;
    for (int index : {-1, 200, 256, 100000}) {
        battle->SetDirection(index, 9, 9, 9);
        battle->SetSpeed(index, 9);
        battle->SetDeltaPosition(index, 9, 9, 9);
    }
    for (size_t i = 0; i < before.size(); ++i) {
        expectNear(battle->agentsEnemy[i].direction, before[i].direction);
        EXPECT_EQ(battle->agentsEnemy[i].speed, before[i].speed);
    }
    EXPECT_EQ(battle->enemies.items.size(), 256u);
}

TEST_F(GameBattleManagerTest, PendingStepsMoveAlongTheDirectionOrAsAKnockBack) {
    struct Case {
        Vector3 direction;
        Vector3 step;
        float speed;
        Vector3 expected;
    };
    const Case cases[] = {
        {Vector3(0, 0, -1), Vector3(0, 0, 0), 2, Vector3(0, 0, 10)},         // no step, no move
        {Vector3(0, 0, -1), Vector3(0, 0, -0.5f), 2, Vector3(0, 0, 9)},      // forward: 0.5 x 2
        {Vector3(0, 0, -1), Vector3(0, 3, 0.5f), 2, Vector3(0, 0, 10.5f)},   // against it: as it is, y dropped
        {Vector3(0, 0, 0), Vector3(0, 0, -0.5f), 2, Vector3(0, 0, 10)},      // no direction, no forward step
        {Vector3(3, 0, -4), Vector3(0.3f, 0, -0.4f), 1, Vector3(0.3f, 0, 9.6f)},
    };
    for (const Case& c : cases) {
        battle->currentIndex = 0;
        battle->transformMove.clear();
        engine::Transform& t = enemy(Vector3(0, 0, 10), c.speed);
        battle->SetDirection(0, c.direction.x, c.direction.y, c.direction.z);
        battle->SetDeltaPosition(0, c.step.x, c.step.y, c.step.z);
        battle->Move(0.02f, Vector3(0, 0, 0));
        expectNear(t.position(), c.expected);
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
    battle->currentIndex = 0;
    battle->transformMove.clear();
    engine::Transform& walker = enemy(Vector3(0, 0, 10), 1);
    engine::Transform& stander = enemy(Vector3(0.3f, 0, 10), 0);
    battle->Move(dt, Vector3(0, 0, 0));
    expectNear(walker.position(), Vector3(-dt, 0, 10));
    expectNear(stander.position(), Vector3(0.3f + 2 * dt, 0, 10));

    // On the same spot there is no direction to push in.
    battle->currentIndex = 0;
    battle->transformMove.clear();
    engine::Transform& c = enemy(Vector3(1, 0, 10), 0);
    engine::Transform& d = enemy(Vector3(1, 0, 10), 0);
    battle->Move(dt, Vector3(0, 0, 0));
    expectNear(c.position(), Vector3(1, 0, 10));
    expectNear(d.position(), Vector3(1, 0, 10));
}

TEST_F(GameBattleManagerTest, EnemiesKeepOutOfTheHerosRingAndDepth) {
    engine::Transform& near = enemy(Vector3(0, 0, 0.5f), 0);
    engine::Transform& behind = enemy(Vector3(5, 0, -2), 0);
    battle->Move(0.5f, Vector3(0, 0, 0));
    expectNear(near.position(), Vector3(0, 0, 1.0f));
    expectNear(behind.position(), Vector3(5, 0, 0));
}

TEST_F(GameBattleManagerTest, GoneEnemiesAreSkipped) {
    engine::Transform& kept = enemy(Vector3(0, 0, 10), 1);
    engine::Transform& gone = enemy(Vector3(0, 0, 10.1f), 1);
    engine::Object::destroy(&gone.sceneObject());
    step();
    battle->SetDeltaPosition(0, 0, 0, -1);
    battle->Move(0.02f, Vector3(0, 0, 0));
    expectNear(kept.position(), Vector3(0, 0, 9));
}

}  // namespace
