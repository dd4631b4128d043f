// Cost of one frame with many per-frame components and waiting routines.

#include <benchmark/benchmark.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Routine.h"

namespace {

class Ticker : public engine::Component {
public:
    float total = 0;
    void onUpdate() override { total += 1.0f; }
};

class Waiter : public engine::Component {
public:
    engine::Routine wait() {
        while (true) co_await engine::WaitForSeconds{1000.0f};
    }
};

void BM_FrameWithUpdates(benchmark::State& state) {
    engine::World::reset();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine::SceneObject::create("t").addComponent<Ticker>();
    auto& host = engine::SceneObject::create("waiters").addComponent<Waiter>();
    for (int i = 0; i < 1000; ++i) host.startRoutine(host.wait());
    engine::World::current().step(1.0f / 60);
    for (auto _ : state) engine::World::current().step(1.0f / 60);
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    engine::World::shutdown();
}
BENCHMARK(BM_FrameWithUpdates)->Arg(10000);

}  // namespace
