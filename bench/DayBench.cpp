// What a day of the game costs outside the battle: the save of the whole record (with its
// journal rows) after a day has been played, reported as p50 and p99 per save; the launch
// from an empty world to the first frame with the home root shown; and a whole day played
// headless by the scripted player (content load included).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/DayRun.h"
#include "data/GameManager.h"
#include "data/GlobalVariables.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/storage/SaveStore.h"
#include "engine/time/Clock.h"
#include "home/HomeScene.h"
#include "home/HomeSceneLoader.h"
#include "home/TransitionLoading.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder with the day's store open as the current one; removed at the end.
struct Folder {
    fs::path path;
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "trovek-day-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
        engine::SaveStore::setCurrent(engine::SaveStore::open(path / "trovek.db"));
    }
    ~Folder() {
        engine::SaveStore::setCurrent(nullptr);
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void loadContent() {
    engine::Log::setMinimumLevel(engine::LogLevel::Error);
    engine::World::reset();
    engine::World::current().setWallClock(std::make_unique<engine::ManualWallClock>());
    engine::AssetDatabase::current().loadFolder(TROVEK_CONTENT_DIR);
}

int playDay(int day, int chapters) {
    Trovek::App::DaySettings settings;
    settings.day = day;
    settings.chapterLimit = chapters;
    Trovek::App::DayRun run(settings);
    return run.run();
}

void BM_SaveRecordAfterADay(benchmark::State& state) {
    Folder folder;
    loadContent();
    playDay(1, 1);
    GlobalVariables* hub = GlobalVariables::Instance().get();
    if (!hub || !GameManager::InstanceRaw()) {
        state.SkipWithError("the day did not start the game manager");
        return;
    }
    std::vector<double> micros;
    for (auto _ : state) {
        // A one-coin grant: its save writes the whole record and the journal row in one
        // transaction, before the call returns.
        const auto start = std::chrono::steady_clock::now();
        hub->SetCoin(hub->Coin() + 1, "Bench");
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["p50_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
    state.counters["record_bytes"] =
        static_cast<double>(engine::SaveStore::current().text("MainGame").value_or("").size());
    engine::World::shutdown();
}
BENCHMARK(BM_SaveRecordAfterADay)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_LaunchToHome(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        Folder folder;
        engine::SaveStore::current().save(Ixel::Orvo::TransitionLoading::FirstGameKey, false);
        loadContent();
        engine::World& world = engine::World::current();
        world.setPlaying(true);
        HomeSceneLoader::Boot();
        auto* wall = dynamic_cast<engine::ManualWallClock*>(&world.wallClock());
        // The overlay's covers and its wait for analytics run on the wall clock: 0.1 s a frame
        // lets them pass, so what is timed is the work.
        for (frames = 0; frames < 1000; ++frames) {
            if (wall) wall->advance(std::chrono::milliseconds(100));
            world.step(0.1f);
            HomeScene* home = HomeScene::InstanceRaw().get();
            if (home && home->transform().parent() && home->transform().parent()->sceneObject().activeInHierarchy() &&
                !Ixel::Orvo::TransitionLoading::Busy())
                break;
        }
        engine::World::shutdown();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_LaunchToHome)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DayHeadless(benchmark::State& state) {
    for (auto _ : state) {
        Folder folder;
        loadContent();
        benchmark::DoNotOptimize(playDay(1, static_cast<int>(state.range(0))));
        engine::World::shutdown();
    }
}
BENCHMARK(BM_DayHeadless)->Arg(6)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
