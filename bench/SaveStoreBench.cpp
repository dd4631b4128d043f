// Cost of one save of a 50 KB record: encode, one SQLite transaction, the cache update.
// Reports the median and the 99th percentile per save.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/SaveStore.h"

namespace {

struct StackData {
    virtual ~StackData() = default;
    int levelItem = 1;
    int rank = 0;
    bool isEquip = false;
    static void describe(engine::FieldList<StackData>& f) {
        f.field("levelItem", &StackData::levelItem);
        f.field("rank", &StackData::rank);
        f.field("isEquip", &StackData::isEquip);
    }
};

struct Stack {
    std::string item;
    std::string category;
    int quantity = 0;
    std::unique_ptr<StackData> dataExtend;
    static void describe(engine::FieldList<Stack>& f) {
        f.field("item", &Stack::item);
        f.field("category", &Stack::category);
        f.field("quantity", &Stack::quantity);
        f.field("dataExtend", &Stack::dataExtend);
    }
};

struct Record {
    int BestZone = 12;
    std::vector<Stack> slots;
    std::vector<float> history;
    static void describe(engine::FieldList<Record>& f) {
        f.field("BestZone", &Record::BestZone);
        f.field("slots", &Record::slots);
        f.field("history", &Record::history);
    }
};

Record bigRecord() {
    Record r;
    for (int i = 0; i < 420; ++i) {
        Stack s;
        s.item = "Item_" + std::to_string(i);
        s.category = i % 2 ? "Equipment" : "Currency";
        s.quantity = i * 7;
        s.dataExtend = std::make_unique<StackData>();
        s.dataExtend->rank = i % 5;
        r.slots.push_back(std::move(s));
    }
    for (int i = 0; i < 500; ++i) r.history.push_back(static_cast<float>(i) * 0.25f);
    return r;
}

void run(benchmark::State& state, engine::SaveStore& store) {
    Record record = bigRecord();
    store.save("MainGame", record);
    state.counters["record_bytes"] = static_cast<double>(store.text("MainGame")->size());
    std::vector<double> micros;
    for (auto _ : state) {
        record.BestZone++;
        const auto start = std::chrono::steady_clock::now();
        store.save("MainGame", record);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
}

void BM_Save50KBRecordToFile(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "trovek-bench-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    {
        auto store = engine::SaveStore::open(folder / "trovek.db");
        run(state, *store);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_Save50KBRecordToFile)->Unit(benchmark::kMicrosecond);

void BM_Save50KBRecordInMemory(benchmark::State& state) {
    auto store = engine::SaveStore::inMemory();
    run(state, *store);
}
BENCHMARK(BM_Save50KBRecordInMemory)->Unit(benchmark::kMicrosecond);

void BM_LoadIntFromMemory(benchmark::State& state) {
    auto store = engine::SaveStore::inMemory();
    store->save("LoseCount", 3);
    for (auto _ : state) benchmark::DoNotOptimize(store->load("LoseCount", 0));
}
BENCHMARK(BM_LoadIntFromMemory);

}  // namespace
