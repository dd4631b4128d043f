// Mutated content and save texts (flipped bytes, truncation, swapped value types, deep
// nesting) through the decoders: each either reads or fails with a DataError that names the
// file and where in it the text is wrong; nothing else escapes, nothing crashes or hangs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/JsonCodec.h"
#include "engine/storage/SaveStore.h"

using namespace engine;

namespace fuzz_test {

enum class Rarity { Common = 0, Rare = 1, Epic = 2 };

struct IPayload {
    virtual ~IPayload() = default;
};

struct Gem : IPayload {
    int level = 1;
    Rarity rarity = Rarity::Common;
    std::vector<float> stats;
    static void describe(FieldList<Gem>& f) {
        f.base<IPayload>();
        f.field("level", &Gem::level);
        f.field("rarity", &Gem::rarity);
        f.field("stats", &Gem::stats);
    }
};

struct Stack {
    std::string item;
    long long quantity = 0;
    std::unique_ptr<IPayload> data;
    static void describe(FieldList<Stack>& f) {
        f.field("item", &Stack::item);
        f.field("quantity", &Stack::quantity);
        f.field("data", &Stack::data);
    }
};

struct Record {
    int BestZone = 1;
    double offset = 0;
    float exp = 0;
    std::vector<Stack> stacks;
    std::map<std::string, std::vector<int>> levels;
    std::map<int, bool> claimed;
    DateTime last;
    std::vector<Rarity> seen;
    static void describe(FieldList<Record>& f) {
        f.field("BestZone", &Record::BestZone);
        f.field("offset", &Record::offset);
        f.field("exp", &Record::exp);
        f.field("stacks", &Record::stacks);
        f.field("levels", &Record::levels);
        f.field("claimed", &Record::claimed);
        f.field("last", &Record::last);
        f.field("seen", &Record::seen);
    }
};

}  // namespace fuzz_test

ENGINE_ENUM_NAMES(fuzz_test::Rarity, Common, Rare, Epic);
ENGINE_KIND_NAMED(fuzz_test::Gem, "FuzzTest.Gem");

using namespace fuzz_test;

namespace {

std::string seedText() {
    Record r;
    r.BestZone = 4;
    r.offset = 86400.25;
    r.exp = 0.1f;
    for (int i = 0; i < 3; ++i) {
        Stack s;
        s.item = "item" + std::to_string(i);
        s.quantity = 10 * i;
        auto gem = std::make_unique<Gem>();
        gem->level = i + 1;
        gem->rarity = static_cast<Rarity>(i);
        gem->stats = {0.5f, 1.5f};
        s.data = std::move(gem);
        r.stacks.push_back(std::move(s));
    }
    r.levels = {{"Weapon", {1, 2, 3}}, {"Armor", {4}}};
    r.claimed = {{1, true}, {2, false}};
    r.last = DateTime(2024, 3, 9, 10, 15, 0);
    r.seen = {Rarity::Rare, Rarity::Epic};
    return toJsonText(r, true);
}

// Values of other types to put in place of one in the text.
const char* const swaps[] = {"\"text\"", "-1", "1e400", "9223372036854775808", "18446744073709551616", "[]",
                             "{}",       "null", "true", "2.5",  "\"2024-99-99T00:00:00\"", "{\"$type\": \"Nope\"}", "7"};

std::string mutate(std::string text) {
    const int kind = Random::range(0, 5);
    const int n = static_cast<int>(text.size());
    switch (kind) {
        case 0: {  // flip a few bytes
            for (int i = Random::range(1, 4); i > 0; --i)
                text[static_cast<size_t>(Random::range(0, n))] ^= static_cast<char>(1 << Random::range(0, 8));
            return text;
        }
        case 1:  // truncate
            return text.substr(0, static_cast<size_t>(Random::range(0, n)));
        case 2: {  // swap the value after a colon or inside a list for one of another type
            size_t at = text.find(':', static_cast<size_t>(Random::range(0, n)));
            if (at == std::string::npos) at = text.find(':');
            size_t end = text.find_first_of(",}\n", at + 1);
            if (end == std::string::npos) end = text.size();
            const char* with = swaps[Random::range(0, static_cast<int>(std::size(swaps)))];
            return text.substr(0, at + 1) + " " + with + text.substr(end);
        }
        case 3: {  // wrap a value in deep nesting
            const size_t at = text.find(':', static_cast<size_t>(Random::range(0, n)));
            if (at == std::string::npos) return text;
            const int depth = Random::range(1, 2) == 1 && Random::range(0, 2) ? 500 : Random::range(1, 300);
            return text.substr(0, at + 1) + std::string(static_cast<size_t>(depth), '[') + "1" +
                   std::string(static_cast<size_t>(depth), ']') + text.substr(text.find_first_of(",}\n", at + 1));
        }
        default: {  // duplicate a line (often a key given twice)
            size_t a = text.find('\n', static_cast<size_t>(Random::range(0, n)));
            if (a == std::string::npos) return text;
            size_t b = text.find('\n', a + 1);
            if (b == std::string::npos) return text;
            return text.substr(0, b) + text.substr(a, b - a) + text.substr(b);
        }
    }
}

// The message names the file and a place: a path inside the value or a line in the text.
void expectPlaced(const DataError& e, const std::string& file, const std::string& input) {
    const std::string what = e.what();
    EXPECT_NE(what.find(file), std::string::npos) << what;
    EXPECT_TRUE(!e.path().empty() || what.find("line ") != std::string::npos) << what << "\n" << input;
}

TEST(DecoderFuzz, MutatedTextsReadOrFailWithThePlace) {
    Random::seed(20261219);
    LogCapture log;
    const std::string seed = seedText();
    int failures = 0, salvaged = 0;
    std::string pattern = (std::filesystem::temp_directory_path() / "trovek-fuzz-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    const auto file = folder / "trovek.db";
    for (int round = 0; round < 3000; ++round) {
        const std::string input = mutate(round % 7 == 0 ? mutate(seed) : seed);
        // As content: strict.
        try {
            Record r;
            fromJsonText(input, r, "content/fuzz.json");
        } catch (const DataError& e) {
            ++failures;
            expectPlaced(e, "content/fuzz.json", input);
        }
        // As a save: field by field.
        try {
            Json json = parseJson(input, "save:MainGame");
            Record r;
            DecodeContext context("save:MainGame");
            context.salvage = true;
            fromJson(json, r, context);
            salvaged += !context.problems.empty();
            for (const auto& p : context.problems) expectPlaced(p, "save:MainGame", input);
        } catch (const DataError& e) {
            expectPlaced(e, "save:MainGame", input);
        }
        // And through the store, as stored by an earlier run: it never throws.
        if (round % 10 == 0) {
            SaveDatabase::open(file)->put(SaveDatabase::Table::Saves, "MainGame", input);
            auto store = SaveStore::open(file);
            EXPECT_NO_THROW(store->load("MainGame", Record{}));
            EXPECT_TRUE(store->has("MainGame") || !store->setAside().empty());
        }
        if (HasFailure()) break;
    }
    // The mutations reach both the strict refusals and the salvaging paths.
    EXPECT_GT(failures, 1000);
    EXPECT_GT(salvaged, 200);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

}  // namespace
