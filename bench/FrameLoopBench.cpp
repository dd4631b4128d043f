// Cost of one frame over many per-frame components, side by side with a bare loop of virtual
// calls over as many objects ("ratio": the frame's median over the bare loop's). Routines
// waiting on time are measured apart. Under `valgrind --tool=callgrind --instr-atstart=no`
// only the frames are counted (the bare loop is about 4 instructions an object). Switching
// objects that have a child on and off (pooled effect wrappers at every hit) is measured apart.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Routine.h"

#include "CallgrindMarks.h"

namespace {

using bench_support::median;

class Ticker : public engine::Component {
public:
    float total = 0;
    void onUpdate() override { total += 1.0f; }
};

// The bare loop: one virtual call per object, the objects on the heap like components.
struct BareBase {
    virtual ~BareBase() = default;
    virtual void tick() = 0;
};
struct BareTicker final : BareBase {
    float total = 0;
    void tick() override { total += 1.0f; }
};

void BM_FrameWithUpdates(benchmark::State& state) {
    engine::World::reset();
    const int n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<BareBase>> bare;
    for (int i = 0; i < n; ++i) {
        engine::SceneObject::create("t").addComponent<Ticker>();
        bare.push_back(std::make_unique<BareTicker>());
    }
    engine::World& world = engine::World::current();
    world.step(1.0f / 60);
    std::vector<double> frames, loops;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        TIMED_START;
        world.step(1.0f / 60);
        TIMED_STOP;
        frames.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        start = std::chrono::steady_clock::now();
        for (auto& b : bare) b->tick();
        benchmark::ClobberMemory();
        loops.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const double frame = median(frames), loop = median(loops);
    state.counters["frame_us"] = frame * 1e6;
    state.counters["bare_loop_us"] = loop * 1e6;
    state.counters["ratio"] = loop > 0 ? frame / loop : 0.0;
    state.counters["ns_per_component"] = frame * 1e9 / n;
    engine::World::shutdown();
}
BENCHMARK(BM_FrameWithUpdates)->Arg(10000);

class Waiter : public engine::Component {
public:
    engine::Routine wait() {
        while (true) co_await engine::WaitForSeconds{1000.0f};
    }
    engine::Routine tick() {
        while (true) co_await engine::WaitForSeconds{0.05f};
    }
};

// Routines waiting on game time: most wait long, a few wake every few frames.
void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    engine::World::reset();
    const int n = static_cast<int>(state.range(0));
    auto& host = engine::SceneObject::create("waiters").addComponent<Waiter>();
    for (int i = 0; i < n; ++i) host.startRoutine(i % 100 == 0 ? host.tick() : host.wait());
    engine::World& world = engine::World::current();
    world.step(1.0f / 60);
    for (auto _ : state) world.step(1.0f / 60);
    state.counters["ns_per_routine"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    engine::World::shutdown();
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(1000)->Arg(10000);

class Effect : public engine::Component {
public:
    int enabledCount = 0;
    void onEnable() override { ++enabledCount; }
    void onDisable() override { --enabledCount; }
};

// 256 wrappers, each with a child holding two components, switched off and on again.
void BM_SwitchWrappersWithAChild(benchmark::State& state) {
    engine::World::reset();
    std::vector<engine::SceneObject*> wrappers;
    for (int i = 0; i < 256; ++i) {
        auto& wrapper = engine::SceneObject::create("wrapper");
        wrapper.addComponent<Effect>();
        auto& child = engine::SceneObject::create("effect", wrapper.transform());
        child.addComponent<Effect>();
        child.addComponent<Effect>();
        wrappers.push_back(&wrapper);
    }
    engine::World::current().step(1.0f / 60);
    for (auto _ : state) {
        TIMED_START;
        for (auto* w : wrappers) w->setActive(false);
        for (auto* w : wrappers) w->setActive(true);
        TIMED_STOP;
    }
    state.counters["ns_per_switch"] = benchmark::Counter(2.0 * static_cast<double>(wrappers.size()),
                                                         benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
    engine::World::shutdown();
}
BENCHMARK(BM_SwitchWrappersWithAChild);

}  // namespace
