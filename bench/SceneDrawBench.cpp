// Cost of building one battle frame's draw list (not of rasterising it): the content's fight
// with 200 enemies walking in and about 1,000 projectiles in the air, seen from above with its
// health bars. Arg: damage numbers (0 off, 1 as the content has them: every hit on enemies
// that never fall leaves a floating text). Reports the median microseconds a frame and what
// the list holds.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "battle/BattleView.h"
#include "battle/FightRun.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawList.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

namespace {

constexpr int Enemies = 200;
// Three weapons firing every 0.25 s, projectiles living up to 2.5 s: about 1,000 aloft.
constexpr float Volley = 64;

void BM_SceneDraw(benchmark::State& state) {
    engine::Log::setMinimumLevel(engine::LogLevel::Error);
    engine::World::reset();
    engine::World::current().setWallClock(std::make_unique<engine::ManualWallClock>());
    engine::AssetDatabase::current().loadFolder(std::filesystem::path(TROVEK_CONTENT_DIR));
    const bool numbers = state.range(0) != 0;
    [[maybe_unused]] const float lifetime = bench_support::heavierVolleys(Volley, numbers);

    Trovek::FightSettings settings;
    settings.enemyCount = Enemies;
    settings.perRow = 20;
    settings.firstRow = 4;
    settings.rowSpacing = 1.0f;
    settings.columnSpacing = 0.6f;
    settings.enemyHealthScale = 1e6;
    settings.heroImmortal = true;
    settings.timeLimit = 1e9f;
    Trovek::FightRun fight(settings);
    const auto uncap = [] {
        for (engine::ParticleSystem* emitter : engine::World::current().findObjectsOfType<engine::ParticleSystem>(true))
            emitter->main.maxParticles = 1 << 20;
    };
    uncap();
#ifdef __SANITIZE_ADDRESS__
    const int warmUp = 20;
#else
    const int warmUp = static_cast<int>(std::ceil(lifetime / settings.delta)) + 30;
#endif
    for (int i = 0; i < warmUp; ++i) {
        fight.step();
        if (i == 0) uncap();
    }

    Trovek::BattleView view;
    engine::DrawList list;
    std::vector<double> seconds, projectiles;
    for (auto _ : state) {
        state.PauseTiming();
        fight.step();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        list.clear();
        view.draw(list);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        seconds.push_back(s);
        projectiles.push_back(fight.projectilesLive());
        benchmark::DoNotOptimize(list.commands().data());
    }
    const double frame = bench_support::median(seconds);
    state.counters["enemies"] = fight.enemiesAlive();
    state.counters["projectiles"] = bench_support::median(projectiles);
    state.counters["commands"] = static_cast<double>(list.commands().size());
    state.counters["texts"] = static_cast<double>(list.strings().size());
    state.counters["median_frame_us"] = frame * 1e6;
    engine::World::shutdown();
}
BENCHMARK(BM_SceneDraw)->ArgName("numbers")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
