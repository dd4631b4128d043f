// Cost of one save of the game's own save record ("MainGame"), grown to 50 KB with stacks of
// the content's weapons: encode, one SQLite transaction, the cache update. Reports the median
// and the 99th percentile per save; the encode alone and the database write alone are
// measured apart, to tell which part a tail comes from. A save the scheduler took the core
// from (an involuntary context switch) is machine noise, not our work: `preempted_pct` counts
// them and `p99_calm_us` is the 99th percentile of the others. Under
// `valgrind --tool=callgrind --instr-atstart=no` only the timed calls are counted.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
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

double percentile(std::vector<double>& micros, int pct) {
    if (micros.empty()) return 0;
    std::sort(micros.begin(), micros.end());
    return micros[std::min(micros.size() - 1, micros.size() * pct / 100)];
}

long switches(bool involuntary) {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return involuntary ? usage.ru_nivcsw : usage.ru_nvcsw;
}

// `work` once per iteration, timed alone.
template <class F>
void timed(benchmark::State& state, F&& work) {
    std::vector<double> micros, calm;
    size_t preempted = 0, blocked = 0;
    for (auto _ : state) {
        const long involuntary = switches(true), voluntary = switches(false);
        const auto start = std::chrono::steady_clock::now();
        TIMED_START;
        work();
        TIMED_STOP;
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        micros.push_back(us);
        if (switches(true) != involuntary) ++preempted;
        else calm.push_back(us);
        if (switches(false) != voluntary) ++blocked;
    }
    if (micros.empty()) return;
    state.counters["p99_calm_us"] = percentile(calm, 99);
    state.counters["preempted_pct"] = 100.0 * static_cast<double>(preempted) / static_cast<double>(micros.size());
    state.counters["blocked_pct"] = 100.0 * static_cast<double>(blocked) / static_cast<double>(micros.size());
    state.counters["p99_us"] = percentile(micros, 99);
    state.counters["p50_us"] = percentile(micros, 50);
}

// `resized`: every save changes the text's length near its start (as a counter gaining a
// digit does), so all of the text after it moves; else a counter keeps its length mostly.
void run(benchmark::State& state, engine::SaveStore& store, bool resized = false) {
    GameData record = grownRecord();
    store.save("MainGame", record);
    state.counters["record_bytes"] = static_cast<double>(store.text("MainGame")->size());
    timed(state, [&] {
        if (resized) record.BestWave = record.BestWave == 9 ? 10 : 9;
        else record.BestWave++;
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

// The database write of the record's text alone (one transaction), no encode. One byte of
// the text changes at each write, as a save's counter does: an unchanged text writes nothing.
void BM_SaveRecordTextToFile(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "trovek-bench-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    {
        std::string text = engine::toJsonText(grownRecord());
        auto db = engine::SaveDatabase::open(folder / "trovek.db");
        char& counter = text[text.size() / 2];
        const char first = counter;
        timed(state, [&] {
            counter = counter == first ? static_cast<char>(first ^ 1) : first;
            db->put(engine::SaveDatabase::Table::Saves, "MainGame", text);
        });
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

void BM_SaveRecordResizedToFile(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "trovek-bench-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    {
        auto store = engine::SaveStore::open(folder / "trovek.db");
        run(state, *store, true);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_SaveRecordResizedToFile)->Unit(benchmark::kMicrosecond);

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
