// A whole wave of the first chapter, entered from the home scene, on a fixed delta with the
// test's seeded generator: spawns, deaths in the middle of the enemy list, the end of the
// wave 100 ms of wall clock after the last death, the chest its rates choose; then the
// hero's death in the next wave, a revive that kills every ordinary enemy, and the way home.

#include <gtest/gtest.h>

#include "BattleTest.h"
#include "battle/AddMoreCharacterEvent.h"
#include "battle/EndWaveEvent.h"
#include "battle/FailedEvent.h"
#include "battle/RollWeapon.h"
#include "combat/nodes/HealthBehavior.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "home/TransitionLoading.h"

namespace {

using battle_test::BattleTest;
using battle_test::Recorder;

class BattleWaveTest : public BattleTest {};

TEST_F(BattleWaveTest, AWaveRunsFromItsBeginToItsChest) {
    const Trovek::WaveInfo& first = levels().zones[0].waves[0];
    const int expected = first.TotalEnemy();
    ASSERT_GE(expected, 4);
    enterBattle();
    EXPECT_FALSE(engine::SceneObject::find("HomeObject")) << "hidden during the battle";

    Recorder<Trovek::AddMoreCharacterEvent> spawned;
    Recorder<CharacterDeathEvent> deaths;
    Recorder<Trovek::EndWaveEvent> ends;
    beginWave();
    disarmHero();

    // Kill from the middle of the list whenever there are three, until the wave is done.
    int frames = 0;
    while (static_cast<int>(spawned.events.size()) < expected && frames++ < 60 * 60) {
        step();
        if (battle().enemies.Count() >= 3) {
            kill(1);
            expectAligned();
        }
    }
    ASSERT_EQ(static_cast<int>(spawned.events.size()), expected);
    EXPECT_GT(deaths.events.size(), 0u);
    // The walk brings them closer: the batch move takes their strides.
    ASSERT_GT(battle().enemies.Count(), 0);
    const engine::Ref<Character> walker = battle().enemies[0];
    const float from = walker->transform().position().z;
    stepSeconds(1);
    EXPECT_LT(walker->transform().position().z, from - 0.5f);
    battle().KillAll();
    expectAligned();
    EXPECT_EQ(battle().enemies.Count(), 0);
    EXPECT_EQ(static_cast<int>(deaths.events.size()), expected);
    EXPECT_EQ(spawner().TotalEnemyWave(), 0);

    const double last = world().time().unscaledTime;
    stepSeconds(0.05f);
    EXPECT_TRUE(ends.events.empty());
    stepSeconds(0.1f);
    ASSERT_EQ(ends.events.size(), 1u);
    EXPECT_EQ(ends.events[0].indexWave, 1);
    EXPECT_FALSE(ends.events[0].lastWave);
    EXPECT_NEAR(ends.realSeconds[0] - last, 0.1, 1.0 / 60 + 1e-6);

    // The content's first chapter: after wave 1 a weapon chest and a free 1-cell piece.
    const Trovek::RatePerWave& rate = Trovek::RollWeapon::Instance()->GetTargetRatePerWave(0, 1);
    EXPECT_FALSE(rate.rollCard);
    EXPECT_TRUE(battle().chestEndWave->activeSelf());
    EXPECT_EQ(Trovek::RollWeapon::SlotRandom, rate.slot);
    stepSeconds(3.1f);
    EXPECT_FALSE(battle().chestEndWave->activeSelf());

    // The second wave: the hero falls, the revive clears the field, the loops go on.
    Recorder<Trovek::FailedEvent> failed;
    beginWave();
    disarmHero();
    while (battle().enemies.Count() < 4 && frames++ < 60 * 60) step();
    ASSERT_GE(battle().enemies.Count(), 4);
    kill(1);
    expectAligned();
    hero().getComponent<HealthBehavior>()->Die();
    ASSERT_EQ(failed.events.size(), 1u);
    const size_t before = deaths.events.size();
    const int alive = battle().enemies.Count();
    battle().ReviveMainCharacter();
    // The scene's revive offer paused the game at the death; this revive bypasses it.
    engine::Time::timeScale(1);
    expectAligned();
    EXPECT_EQ(battle().enemies.Count(), 0);
    EXPECT_EQ(deaths.events.size(), before + static_cast<size_t>(alive));
    EXPECT_FALSE(hero().IsDead);
    stepSeconds(5);
    EXPECT_GT(battle().enemies.Count(), 0) << "the wave's loops went on";
    expectAligned();

    // The way home: the battle scene goes, the home root is back and nothing of it is left.
    Ixel::Orvo::TransitionLoading::Instance()->LoadScene("HomeScene", engine::LoadSceneMode::Single);
    stepSeconds(1);
    EXPECT_FALSE(Trovek::GameBattleManager::Instance());
    EXPECT_TRUE(engine::SceneObject::find("HomeObject"));
    EXPECT_FALSE(world().findScene("GameScene"));
    for (const auto& line : log().lines()) EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
}

}  // namespace
