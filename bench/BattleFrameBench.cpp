// Cost of the battle's enemy movement with 200 enemies walking in: the batch move alone
// (pending steps, the pair pushes, the hero's ring), and one whole frame of the battle scene
// built from the game's content with 200 of its melee enemies walking toward the hero, taken
// while they walk in and once they are pressed together around the hero.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "CallgrindMarks.h"
#include "battle/GameBattleManager.h"
#include "battle/GameScene.h"
#include "battle/GlobalBattleVariable.h"
#include "combat/abilities/AbilityBar.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterItem.h"
#include "combat/nodes/RPGUltis.h"
#include "data/CharacterInstanceSaveVariable.h"
#include "data/GameData.h"
#include "data/GlobalVariables.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/DeepCopy.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/storage/SaveStore.h"
#include "engine/time/Clock.h"

namespace {

using Trovek::GameBattleManager;

constexpr int Enemies = GameBattleManager::MoveSlotCount;
constexpr float Delta = 1.0f / 60.0f;

using bench_support::median;

// Rows of 20 at one-unit spacing, beyond the hero's reach, all walking in.
engine::Vector3 row(int i) { return {static_cast<float>(i % 20) - 9.5f, 0, 4.0f + static_cast<float>(i / 20)}; }

void report(benchmark::State& state, const std::vector<double>& seconds) {
    const double frame = median(seconds);
    state.counters["enemies"] = Enemies;
    state.counters["median_frame_us"] = frame * 1e6;
    state.counters["ns_per_enemy"] = frame * 1e9 / Enemies;
}

void BM_BattleMove(benchmark::State& state) {
    engine::Log::setMinimumLevel(engine::LogLevel::Error);
    engine::World::reset();
    engine::SceneObject& object = engine::SceneObject::create("Battle", false);
    GameBattleManager& battle = object.addComponent<GameBattleManager>();
    battle.enabled(false);
    object.setActive(true);
    engine::Random::seed(7);
    for (int i = 0; i < Enemies; ++i) {
        Character& enemy = engine::SceneObject::create("Enemy").addComponent<Character>();
        enemy.transform().position(row(i));
        battle.enemies.Add(&enemy);
        battle.AddEnemyMove(&enemy);
        battle.SetSpeed(enemy.IndexMove, 1.6f);
    }
    std::vector<double> seconds;
    for (auto _ : state) {
        // Each enemy's stride of this frame, as its walk animation hands it over.
        for (int i = 0; i < Enemies; ++i) battle.SetDeltaPosition(i, 0, 0, -Delta);
        TIMED_START;
        const auto start = std::chrono::steady_clock::now();
        battle.Move(Delta, engine::Vector3::zero());
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        TIMED_STOP;
        state.SetIterationTime(s);
        seconds.push_back(s);
    }
    report(state, seconds);
    engine::World::shutdown();
}
BENCHMARK(BM_BattleMove)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BattleFrame(benchmark::State& state, int fromFrame) {
    const std::filesystem::path content = TROVEK_CONTENT_DIR;
    engine::Log::setMinimumLevel(engine::LogLevel::Error);
    engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
    engine::World::reset();
    auto wall = std::make_unique<engine::ManualWallClock>();
    engine::ManualWallClock& clock = *wall;
    engine::World::current().setWallClock(std::move(wall));
    engine::AssetDatabase::current().loadFolder(content);
    engine::Random::seed(7);

    // The hand-over's result: the selected hero's record as the battle's hero.
    GlobalVariables& hub = *GlobalVariables::Instance();
    const GameData& save = *hub.Record();
    for (const CharacterInstanceSave& hero : save.characterInventory)
        if (hero.characterID == save.selectCharacter) hub.mainCharacterDataVariable->value(engine::deepCopy(hero));
    engine::SceneManager::current().loadScene(Trovek::GameScene::SceneName, engine::LoadSceneMode::Additive);
    const auto step = [&clock] {
        clock.advance(std::chrono::nanoseconds(static_cast<long long>(double(Delta) * 1e9)));
        engine::World::current().step(Delta);
    };
    step();
    GameBattleManager& battle = *GameBattleManager::Instance();
    for (int i = 0; i < Enemies; ++i) {
        auto record = std::make_shared<CharacterInstanceSave>();
        record->characterID = "Goblin";
        record->levelCharacter = 1;
        battle.AddCharacter(record, 1, 0, row(i));
    }
    // Walking in, the front rows reach the hero by frame 250; from frame 400 on the crowd is
    // pressed together and stays so, frame after frame.
#ifdef __SANITIZE_ADDRESS__
    const int warmUp = std::min(fromFrame, 10);
#else
    const int warmUp = fromFrame;
#endif
    for (int i = 0; i < warmUp; ++i) step();

    std::vector<double> seconds;
    for (auto _ : state) {
        TIMED_START;
        const auto start = std::chrono::steady_clock::now();
        step();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        TIMED_STOP;
        state.SetIterationTime(s);
        seconds.push_back(s);
    }
    report(state, seconds);
    state.counters["live"] = battle.enemies.Count();
    engine::World::shutdown();
    engine::SaveStore::setCurrent(nullptr);
}
// A fixed count of frames, so every run (and callgrind) takes the same ones.
BENCHMARK_CAPTURE(BM_BattleFrame, walking_in, 120)->Iterations(60)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BattleFrame, packed, 600)->Iterations(240)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
