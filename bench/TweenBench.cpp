// Cost of one frame with many live tweens (moves, fades and sequences mixed).

#include <benchmark/benchmark.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace {

void BM_FrameWithLiveTweens(benchmark::State& state) {
    engine::World::reset();
    const int n = static_cast<int>(state.range(0));
    // Sized once up front because the tween lambdas keep references to its elements; growing it
    // later would leave them dangling. It also outlives the tweens' last step, since the world is
    // shut down before the function returns.
    std::vector<float> values(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        engine::Transform& t = engine::SceneObject::create("t").transform();
        // With 2000 objects each case gets 500. The durations of 1e6 seconds would take 60 million
        // steps to run out, so the load does not shrink during the measurement.
        switch (i % 4) {
            case 0: engine::Tweens::localMove(t, {1, 2, 3}, 1e6f).loops(-1, engine::LoopType::Yoyo); break;
            case 1: engine::Tweens::scale(t, 2.0f, 1e6f).ease(engine::Ease::OutBack); break;
            case 2: {
                float& v = values[static_cast<size_t>(i)];
                engine::Tweens::to([&v] { return v; }, [&v](const float& x) { v = x; }, 100.0f, 1e6f).unscaled();
                break;
            }
            default: {
                engine::Sequence& s = engine::Tweens::sequence();
                s.append(engine::Tweens::localMoveY(t, 5.0f, 5e5f)).join(engine::Tweens::scale(t, 0.5f, 5e5f)).appendCallback([] {});
            }
        }
    }
    // One untimed step keeps any first-frame work out of the measurement.
    engine::World::current().step(1.0f / 60);
    for (auto _ : state) engine::World::current().step(1.0f / 60);
    state.counters["live"] = static_cast<double>(engine::TweenSystem::get().activeCount());
    engine::World::shutdown();
}
BENCHMARK(BM_FrameWithLiveTweens)->Arg(2000);

}  // namespace
