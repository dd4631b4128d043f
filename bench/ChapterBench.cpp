// Chapter 1 played headless by the scripted player, from home and back: game seconds played
// per second of wall time (the aim is far above 1,000 times real time).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/ChapterRun.h"
#include "CallgrindMarks.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/SaveStore.h"
#include "engine/time/Clock.h"

namespace {

void BM_ChapterHeadless(benchmark::State& state) {
    engine::Log::setMinimumLevel(engine::LogLevel::Error);
    double gameSeconds = 0;
    double wallSeconds = 0;
    int victories = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The reset has to come before the clock is set, since the manual clock is given to the
        // current world. All of this setup runs with the timer paused, so content loading is left
        // out.
        engine::World::reset();
        engine::World::current().setWallClock(std::make_unique<engine::ManualWallClock>());
        engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
        engine::AssetDatabase::current().loadFolder(TROVEK_CONTENT_DIR);
        state.ResumeTiming();
        // Timed by hand as well, because the counter needs its own sum of seconds. The span covers
        // building the run and playing it.
        const auto start = std::chrono::steady_clock::now();
        TIMED_START;
        Trovek::App::ChapterRun run;
        if (run.run() == Trovek::App::ChapterOutcome::Victory) ++victories;
        TIMED_STOP;
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += run.report().gameTime;
    }
    // A ratio of sums, so long runs weigh more: 3,000 game seconds over 2 wall seconds give 1,500.
    state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    // A plain total over the five iterations, so 5 means every run was won.
    state.counters["victories"] = victories;
    engine::SaveStore::setCurrent(nullptr);
}

BENCHMARK(BM_ChapterHeadless)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
