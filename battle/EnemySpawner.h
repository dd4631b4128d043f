#pragma once
// The wave runner of the battle scene, a scene singleton. It holds the battle's waves (given
// by the battle controller, or in a boss duel one wave of the selected boss), waits for the
// player to begin each wave (NextWaveEvent), runs the wave's spawn loops, counts the wave's
// enemies down as they die (CharacterDeathEvent) and announces the end of the wave with
// EndWaveEvent 100 ms of wall-clock time after the count reached 0.
//
// Wave numbers: after the n-th wave began, indexWave is n, waveIndex n - 1 and the shared
// current wave n. The last wave is the sixth in the mine and the last of `waves` otherwise.
//
// The end of a wave is announced once: a death (or a skipped spawn) that finds the count
// already at 0 or below adds nothing, until the next wave begins. The debug jumps announce
// regardless. A spawn the battle refuses (no such enemy kind, 200 enemies alive) or that
// finds an empty enemy table lowers the count instead, so the wave can still end.
//
// Spawn waits run on game time; the 100 ms wait is the spawner's own delayed call on the
// wall clock, so it is not slowed by the time scale and is dropped with the spawner.

#include <string>
#include <vector>

#include "battle/NextWaveEvent.h"
#include "battle/WaveInfo.h"
#include "combat/fighter/CharacterDeathEvent.h"
#include "engine/core/EventBus.h"
#include "engine/state/SharedVariable.h"
#include "engine/time/Routine.h"
#include "framework/Singleton.h"

namespace Trovek {

class EnemySpawner : public Singleton<EnemySpawner>,
                     public engine::IBusListener<NextWaveEvent>,
                     public engine::IBusListener<CharacterDeathEvent> {
public:
    static constexpr float EndWaveDelay = 0.1f;

    std::vector<WaveInfo> waves;
    // The player has begun the next wave and it has not started yet.
    bool nextWave = false;
    // Enemies of the running wave still to die.
    int totalEnemyWave = 0;
    // Waves started so far, and the position in `waves` of the running one.
    int indexWave = 0;
    int waveIndex = 0;
    // The hub's current wave, wired in the scene.
    engine::Ref<engine::SharedVariable<int>> currentWave;
    // The spawn loops of the running wave.
    std::vector<engine::RoutineHandle> spawnLoops;

    int TotalEnemyWave() const { return totalEnemyWave; }
    // Passives that add enemies to the wave raise it.
    void TotalEnemyWave(int value) { totalEnemyWave = value; }
    // While set, deaths are not counted.
    bool preventEndGame() const { return preventEndGame_; }
    void preventEndGame(bool value) { preventEndGame_ = value; }
    // The lastWave of an EndWaveEvent raised now.
    bool LastWave() const;

    // Waits for the first begin, then runs waves from `startWave` on, each after a begin.
    engine::Routine StartLevel(int startWave);
    // One spawn loop.
    engine::Routine SpawnUpdate(SpawnLoopInfo loop);
    // EndWaveEvent {indexWave, LastWave()} 100 ms of wall-clock time from now, both read then.
    void SendEndWaveEvent();

    // Restarts the running wave from its beginning (nothing calls it).
    void Revive();
    // Debug: the spawn loops stop; the wave numbered `wave` counts as the one that ended.
    void JumpWave(int wave);
    // Debug: the spawn loops stop and the running wave ends.
    void NextWave();
    // Debug: everything stops and the last wave ends at once.
    void NextChapter();

    void OnBusEvent(const NextWaveEvent& e) override;
    void OnBusEvent(const CharacterDeathEvent& e) override;

    void onEnable() override;
    void onDisable() override;
    void onStart() override;

    static void describe(engine::FieldList<EnemySpawner>& f);

private:
    void SpawnOne(const SpawnLoopInfo& loop);
    void StopSpawnLoops();
    // One expected enemy fewer: a death, or a spawn that made nothing.
    void CountOff();

    bool preventEndGame_ = false;
    // The end of the running wave has been announced.
    bool endWaveSent_ = false;
};

}  // namespace Trovek
