// Cost of drawing the booted home screen's interface into a draw list, per frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/storage/SaveStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/UIDrawer.h"
#include "home/HomeScene.h"
#include "home/HomeSceneLoader.h"
#include "home/TransitionLoading.h"

namespace {

void BM_DrawHomeInterface(benchmark::State& state) {
    engine::Log::setMinimumLevel(engine::LogLevel::Error);
    engine::World::reset();
    // Installed before anything is saved or booted, so that the run works on an empty store in
    // memory and not on a player's file.
    engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
    engine::World& world = engine::World::current();
    world.setWallClock(std::make_unique<engine::ManualWallClock>());
    engine::AssetDatabase::current().loadFolder(TROVEK_CONTENT_DIR);
    // Both entries have to be in the store before Boot, so that the start-up code can find them
    // when it runs.
    engine::SaveStore::current().save(Ixel::Orvo::TransitionLoading::FirstGameKey, false);
    engine::SaveStore::current().save("TutorialKey", std::string("Done"));
    world.setPlaying(true);
    HomeSceneLoader::Boot();
    auto* wall = dynamic_cast<engine::ManualWallClock*>(&world.wallClock());
    // Gives the boot at most 1000 frames of 0.1 s, 100 s of game time. The wall clock moves by the
    // same 100 ms before each step, so waits on either clock make progress.
    for (int frames = 0; frames < 1000; ++frames) {
        if (wall) wall->advance(std::chrono::milliseconds(100));
        world.step(0.1f);
        HomeScene* home = HomeScene::InstanceRaw().get();
        // An existing instance is not enough: its parent must be active in the hierarchy and no
        // transition may be running, or the measured frames could show a loading screen.
        if (home && home->transform().parent() && home->transform().parent()->sceneObject().activeInHierarchy() &&
            !Ixel::Orvo::TransitionLoading::Busy())
            break;
    }
    if (!HomeScene::InstanceRaw()) {
        state.SkipWithError("home did not open");
        // SkipWithError does not leave the function, so the shutdown and the return have to be
        // explicit.
        engine::World::shutdown();
        return;
    }

    engine::UIDrawer drawer;
    engine::DrawList list;
    for (auto _ : state) {
        // Without clearing, commands would pile up over the iterations; with it, the counters
        // below describe a single frame. The world is not stepped here, so only drawing is timed.
        list.clear();
        drawer.draw(world, list);
        benchmark::DoNotOptimize(list.commands().data());
    }
    state.counters["commands"] = static_cast<double>(list.commands().size());
    state.counters["texts"] = static_cast<double>(list.texts().size());
    engine::World::shutdown();
    engine::SaveStore::setCurrent(nullptr);
}
BENCHMARK(BM_DrawHomeInterface)->Unit(benchmark::kMicrosecond);

}  // namespace
