// The wave runner: wave numbers, spawn loops and their timing, the count of a wave's
// enemies and the end of a wave.

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "BattleTest.h"
#include "battle/AddMoreCharacterEvent.h"
#include "battle/DungeonMineConfig.h"
#include "battle/EndWaveEvent.h"
#include "data/TrovekUtility.h"
#include "engine/scene/Transform.h"
#include "engine/state/SharedVariable.h"
#include "engine/time/Time.h"

namespace {

using battle_test::BattleTest;
using battle_test::Recorder;
using Trovek::AddMoreCharacterEvent;
using Trovek::EndWaveEvent;
using Trovek::SpawnLoopInfo;
using Trovek::WaveInfo;

// Makes spawnCount x cycleCount x countLoop Goblins in all: (3, 2, 2) gives 12. Delays, offset and
// spawn length keep their defaults, so a test that checks times or places sets them itself.
SpawnLoopInfo loopOf(int spawnCount, int cycleCount, int countLoop) {
    SpawnLoopInfo loop;
    loop.randomEnemy = Trovek::ProbabilityEnemy("Goblin", 1);
    loop.spawnCount = spawnCount;
    loop.cycleCount = cycleCount;
    loop.countLoop = countLoop;
    return loop;
}

// A test puts its waves in place, enters the battle, calls begin() before each wave it runs, and
// reads the announced ends through ends().
class EnemySpawnerTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        recorder.emplace();
    }
    void TearDown() override {
        recorder.reset();
        BattleTest::TearDown();
    }
    // Chapter 1 with these waves.
    void enterWith(std::vector<WaveInfo> waves) {
        levels().zones[0].waves = std::move(waves);
        enterBattle();
    }
    void begin() {
        beginWave();
        // spawnAll() waits for an exact number of live enemies; a hero killing some meanwhile
        // could keep it from being reached.
        disarmHero();
    }
    // Frames until the wave's enemies have all spawned.
    void spawnAll(int expected) {
        // Gives up after 600 frames, so a wave that spawns too few fails instead of hanging. The
        // ASSERT leaves only this helper: the calling test runs on.
        for (int i = 0; i < 600 && battle().enemies.Count() < expected; ++i) step();
        ASSERT_EQ(battle().enemies.Count(), expected);
    }
    // Kills every enemy of the running wave and waits out the end of the wave.
    void finishWave(int enemies) {
        spawnAll(enemies);
        killAllEnemies();
        // The end is announced 0.1 s after the last death; 0.2 s leaves room for the frame it
        // falls in.
        stepSeconds(0.2f);
    }
    // Made with the test's world: the bus belongs to it.
    std::optional<Recorder<EndWaveEvent>> recorder;
    const std::vector<EndWaveEvent>& ends() const { return recorder->events; }
};

TEST_F(EnemySpawnerTest, AWaveCountsWhatItsLoopsSpawn) {
    WaveInfo wave;
    wave.spawnLoopInfos = {loopOf(3, 2, 2), loopOf(1, 5, 1)};
    // 3 x 2 x 2 = 12 from the first loop and 1 x 5 x 1 = 5 from the second.
    EXPECT_EQ(wave.TotalEnemy(), 17);
    EXPECT_EQ(WaveInfo{}.TotalEnemy(), 0);
}

TEST_F(EnemySpawnerTest, WavesAreNumberedFromOneAndTheLastSaysSo) {
    enterWith({simpleWave(2), simpleWave(1), simpleWave(1)});
    auto* wave = hub().currentWave.get();
    EXPECT_EQ(wave->value(), 0);
    step();
    EXPECT_TRUE(battle().enemies.Count() == 0) << "nothing spawns before the player begins";

    begin();
    step();
    EXPECT_EQ(wave->value(), 1);
    EXPECT_EQ(spawner().indexWave, 1);
    // waveIndex is the zero-based place in the waves, one behind indexWave and the hub's
    // currentWave.
    EXPECT_EQ(spawner().waveIndex, 0);
    finishWave(2);
    ASSERT_EQ(ends().size(), 1u);
    EXPECT_EQ(ends()[0].indexWave, 1);
    EXPECT_FALSE(ends()[0].lastWave);

    begin();
    finishWave(1);
    begin();
    finishWave(1);
    EXPECT_EQ(wave->value(), 3);
    ASSERT_EQ(ends().size(), 3u);
    EXPECT_EQ(ends()[1].indexWave, 2);
    EXPECT_FALSE(ends()[1].lastWave);
    EXPECT_EQ(ends()[2].indexWave, 3);
    EXPECT_TRUE(ends()[2].lastWave);
}

TEST_F(EnemySpawnerTest, TheEndOfAWaveComesAfterAHundredMillisecondsOfWallClockEvenWhilePaused) {
    enterWith({simpleWave(1), simpleWave(1)});
    begin();
    spawnAll(1);
    // Paused only once the enemy is out, since spawn loops run on game time. From here the
    // unscaled clock alone measures the wait.
    engine::Time::timeScale(0);
    const double death = world().time().unscaledTime;
    kill(0);
    stepSeconds(0.08f);
    EXPECT_TRUE(ends().empty());
    stepSeconds(0.05f);
    ASSERT_EQ(ends().size(), 1u);
    // No sooner than 0.1 s and at most one 60 Hz frame later, about 0.117 s; the two waits above
    // reach 0.13 s.
    EXPECT_GE(recorder->realSeconds[0] - death, 0.1 - 1e-6);
    EXPECT_LT(recorder->realSeconds[0] - death, 0.1 + 1.0 / 60 + 1e-6);
}

TEST_F(EnemySpawnerTest, ALoopSpawnsItsBatchesOnGameTime) {
    SpawnLoopInfo loop = loopOf(2, 2, 2);
    loop.startDelay = 1;
    loop.intervalTime = {0.5f, 0.5f};
    loop.delayLoop = {1, 1};
    WaveInfo wave;
    wave.spawnLoopInfos = {loop};
    enterWith({wave});
    Recorder<AddMoreCharacterEvent> spawned;
    begin();
    // The wave begins in the frame after the player's begin.
    step(0.25f);
    const double start = world().time().time;
    // Every expected time is a multiple of 0.25 and falls right on a frame. The 5 s run past the
    // last batch, so a ninth enemy would show.
    for (int i = 0; i < 20; ++i) step(0.25f);
    ASSERT_EQ(spawned.events.size(), 8u);
    // The start delay gives 1.0 and the interval 1.5; another interval and the loop delay of 1
    // lead to 3.0, and a last interval to 3.5. With two enemies a batch, i / 2 puts enemies 4 and
    // 5 at 3.0.
    const double batches[] = {1.0, 1.5, 3.0, 3.5};
    for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(spawned.gameSeconds[i] - start, batches[i / 2], 1e-6) << i;
    for (const auto& e : spawned.events) EXPECT_TRUE(e.character);
    EXPECT_EQ(spawner().TotalEnemyWave(), 8);
}

// Where each new enemy stood when it was announced (the batch move pushes them apart later).
struct SpawnPoints : engine::IBusListener<AddMoreCharacterEvent> {
    SpawnPoints() { engine::EventBus::Subscribe<AddMoreCharacterEvent>(this); }
    ~SpawnPoints() override { engine::EventBus::Unsubscribe<AddMoreCharacterEvent>(this); }
    void OnBusEvent(const AddMoreCharacterEvent& e) override { points.push_back(e.character->transform().position()); }
    std::vector<engine::Vector3> points;
};

TEST_F(EnemySpawnerTest, EnemiesSpawnOnTheLineWithAFewDepthsOfSpread) {
    SpawnLoopInfo narrow = loopOf(40, 1, 1);
    // The 5 in y must have no effect: enemies are expected at height 0, shifted in x and z only.
    narrow.offset = {2, 5, 1};
    SpawnLoopInfo wide = loopOf(40, 1, 1);
    wide.lengthSpawn = 6;
    WaveInfo wave;
    wave.spawnLoopInfos = {narrow, wide};
    enterWith({wave});
    SpawnPoints spawned;
    begin();
    // Both loops spawn their 40 in this one frame, narrow first, which is why the index alone
    // tells the two apart below.
    step();
    ASSERT_EQ(spawned.points.size(), 80u);
    const engine::Vector3 origin = spawner().transform().position();
    std::set<float> depths;
    float left = 0, right = 0;
    for (size_t i = 0; i < spawned.points.size(); ++i) {
        const engine::Vector3 at = spawned.points[i];
        EXPECT_FLOAT_EQ(at.y, 0);
        if (i < 40) {
            EXPECT_FLOAT_EQ(at.x, origin.x + 2);
            // Taking off the origin and the offset's z of 1 leaves just the drawn depth.
            depths.insert(at.z - origin.z - 1);
        } else {
            EXPECT_LE(std::abs(at.x - origin.x), 3.0f);
            left = std::min(left, at.x - origin.x);
            right = std::max(right, at.x - origin.x);
        }
    }
    EXPECT_EQ(depths, (std::set<float>{-2, -1, 0, 1}));
    EXPECT_GT(right - left, 4.0f) << "40 draws spread over most of the 6 units";
}

TEST_F(EnemySpawnerTest, DeathsPastTheEndOfAWaveDoNotEndItAgain) {
    enterWith({simpleWave(1), simpleWave(3)});
    begin();
    spawnAll(1);
    // Two more deaths in the same frame than the wave counts (a debug kill-all, for one).
    spawner().TotalEnemyWave(1);
    battle().KillAll();
    // Handed straight to the spawner with no step in between, so this death lands in the same
    // frame as the kills.
    spawner().OnBusEvent(CharacterDeathEvent{});
    // Five times the delay before an end, long enough for a second one to show.
    stepSeconds(0.5f);
    ASSERT_EQ(ends().size(), 1u);

    begin();
    finishWave(3);
    ASSERT_EQ(ends().size(), 2u);
    EXPECT_EQ(ends()[1].indexWave, 2);
}

TEST_F(EnemySpawnerTest, SpawnsThatMakeNothingStillLetTheWaveEnd) {
    enterWith({simpleWave(2), simpleWave(1)});
    // Past the content check: a kind the database lacks.
    spawner().waves[0].spawnLoopInfos.push_back(loopOf(2, 1, 1));
    spawner().waves[0].spawnLoopInfos.back().randomEnemy.elements[0].value.characterID = "NoSuchEnemy";
    begin();
    step();
    // Four spawns were due; the two of the unknown kind came off the count as they failed.
    EXPECT_EQ(spawner().TotalEnemyWave(), 2);
    finishWave(2);
    ASSERT_EQ(ends().size(), 1u);

    // A loop left with an empty table (the check refuses it in content) counts down too.
    spawner().waves[1].spawnLoopInfos[0].randomEnemy.elements.clear();
    begin();
    // Nothing is killed here: the failed spawns alone bring the count to zero and end the wave.
    stepSeconds(0.2f);
    EXPECT_EQ(battle().enemies.Count(), 0);
    ASSERT_EQ(ends().size(), 2u);
    EXPECT_TRUE(ends()[1].lastWave);
}

TEST_F(EnemySpawnerTest, JumpingToAWaveEndsItAndTheNextBeginRunsTheOneAfter) {
    std::vector<WaveInfo> waves;
    // Wave n holds n enemies, so the number alive tells which wave is running: four means the
    // fourth.
    for (int i = 0; i < 6; ++i) waves.push_back(simpleWave(i + 1));
    enterWith(waves);
    begin();
    spawnAll(1);
    battle().KillAll();
    spawner().JumpWave(3);
    stepSeconds(0.2f);
    ASSERT_FALSE(ends().empty());
    // Looks at the latest end only; whether the first wave's own end came before it is left open.
    EXPECT_EQ(ends().back().indexWave, 3);
    EXPECT_FALSE(ends().back().lastWave);

    begin();
    spawnAll(4);
    EXPECT_EQ(spawner().waveIndex, 3);
    EXPECT_EQ(hub().currentWave->value(), 4);
}

TEST_F(EnemySpawnerTest, TheMineEndsWithItsSixthWaveWhateverItsLength) {
    auto& mine = *Trovek::DungeonMineConfig::Instance();
    ASSERT_FALSE(mine.levels.empty());
    mine.levels[0].waves.clear();
    for (int i = 0; i < 8; ++i) mine.levels[0].waves.push_back(simpleWave(1));
    TrovekUtility::LevelChallenge(0);
    enterBattle(BattleMode::Mine);
    for (int wave = 1; wave <= 6; ++wave) {
        begin();
        finishWave(1);
    }
    ASSERT_EQ(ends().size(), 6u);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(ends()[static_cast<size_t>(i)].lastWave) << i;
    // The sixth is the last although two of the eight waves are left.
    EXPECT_TRUE(ends()[5].lastWave);
}

TEST_F(EnemySpawnerTest, TheBossOfADuelIsItsOnlyWave) {
    TrovekUtility::VarientBoss(0);
    TrovekUtility::BossSelect("BossSlime1");
    enterBattle(BattleMode::Boss);
    begin();
    step();
    ASSERT_EQ(spawner().waves.size(), 1u);
    ASSERT_EQ(battle().enemies.Count(), 1);
    Character* boss = battle().enemies[0].get();
    EXPECT_EQ(boss->sceneObject().name(), "BossSlime1");
    EXPECT_EQ(boss->data->levelCharacter, 0) << "the duel's boss level is used as it is";
    kill(0);
    stepSeconds(0.2f);
    ASSERT_EQ(ends().size(), 1u);
    EXPECT_EQ(ends()[0].indexWave, 1);
    EXPECT_TRUE(ends()[0].lastWave);
}

}  // namespace
