// Cost of one save of the game's own save record ("MainGame"), grown to 50 KB with stacks of
// the content's weapons: encode, one SQLite transaction, the cache update. Reports the median
// and the 99th percentile per save; the encode alone and the database write alone are
// measured apart, to tell which part a tail comes from. Under
// `valgrind --tool=callgrind --instr-atstart=no` only the timed calls are counted.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/GameDataVariable.h"
#include "data/inventory/ItemInstance.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/data/DeepCopy.h"
#include "engine/scene/World.h"
#include "engine/storage/SaveStore.h"

#include "CallgrindMarks.h"

namespace {

constexpr size_t RecordBytes = 50 * 1024;

// The starting record of the content, with weapon stacks of every level and rank added to the
// main inventory until its text reaches 50 KB.
GameData grownRecord() {
    const std::filesystem::path content = TROVEK_CONTENT_DIR;
    engine::Log::setMinimumLevel(engine::LogLevel::Error);
    engine::World::reset();
    engine::AssetDatabase::current().loadFolder(content);
    auto* saved = engine::AssetDatabase::current().find<GameDataVariable>("MainGameData");
    GameData record = saved ? engine::deepCopy(saved->value()) : GameData();
    const char* weapons[] = {"Crossbow", "ArcaneTome", "ChakramBlade"};
    auto sizing = engine::SaveStore::inMemory();
    for (int i = 0;; ++i) {
        if (i % 50 == 0) {
            sizing->save("MainGame", record);
            if (sizing->text("MainGame")->size() >= RecordBytes) break;
        }
        auto data = std::make_unique<ItemInstance>();
        data->levelItem = 1 + i % 30;
        data->rank = i % 5;
        data->rank1 = i % 3;
        record.mainGameInventory->slots.push_back(
            std::make_shared<SlotInventory>(weapons[i % 3], "Weapon", 1, std::move(data)));
    }
    engine::World::shutdown();
    return record;
}

void percentiles(benchmark::State& state, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["p50_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
}

// `work` once per iteration, timed alone.
template <class F>
void timed(benchmark::State& state, F&& work) {
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TIMED_START;
        work();
        TIMED_STOP;
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    percentiles(state, micros);
}

void run(benchmark::State& state, engine::SaveStore& store) {
    GameData record = grownRecord();
    store.save("MainGame", record);
    state.counters["record_bytes"] = static_cast<double>(store.text("MainGame")->size());
    timed(state, [&] {
        record.BestWave++;
        store.save("MainGame", record);
    });
}

// The record's text alone, no database.
void BM_SaveRecordEncode(benchmark::State& state) {
    GameData record = grownRecord();
    size_t bytes = 0;
    timed(state, [&] {
        record.BestWave++;
        std::string text = engine::toJsonText(record);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    });
    state.counters["record_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveRecordEncode)->Unit(benchmark::kMicrosecond);

// The database write of the record's text alone (one transaction), no encode.
void BM_SaveRecordTextToFile(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "trovek-bench-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    {
        const std::string text = engine::toJsonText(grownRecord());
        auto db = engine::SaveDatabase::open(folder / "trovek.db");
        timed(state, [&] { db->put(engine::SaveDatabase::Table::Saves, "MainGame", text); });
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_SaveRecordTextToFile)->Unit(benchmark::kMicrosecond);

void BM_SaveRecordToFile(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "trovek-bench-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    {
        auto store = engine::SaveStore::open(folder / "trovek.db");
        run(state, *store);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_SaveRecordToFile)->Unit(benchmark::kMicrosecond);

void BM_SaveRecordInMemory(benchmark::State& state) {
    auto store = engine::SaveStore::inMemory();
    run(state, *store);
}
BENCHMARK(BM_SaveRecordInMemory)->Unit(benchmark::kMicrosecond);

void BM_LoadIntFromMemory(benchmark::State& state) {
    auto store = engine::SaveStore::inMemory();
    store->save("LoseCount", 3);
    for (auto _ : state) benchmark::DoNotOptimize(store->load("LoseCount", 0));
}
BENCHMARK(BM_LoadIntFromMemory);

}  // namespace
