// Stat reads recompute the final value through every modifier on each call; abilities,
// movement and targeting read stats every frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "data/GameDatabase.h"
#include "data/stats/StatConfig.h"
#include "data/stats/StatHolder.h"
#include "data/stats/StatItem.h"
#include "data/stats/StatModifer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

constexpr int Stats = 10;

// The pointers are to components on scene objects of the current world, so they may be used only
// until the benchmark calls World::shutdown.
struct Setup {
    StatHolder* fighter = nullptr;
    StatHolder* ability = nullptr;
    std::vector<std::string> ids;
};

// Builds two linked holders that carry the same ten stats, each with a base value of 10 and its
// own modifiers. It resets the world first, so each benchmark run starts without the holders of
// the previous one.
Setup build(int modifiersPerStat) {
    engine::World::reset();
    auto& assets = engine::AssetDatabase::current();
    Setup s;
    s.fighter = &engine::SceneObject::create("fighter").addComponent<StatHolder>();
    s.ability = &engine::SceneObject::create("ability").addComponent<StatHolder>();
    s.ability->ParentLinked(s.fighter);
    for (int i = 0; i < Stats; ++i) {
        const std::string id = "Stat" + std::to_string(i);
        auto& item = assets.create<StatItem>(id);
        item.ID = id;
        for (StatHolder* h : {s.fighter, s.ability}) {
            item.InitData(h, StatInstance{id, 1}, std::make_shared<StatConfig>(id, std::make_shared<ProgressValue>(10.0f)));
            for (int m = 0; m < modifiersPerStat; ++m) {
                // Cycles the three kinds while the last constructor argument cycles through 0 to
                // 3, so a combination repeats only after 12 modifiers. With 4 per stat the kinds
                // are Flat, PercentAdd, PercentMult, Flat; with 32 there are 11, 11 and 10.
                const auto type = m % 3 == 0   ? StatModType::Flat
                                  : m % 3 == 1 ? StatModType::PercentAdd
                                               : StatModType::PercentMult;
                // The fighter is the source on both holders, which keeps these modifiers distinct
                // from the ones that the add-and-remove benchmark tags with its own source.
                h->AddStatModifer(id, std::make_shared<StatModifer>(std::make_shared<ProgressValue>(0.01f), type, s.fighter, m % 4));
            }
        }
        s.ids.push_back(id);
    }
    return s;
}

void BM_StatReadsThroughParentLink(benchmark::State& state) {
    Setup s = build(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (const auto& id : s.ids) benchmark::DoNotOptimize(s.ability->GetStatValue(id));
    // The flag multiplies the ten reads of one iteration by the iteration count and divides by the
    // elapsed time, giving reads per second.
    state.counters["reads"] = benchmark::Counter(Stats, benchmark::Counter::kIsIterationInvariantRate);
    engine::World::shutdown();
}
BENCHMARK(BM_StatReadsThroughParentLink)->Arg(4)->Arg(32);

void BM_AddAndRemoveModifiersBySource(benchmark::State& state) {
    Setup s = build(static_cast<int>(state.range(0)));
    // Only the address matters: it is a source that no modifier made in build() shares.
    int buff = 0;
    for (auto _ : state) {
        for (const auto& id : s.ids)
            s.fighter->AddStatModifer(id, std::make_shared<StatModifer>(std::make_shared<ProgressValue>(0.1f),
                                                                        StatModType::PercentAdd, &buff, 1));
        // Undoing the ten additions in the same iteration keeps the modifier lists from growing,
        // so later iterations measure the same load as the first.
        s.fighter->RemoveAllStatModifierFromSource(&buff);
    }
    engine::World::shutdown();
}
BENCHMARK(BM_AddAndRemoveModifiersBySource)->Arg(4)->Arg(32);

}  // namespace
