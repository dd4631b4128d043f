// Cost of loading a content folder: the game's own, and a generated one of 1000 assets in
// 200 files with references between them.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/data/Fields.h"

namespace bench_content {

class Item : public engine::Asset {
public:
    std::string ID;
    int price = 0;
    std::vector<float> curve;
    // Written in the JSON as the other item's ID. The link may cross files: Item4 in items_0.json
    // names Item5 in items_1.json.
    engine::Ref<Item> next;
    std::string id() const override { return ID; }
    static void describe(engine::FieldList<Item>& f) {
        f.field("ID", &Item::ID);
        f.field("price", &Item::price);
        f.field("curve", &Item::curve);
        f.field("next", &Item::next);
    }
};

}  // namespace bench_content

// This name must equal the "$type" text the generator writes below, and the keys in describe must
// equal its JSON keys.
ENGINE_KIND_NAMED(bench_content::Item, "Bench.Item");

namespace {

void BM_LoadGameContentFolder(benchmark::State& state) {
    const std::filesystem::path folder = TROVEK_CONTENT_DIR;
    for (auto _ : state) {
        // Each pass starts from a fresh world. The timer is not paused here, so the reset counts
        // in the result.
        engine::World::reset();
        engine::AssetDatabase::current().loadFolder(folder);
    }
    engine::World::shutdown();
}
BENCHMARK(BM_LoadGameContentFolder)->Unit(benchmark::kMillisecond);

void BM_LoadGeneratedContentFolder(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "trovek-content-XXXXXX").string();
    // mkdtemp writes the chosen name over the trailing X's, hence the mutable string.
    const std::filesystem::path folder = mkdtemp(pattern.data());
    for (int f = 0; f < 200; ++f) {
        std::ofstream out(folder / ("items_" + std::to_string(f) + ".json"));
        out << "[";
        for (int i = 0; i < 5; ++i) {
            // Numbers run on across files, from 0 to 199 * 5 + 4 = 999. Each item points to the
            // following one, and Item999 ends the chain with null.
            const int n = f * 5 + i;
            out << (i ? "," : "") << R"({"$type": "Bench.Item", "ID": "Item)" << n << R"(", "price": )" << n
                << R"(, "curve": [0, 0.5, 1, 1.5], "next": )" << (n + 1 < 1000 ? "\"Item" + std::to_string(n + 1) + "\"" : "null")
                << "}";
        }
        out << "]";
    }
    for (auto _ : state) {
        engine::World::reset();
        engine::AssetDatabase::current().loadFolder(folder);
        benchmark::DoNotOptimize(engine::AssetDatabase::current().count());
    }
    engine::World::shutdown();
    state.counters["assets"] = 1000;
    std::error_code ec;
    // The error_code overload reports a failed removal through ec, not by throwing.
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_LoadGeneratedContentFolder)->Unit(benchmark::kMillisecond);

}  // namespace
