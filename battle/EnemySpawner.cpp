/*
 * Drives the waves with one long routine, StartLevel, which sleeps until nextWave is set, and one
 * SpawnUpdate routine for each spawn loop of the wave. The enemy count is set to the wave's full
 * total before anything spawns, so it also covers enemies still to come. Deaths and failed spawns
 * meet in CountOff, which announces the end of the wave, and endWaveSent_ keeps that to one
 * announcement.
 */
#include "battle/EnemySpawner.h"

#include <memory>

#include "battle/AddMoreCharacterEvent.h"
#include "battle/DungeonMineConfig.h"
#include "battle/EndWaveEvent.h"
#include "battle/GameBattleManager.h"
#include "combat/fighter/Character.h"
#include "data/GlobalVariables.h"
#include "data/TrovekUtility.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Kinds.h"
#include "engine/scene/Transform.h"

namespace Trovek {

namespace {

BattleMode currentMode() {
    const GlobalVariables* hub = GlobalVariables::Instance().get();
    return hub ? hub->battleMode() : BattleMode::Normal;
}

// The single wave of a boss duel: the selected boss, once, at the spawner.
WaveInfo bossWave() {
    // Loops, cycles and spawns of 1 each multiply to a single enemy; the fields not set here keep
    // their defaults.
    SpawnLoopInfo loop;
    loop.randomEnemy = ProbabilityEnemy(TrovekUtility::BossSelect(), 0);
    loop.spawnCount = 1;
    loop.cycleCount = 1;
    loop.countLoop = 1;
    WaveInfo wave;
    wave.spawnLoopInfos.push_back(std::move(loop));
    return wave;
}

}  // namespace

bool EnemySpawner::LastWave() const {
    // The mine ignores the length of its wave list: with 8 waves configured, the sixth is still
    // the last.
    if (currentMode() == BattleMode::Mine) return indexWave >= DungeonMineConfig::WavesToVictory;
    return indexWave >= static_cast<int>(waves.size());
}

// The wait comes before `waves` is first read, so the list can be filled after this routine has
// started.
engine::Routine EnemySpawner::StartLevel(int startWave) {
    while (!nextWave) co_await engine::WaitForNextFrame{};
    if (currentMode() == BattleMode::Boss) waves = {bossWave()};
    indexWave = startWave;
    int w = startWave;
    for (;;) {
        // Doubles as the resume point, read back after the next begin. JumpWave(5) sets it to 4,
        // so the next begin runs position 5, the sixth wave.
        waveIndex = w;
        if (w >= static_cast<int>(waves.size())) co_return;
        // The count and the flag are reset before the loops start, so a spawn that fails at once
        // lowers the new wave's count.
        totalEnemyWave = waves[static_cast<size_t>(w)].TotalEnemy();
        endWaveSent_ = false;
        // indexWave is raised only further down, hence the + 1: the first wave publishes 1.
        if (auto* wave = currentWave.get()) wave->value(indexWave + 1);
        nextWave = false;
        // A loop still sleeps through its closing delays after its last enemy, so loops of the
        // previous wave may be alive here.
        StopSpawnLoops();
        for (const SpawnLoopInfo& loop : waves[static_cast<size_t>(w)].spawnLoopInfos)
            spawnLoops.push_back(startRoutine(SpawnUpdate(loop)));
        ++indexWave;
        while (!nextWave) co_await engine::WaitForNextFrame{};
        w = waveIndex + 1;
    }
}

// Takes the loop by value: the copy lives in the routine and stays valid if `waves` is replaced. A
// countLoop of 2, cycleCount of 3 and spawnCount of 4 make 24 spawns, with an interval wait after
// each batch, the last one included.
engine::Routine EnemySpawner::SpawnUpdate(SpawnLoopInfo loop) {
    co_await engine::WaitForSeconds{loop.startDelay};
    for (int repetition = 0; repetition < loop.countLoop; ++repetition) {
        for (int batch = 0; batch < loop.cycleCount; ++batch) {
            for (int i = 0; i < loop.spawnCount; ++i) SpawnOne(loop);
            co_await engine::WaitForSeconds{engine::Random::range(loop.intervalTime.x, loop.intervalTime.y)};
        }
        co_await engine::WaitForSeconds{engine::Random::range(loop.delayLoop.x, loop.delayLoop.y)};
    }
}

void EnemySpawner::SpawnOne(const SpawnLoopInfo& loop) {
    // A lengthSpawn of 6 spreads the enemies from -3 to 3 along x.
    const float half = loop.lengthSpawn / 2;
    const float across = engine::Random::range(-half, half);
    engine::Vector3 at = transform().position() + loop.offset + engine::Vector3(across, 0, 0);
    // Enemies start at ground height 0, whatever the height of the spawner or the offset.
    at.y = 0;
    at.z += static_cast<float>(engine::Random::range(-2, 2));
    if (loop.randomEnemy.elements.empty()) {
        engine::Log::warning("EnemySpawner: a spawn loop of wave " + std::to_string(indexWave) +
                             " has no enemies; the wave counts one fewer");
        CountOff();
        return;
    }
    const EnemySelector pick = loop.randomEnemy.PickValue();
    auto record = std::make_shared<CharacterInstanceSave>();
    record->characterID = pick.characterID;
    record->levelCharacter = pick.level;
    GameBattleManager* battle = GameBattleManager::Instance().get();
    Character* enemy = battle ? battle->AddCharacter(record, 1, 0, at) : nullptr;
    if (!enemy) {
        // AddCharacter said why; the wave must still be able to end.
        CountOff();
        return;
    }
    engine::EventBus::Raise(AddMoreCharacterEvent{enemy});
}

void EnemySpawner::StopSpawnLoops() {
    for (const engine::RoutineHandle& loop : spawnLoops) stopRoutine(loop);
    spawnLoops.clear();
}

void EnemySpawner::CountOff() {
    --totalEnemyWave;
    // With 3 enemies the third call reaches 0 and announces; a fourth leaves -1 and returns.
    if (preventEndGame_ || totalEnemyWave > 0 || endWaveSent_) return;
    endWaveSent_ = true;
    SendEndWaveEvent();
}

void EnemySpawner::SendEndWaveEvent() {
    invoke("SendEndWaveEvent", EndWaveDelay, [this] { engine::EventBus::Raise(EndWaveEvent{indexWave, LastWave()}); },
           engine::TimeBase::Wall);
}

void EnemySpawner::Revive() {
    // With wave 3 running, indexWave falls from 3 to 2 and StartLevel(2) runs position 2, the same
    // wave. nextWave is set so that it starts without waiting for the player.
    indexWave -= 1;
    nextWave = true;
    stopAllRoutines();
    spawnLoops.clear();
    startRoutine(StartLevel(indexWave));
}

void EnemySpawner::JumpWave(int wave) {
    StopSpawnLoops();
    waveIndex = wave - 1;
    indexWave = wave;
    // Marked as sent first, so that deaths among the enemies left over do not announce the wave
    // again.
    endWaveSent_ = true;
    SendEndWaveEvent();
}

void EnemySpawner::NextWave() {
    StopSpawnLoops();
    endWaveSent_ = true;
    SendEndWaveEvent();
}

void EnemySpawner::NextChapter() {
    // Also stops StartLevel, so a later begin starts no further wave.
    stopAllRoutines();
    spawnLoops.clear();
    endWaveSent_ = true;
    engine::EventBus::Raise(EndWaveEvent{static_cast<int>(waves.size()), true});
}

// Only sets the flag; StartLevel, which checks it once a frame, does the rest.
void EnemySpawner::OnBusEvent(const NextWaveEvent&) { nextWave = true; }

void EnemySpawner::OnBusEvent(const CharacterDeathEvent&) {
    if (preventEndGame_) return;
    CountOff();
}

void EnemySpawner::onEnable() {
    engine::EventBus::Subscribe<NextWaveEvent>(this);
    engine::EventBus::Subscribe<CharacterDeathEvent>(this);
}

void EnemySpawner::onDisable() {
    engine::EventBus::Unsubscribe<NextWaveEvent>(this);
    engine::EventBus::Unsubscribe<CharacterDeathEvent>(this);
}

void EnemySpawner::onStart() { startRoutine(StartLevel(0)); }

void EnemySpawner::describe(engine::FieldList<EnemySpawner>& f) {
    f.field("waves", &EnemySpawner::waves);
    f.field("currentWave", &EnemySpawner::currentWave);
}

}  // namespace Trovek

ENGINE_KIND(Trovek::EnemySpawner);
