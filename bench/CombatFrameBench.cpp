// Cost of one combat frame of the game's content: 256 enemies that do not fall, the hero
// firing its three weapons, about a thousand projectiles in flight.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "battle/FightRun.h"
#include "battle/GlobalBattleVariable.h"
#include "combat/abilities/AbilityBar.h"
#include "combat/abilities/AbilityItem.h"
#include "combat/abilities/ActiveAbilitySetup.h"
#include "combat/fighter/CharacterItem.h"
#include "combat/nodes/EffectItem.h"
#include "combat/nodes/RPGUltis.h"
#include "combat/projectiles/ProjectileAbilityController.h"
#include "combat/projectiles/TravelProjectileTarget.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

namespace {

using RPG::Scripts::Core::RPGUltis;

using bench_support::median;

// The weapons of the content fire bigger volleys more often, and their projectiles pierce
// every enemy they pass, so the air fills up: they end by lifetime or by leaving the field.
// Damage numbers are left out: with every projectile piercing the crowd they would be
// thousands a second, and their cost is the tween system's, not the fight's.
void heavierVolleys() {
    for (const char* id : {"PhysicalDamage", "ArcaneDamage", "EnemyHit"})
        if (auto* effect = engine::AssetDatabase::current().find<EffectItem>(id)) effect->showText = false;
    for (const char* id : {"CrossbowBolt", "ArcaneMissiles", "SpinningBlade"}) {
        auto* item = engine::AssetDatabase::current().find<AbilityItem>(id);
        if (!item || !item->abilityType) continue;
        ActiveAbilitySetup& setup = *item->abilityType;
        setup.coolDown = RPGValue(0.25);
        auto* kind = dynamic_cast<ProjectileAbilityController*>(setup.abilityTypeInfo.get());
        if (!kind) continue;
        for (Burst& burst : kind->data->spawnConfigure.burst) burst.m_Count = engine::MinMaxCurve(80.0f);
        kind->data->projectileComponents.clear();
        if (auto* homing = dynamic_cast<TravelProjectileTarget*>(kind->data->travelType.get())) homing->matchCountTarget = false;
    }
}

void BM_CombatFrame(benchmark::State& state) {
    const auto content = std::filesystem::path(__FILE__).parent_path().parent_path() / "content";
    engine::Log::setMinimumLevel(engine::LogLevel::Error);
    engine::World::reset();
    engine::World::current().setWallClock(std::make_unique<engine::ManualWallClock>());
    engine::AssetDatabase::current().loadFolder(content);
    heavierVolleys();

    Trovek::FightSettings settings;
    settings.enemyCount = static_cast<int>(state.range(0));
    settings.perRow = 16;
    settings.firstRow = 4;
    settings.rowSpacing = 1.0f;
    settings.columnSpacing = 1.1f;
    settings.enemyHealthScale = 1e6;
    settings.heroImmortal = true;
    settings.timeLimit = 1e9f;
    Trovek::FightRun fight(settings);
    // Until the volleys are in the air (a short warm-up in the checked build, which runs the
    // benchmark once).
#ifdef __SANITIZE_ADDRESS__
    constexpr int warmUp = 20;
#else
    constexpr int warmUp = 120;
#endif
    for (int i = 0; i < warmUp; ++i) fight.step();

    std::vector<double> frameSeconds, projectiles;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        fight.step();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        frameSeconds.push_back(seconds);
        projectiles.push_back(fight.projectilesLive());
    }
    const double frame = median(frameSeconds);
    const double live = median(projectiles);
    const double enemies = fight.enemiesAlive();
    state.counters["enemies"] = enemies;
    state.counters["projectiles"] = live;
    state.counters["median_frame_us"] = frame * 1e6;
    state.counters["ns_per_enemy"] = enemies > 0 ? frame * 1e9 / enemies : 0.0;
    state.counters["ns_per_projectile"] = live > 0 ? frame * 1e9 / live : 0.0;
    engine::World::shutdown();
}
BENCHMARK(BM_CombatFrame)->Arg(256)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
