/*
 * Tests the save store, mainly against real SQLite files in a temporary folder. The usual path is
 * to save through one store, destroy it, and open the same file again, so that the final checks
 * read what reached the disk and not the first store's memory. Raw text put through the database
 * layer, damaged files and a page limit bring about the failures, and the captured log and the
 * store's status show how each was handled. A second connection reads the tables directly where
 * the stored form matters. The last test concerns the choice of the data folder and works on the
 * process environment instead.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/JsonCodec.h"
#include "engine/scene/World.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveStore.h"

using namespace engine;

namespace store_test {

// The virtual destructor lets a unique_ptr to this base destroy a derived record, and makes the
// type polymorphic, which the dynamic_cast checks below need.
struct IData {
    virtual ~IData() = default;
};

// The concrete record put behind Progress::data. The tests set or look for it through the base
// pointer to see that the dynamic type survives a round trip.
struct StackData : IData {
    int levelItem = 1;
    int rank = 0;
    static void describe(FieldList<StackData>& f) {
        f.base<IData>();
        f.field("levelItem", &StackData::levelItem);
        f.field("rank", &StackData::rank);
    }
};

// The order of the fields in describe is the order in the stored JSON, and one test compares that
// text exactly, so moving a field here changes the expected string there.
struct ShopElement {
    std::string id;
    bool sold = false;
    int price = 0;
    static void describe(FieldList<ShopElement>& f) {
        f.field("id", &ShopElement::id);
        f.field("sold", &ShopElement::sold);
        f.field("price", &ShopElement::price);
    }
    // Compares all three members, which is what lets whole vectors of elements be compared in one
    // EXPECT_EQ.
    bool operator==(const ShopElement&) const = default;
};

// Covers the nested shapes a record can hold: a map, a list of records, an owned polymorphic
// pointer and a date. The unique_ptr makes it move-only, so a default handed to load must be a
// temporary or be moved in.
struct Progress {
    int BestZone = 0;
    std::map<std::string, int> levels;
    std::vector<ShopElement> shop;
    std::unique_ptr<IData> data;
    DateTime lastTime;
    int levelTalent = 1;
    static void describe(FieldList<Progress>& f) {
        f.field("BestZone", &Progress::BestZone);
        f.field("levels", &Progress::levels);
        f.field("shop", &Progress::shop);
        f.field("data", &Progress::data);
        f.field("lastTime", &Progress::lastTime);
        f.field("levelTalent", &Progress::levelTalent);
    }
};

// An older layout of Progress with fewer fields.
struct OldProgress {
    int BestZone = 0;
    static void describe(FieldList<OldProgress>& f) { f.field("BestZone", &OldProgress::BestZone); }
};

}  // namespace store_test

// Ties the type to the name used for it in stored data. A "$type" with an unknown name, such as
// "Nope" in a later test, leaves the default object in place.
ENGINE_KIND_NAMED(store_test::StackData, "StoreTest.StackData");

using namespace store_test;

namespace {

// Owns one fresh directory for its lifetime. A copy would hold the same path, and whichever died
// first would remove the folder under the other, so keep a single owner.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes the unique letters over the six X characters in place, so it needs a
        // writable string that ends in them.
        std::string pattern = (std::filesystem::temp_directory_path() / "trovek-store-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the process.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Reads through a connection of its own, so it sees committed data and nothing held in a store's
// memory. Returns the first column of the first row as text, or an empty string when the query
// fails or finds no row.
std::string sqlValue(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    // The text belongs to the statement, so it is copied into out before this. Finalizing has to
    // come before closing, because SQLite refuses to close a connection that still has statements.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// GoogleTest builds a new fixture for each test, so files and log lines never carry over. Stores
// held in a test body are destroyed before the fixture, and so before their folder is removed.
class SaveStoreTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Nothing in the fixture creates the "saves" directory; opening the store has to do it.
    std::filesystem::path file() const { return folder.path() / "saves" / "trovek.db"; }
    LogCapture log;
};

TEST_F(SaveStoreTest, TypedValuesSurviveReopening) {
    Progress p;
    p.BestZone = 3;
    p.levels = {{"Weapon", 4}};
    p.shop = {ShopElement{"a", true, 10}, ShopElement{"b", false, 20}};
    // Built as StackData first, because rank cannot be reached through the IData pointer once it
    // has been moved into the record.
    auto data = std::make_unique<StackData>();
    data->rank = 2;
    p.data = std::move(data);
    p.lastTime = DateTime(2024, 1, 2, 3, 4, 5);
    {
        auto store = SaveStore::open(file());
        store->save("LoseCount", 7);
        // 0.25 and the 86400.5 below are exact in binary, so the checks can use plain equality
        // with no tolerance.
        store->save("Total", 0.25f);
        store->save("AdditionTime1", 86400.5);
        store->save("FirstGame", false);
        store->save("TutorialKey", std::string("ChestLevel"));
        store->save("FastModeTime", DateTime(2023, 12, 31, 23, 0, 0));
        store->save("DailyShop", p.shop);
        store->save("MainGame", p);
        // Reads are served from memory at once.
        EXPECT_EQ(store->load("LoseCount", 0), 7);
    }
    auto store = SaveStore::open(file());
    EXPECT_EQ(store->load("LoseCount", 0), 7);
    // The type of the default decides the type that is read, hence 0.0f here and 0.0 for the
    // double.
    EXPECT_EQ(store->load("Total", 0.0f), 0.25f);
    EXPECT_EQ(store->load("AdditionTime1", 0.0), 86400.5);
    EXPECT_EQ(store->load("FirstGame", true), false);
    EXPECT_EQ(store->load("TutorialKey", "Equipment"), "ChestLevel");
    EXPECT_EQ(store->load("FastModeTime", DateTime::minValue()), DateTime(2023, 12, 31, 23, 0, 0));
    EXPECT_EQ(store->load("DailyShop", std::vector<ShopElement>{}), p.shop);
    Progress back = store->load("MainGame", Progress{});
    EXPECT_EQ(back.BestZone, 3);
    EXPECT_EQ(back.levels, p.levels);
    EXPECT_EQ(back.shop, p.shop);
    // Stops the test if the pointer is null or of another type, since the next line dereferences
    // it with an unchecked cast.
    ASSERT_NE(dynamic_cast<StackData*>(back.data.get()), nullptr);
    EXPECT_EQ(static_cast<StackData&>(*back.data).rank, 2);
    EXPECT_EQ(back.lastTime, p.lastTime);

    // Absent keys give the default.
    EXPECT_EQ(store->load("CountChestS", 0), 0);
    EXPECT_EQ(store->load("LastTime", DateTime::minValue()), DateTime::minValue());
    EXPECT_EQ(store->load("FirstHunt", 1), 1);
    // Neither a good read nor an absent key may log anything.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SaveStoreTest, TheValueColumnHoldsReadableJson) {
    {
        auto store = SaveStore::open(file());
        store->save("DailyShop", std::vector<ShopElement>{ShopElement{"x", false, 5}});
    }
    // The text is compared as a whole: fields in the order of describe, values at their defaults
    // written out too, and no spaces.
    EXPECT_EQ(sqlValue(file(), "SELECT value FROM saves WHERE key = 'DailyShop'"),
              R"([{"id":"x","sold":false,"price":5}])");
}

TEST_F(SaveStoreTest, FieldsMissingFromAStoredRecordTakeTheirDefaults) {
    {
        auto store = SaveStore::open(file());
        store->save("MainGame", OldProgress{5});
    }
    auto store = SaveStore::open(file());
    Progress fallback;
    // The stored text has just BestZone, so 5 replaces this 99, while levelTalent keeps the
    // fallback's 1 and data its null.
    fallback.BestZone = 99;
    Progress back = store->load("MainGame", std::move(fallback));
    EXPECT_EQ(back.BestZone, 5);
    EXPECT_EQ(back.levelTalent, 1);
    EXPECT_EQ(back.data, nullptr);
}

TEST_F(SaveStoreTest, AValueReadAsAnotherTypeStaysAndOnlyTextThatIsNotJsonGoesAside) {
    {
        // Goes below the store to plant raw text. SaveStore encodes what it is given, so it could
        // not be used to write something that is not JSON.
        auto db = SaveDatabase::open(file());
        db->put(SaveDatabase::Table::Saves, "Broken", "{not json");
        db->put(SaveDatabase::Table::Saves, "LoseCount", "\"three\"");
    }
    auto store = SaveStore::open(file());
    EXPECT_EQ(store->load("LoseCount", 1), 1);
    EXPECT_EQ(store->load("LoseCount", 1), 1);  // logged and copied once
    // The stored text is a valid JSON string, so asking for a string still works after the failed
    // reads as an integer.
    EXPECT_EQ(store->load("LoseCount", std::string()), "three");
    EXPECT_EQ(store->load("Broken", 2), 2);
    // One error for LoseCount and one for Broken; the repeated integer read adds none.
    EXPECT_EQ(log.count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.containsSubstring("\"LoseCount\" does not read as asked"));

    auto aside = store->setAside();
    ASSERT_EQ(aside.size(), 2u);
    // The entries stand in the order of the failed reads, LoseCount first, although Broken was
    // stored first.
    EXPECT_EQ(aside[0].key, "LoseCount");
    EXPECT_EQ(aside[0].value, "\"three\"");
    // The lone slash is the path of the value itself; a fault deeper in a record gives a longer
    // path, such as /shop/1/price.
    EXPECT_NE(aside[0].reason.find("save:LoseCount: /: expected an integer"), std::string::npos) << aside[0].reason;
    EXPECT_EQ(aside[1].value, "{not json");

    // The value read as another type is still stored; the one that is not JSON is gone.
    EXPECT_TRUE(store->has("LoseCount"));
    EXPECT_FALSE(store->has("Broken"));
    // Closes the first store before the same file is opened again as a new run.
    store.reset();
    auto again = SaveStore::open(file());
    EXPECT_EQ(again->load("LoseCount", 0), 0);
    EXPECT_EQ(again->setAside().size(), 2u);  // not copied a second time by another run
    // A new save replaces the value that could not be read as an integer, and integer reads work
    // from then on.
    again->save("LoseCount", 4);
    EXPECT_EQ(again->load("LoseCount", 0), 4);
}

// A file that is no sound database, made three ways.
struct Damage {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*apply)(const std::filesystem::path& file);
};

// Opening for both input and output keeps the existing content; output alone would truncate the
// file. Bytes outside the written range stay as they were.
void overwrite(const std::filesystem::path& file, std::streamoff at, const std::string& bytes) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(SaveStoreTest, ADamagedFileIsMovedAsideAndAFreshOneStarted) {
    // Three different kinds of damage. The text file has no SQLite header. The overwrite spoils
    // bytes 4096 to 12287 and leaves the header at the start intact. The truncation cuts to half
    // the size plus 100 bytes, which ends inside a page.
    const Damage damages[] = {
        {"a text file", [](const std::filesystem::path& f) {
             std::ofstream(f, std::ios::trunc) << "these are not the saves you are looking for\n";
         }},
        {"overwritten pages", [](const std::filesystem::path& f) { overwrite(f, 4096, std::string(8192, '\x5a')); }},
        {"truncated", [](const std::filesystem::path& f) {
             std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2 + 100);
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        std::error_code ec;
        // Clears the database and the file set aside by the round before, so each kind of damage
        // starts from an empty folder.
        std::filesystem::remove_all(file().parent_path(), ec);
        {
            auto store = SaveStore::open(file());
            // 40 values of 600 characters are 24000 bytes, enough for the file to reach past the
            // 12288 bytes that the overwrite touches.
            for (int i = 0; i < 40; ++i) store->save("Key" + std::to_string(i), std::string(600, char('a' + i % 26)));
        }
        d.apply(file());
        std::ifstream in(file(), std::ios::binary);
        // Taken before reopening, since that moves the file away. The extra parentheses keep the
        // line from being parsed as a function declaration.
        const std::string damaged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        log.clear();

        auto store = SaveStore::open(file());
        const auto status = store->status();
        EXPECT_EQ(status.health, StoreHealth::Recovered);
        EXPECT_FALSE(status.problem.empty());
        EXPECT_EQ(log.count(LogLevel::Warning), 1u);
        ASSERT_TRUE(std::filesystem::exists(status.movedAside));
        // Looks for the fixed part of the name alone, as the ending varies.
        EXPECT_NE(status.movedAside.filename().string().find("trovek.db.damaged-"), std::string::npos);
        std::ifstream kept(status.movedAside, std::ios::binary);
        // The damaged file must be kept byte for byte, with no attempt to repair it in place.
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), damaged);
        EXPECT_FALSE(store->has("Key1"));
        EXPECT_TRUE(store->save("Key1", 1));
        store.reset();
        EXPECT_EQ(SaveStore::open(file())->load("Key1", 0), 1);
    }
}

TEST_F(SaveStoreTest, WithNoDatabaseToBeMadeTheRunKeepsItsSavesInMemoryAndTriesAgain) {
    // A file where the data folder should be: no database can be made under it.
    const auto blocked = folder.path() / "data";
    // The temporary stream closes at the end of the statement, so the file is in place before the
    // store is opened.
    std::ofstream(blocked) << "x";
    const auto target = blocked / "trovek.db";
    auto store = SaveStore::open(target);
    EXPECT_EQ(store->status().health, StoreHealth::MemoryOnly);
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    // False means that the value is not on disk; it is still held in memory, as the load below
    // shows.
    EXPECT_FALSE(store->save("Coins", 5));
    EXPECT_FALSE(store->batch().save("Grant", 1).commit());  // a batch needs the file
    EXPECT_FALSE(store->has("Grant"));
    store->preferences().setInt("Volume", 3);
    EXPECT_EQ(store->load("Coins", 0), 5);
    // Coins alone is listed: the refused batch left nothing behind, and the preference is not
    // counted among the saves.
    EXPECT_EQ(store->status().unsaved, std::vector<std::string>{"Coins"});

    std::filesystem::remove(blocked);
    // With the obstacle gone, this save makes the store try the database again. It writes Gems
    // together with what was waiting, so Coins and the Volume preference are found after
    // reopening.
    EXPECT_TRUE(store->save("Gems", 2));
    EXPECT_EQ(store->status().health, StoreHealth::Healthy);
    EXPECT_TRUE(store->status().unsaved.empty());
    store.reset();
    auto back = SaveStore::open(target);
    EXPECT_EQ(back->load("Coins", 0), 5);
    EXPECT_EQ(back->load("Gems", 0), 2);
    EXPECT_EQ(back->preferences().getInt("Volume", 0), 3);
}

TEST_F(SaveStoreTest, ARefusedSaveIsReportedReadBackAndWrittenAtTheNextSave) {
    auto store = SaveStore::open(file());
    store->save("Coins", 1);
    store->database().limitPages(1);  // the disk is full
    EXPECT_FALSE(store->save("MainGame", std::string(100000, 'm')));
    // A refused removal is remembered like a refused save: the key reads as gone from here on,
    // though the file has not been changed yet.
    EXPECT_FALSE(store->remove("Coins"));
    EXPECT_TRUE(log.containsSubstring("\"MainGame\" was not written"));
    EXPECT_EQ(store->load("MainGame", std::string()).size(), 100000u);
    EXPECT_FALSE(store->has("Coins"));
    auto unsaved = store->status().unsaved;
    EXPECT_EQ(unsaved, (std::vector<std::string>{"MainGame", "Coins"}));
    // A refused write leaves the database itself usable, so it shows up in unsaved and not in the
    // health.
    EXPECT_EQ(store->status().health, StoreHealth::Healthy);

    // Zero lifts the limit.
    store->database().limitPages(0);
    EXPECT_TRUE(store->save("Gems", 2));
    EXPECT_TRUE(store->status().unsaved.empty());
    store.reset();
    auto back = SaveStore::open(file());
    EXPECT_EQ(back->load("MainGame", std::string()).size(), 100000u);
    // Shows that the waiting removal reached the file as well, not just the waiting value.
    EXPECT_FALSE(back->has("Coins"));
    EXPECT_EQ(back->load("Gems", 0), 2);
}

TEST_F(SaveStoreTest, ARecordLoadsFieldByFieldAndOneBadFieldResetsNothingElse) {
    {
        auto db = SaveDatabase::open(file());
        // Holds six faults: Armor is text, one price is text, 7 is no shop record, "Nope" is no
        // known type, the date does not parse, and 1e20 does not fit an int. Each must cost no
        // more than its own entry.
        db->put(SaveDatabase::Table::Saves, "MainGame",
                R"({"BestZone": 3, "levels": {"Weapon": 4, "Armor": "x"},
                    "shop": [{"id": "a", "price": 10}, {"id": "b", "price": "free"}, 7],
                    "data": {"$type": "Nope", "rank": 2}, "lastTime": "not a date", "levelTalent": 1e20})");
        db->put(SaveDatabase::Table::Saves, "Old", R"({"BestZone": 5})");
    }
    // The starting record gives the defaults.
    auto starting = [] {
        // Built afresh for each load, because the record is move-only and a load uses up the one
        // it is given.
        Progress p;
        p.BestZone = 1;
        p.levelTalent = 7;
        p.data = std::make_unique<StackData>();
        return p;
    };
    // The second pass reopens the file as a new run: the six errors are logged again, but the text
    // already set aside is not copied twice.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        log.clear();
        auto store = SaveStore::open(file());
        Progress p = store->load("MainGame", starting());
        EXPECT_EQ(p.BestZone, 3);
        EXPECT_EQ(p.levels, (std::map<std::string, int>{{"Weapon", 4}}));
        // The element that is no record is dropped, while "b" stays with its price at the member
        // default 0. The absent "sold" becomes false and is not an error.
        EXPECT_EQ(p.shop, (std::vector<ShopElement>{ShopElement{"a", false, 10}, ShopElement{"b", false, 0}}));
        EXPECT_NE(dynamic_cast<StackData*>(p.data.get()), nullptr);  // the default data
        EXPECT_EQ(p.lastTime, DateTime());
        // 7 comes from the starting record; the member initializer would have given 1.
        EXPECT_EQ(p.levelTalent, 7);
        EXPECT_EQ(log.count(LogLevel::Error), 6u);
        EXPECT_TRUE(log.containsSubstring("in \"MainGame\", save:MainGame: /shop/1/price"));
        store->load("MainGame", starting());
        EXPECT_EQ(log.count(LogLevel::Error), 6u);  // once a run
        // The original text is kept aside once, and stays stored.
        auto aside = store->setAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(aside[0].value.find("not a date"), std::string::npos);
        EXPECT_TRUE(store->has("MainGame"));

        // An older record without most fields: each takes the starting record's value.
        Progress old = store->load("Old", starting());
        EXPECT_EQ(old.BestZone, 5);
        EXPECT_EQ(old.levelTalent, 7);
    }
}

TEST_F(SaveStoreTest, ABatchStoresAllItsKeysInOneCommit) {
    {
        auto store = SaveStore::open(file());
        store->save("Gone", 1);
        auto batch = store->batch();
        // Operations apply in the order they were staged, so the later CountChestS wins and 3 is
        // stored. The size below is 4 because it counts operations, not the three distinct keys.
        batch.save("MainGame", OldProgress{4}).save("CountChestS", 2).remove("Gone").save("CountChestS", 3);
        // Staged values are not visible before the commit.
        EXPECT_EQ(store->load("CountChestS", 0), 0);
        EXPECT_EQ(batch.size(), 4u);
        EXPECT_TRUE(batch.commit());
        EXPECT_TRUE(batch.empty());
        EXPECT_EQ(store->load("CountChestS", 0), 3);
        EXPECT_FALSE(store->has("Gone"));
        EXPECT_TRUE(store->batch().commit());  // an empty batch is a success that writes nothing
    }
    auto store = SaveStore::open(file());
    EXPECT_EQ(store->load("MainGame", OldProgress{}).BestZone, 4);
    EXPECT_EQ(store->load("CountChestS", 0), 3);
    EXPECT_FALSE(store->has("Gone"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SaveStoreTest, ABatchTheDatabaseRefusesChangesNothing) {
    // A full disk in the middle of the batch: the first key fits, the second does not.
    for (const bool onDisk : {true, false}) {
        SCOPED_TRACE(onDisk ? "file" : "in memory");
        auto store = onDisk ? SaveStore::open(file()) : SaveStore::inMemory();
        store->save("Coins", 10);
        store->save("Grant", std::string("none"));
        store->database().limitPages(1);
        auto batch = store->batch();
        // Coins is staged ahead of the value that cannot fit, so the failure comes after a change
        // that would have worked. The 10 read below shows that neither the 5 nor the removal took
        // effect.
        batch.save("Coins", 5).save("Grant", std::string(200000, 'x')).remove("Coins");
        EXPECT_FALSE(batch.commit());
        EXPECT_TRUE(log.containsSubstring("none of it is stored"));
        EXPECT_EQ(store->load("Coins", 0), 10);
        EXPECT_EQ(store->load("Grant", ""), "none");
        store->database().limitPages(0);
        EXPECT_TRUE(store->batch().save("Coins", 5).commit());
        if (onDisk) {
            // Resets first, since a plain assignment would open the file again while the old store
            // still had it open.
            store.reset();
            store = SaveStore::open(file());
            EXPECT_EQ(store->load("Coins", 0), 5);
            EXPECT_EQ(store->load("Grant", ""), "none");
        }
    }
}

TEST_F(SaveStoreTest, PreferencesLiveInTheirOwnTable) {
    {
        auto store = SaveStore::open(file());
        PreferenceStore& prefs = store->preferences();
        EXPECT_EQ(prefs.getInt("ads_interval", 20), 20);
        EXPECT_EQ(prefs.getFloat("taichi_threshold", 0.01f), 0.01f);
        EXPECT_EQ(prefs.getString("game_version", "1.0"), "1.0");
        prefs.setInt("IsRated", 1);
        prefs.setFloat("Total_Revenue", 0.125f);
        prefs.setString("ID_Network_Bidding", "a|b");
        // The same key as a preference above but with another value, so a shared table would show
        // up as a wrong number after reopening.
        store->save("IsRated", 5);  // the save store has its own keys
    }
    auto store = SaveStore::open(file());
    PreferenceStore& prefs = store->preferences();
    EXPECT_EQ(prefs.getInt("IsRated", 0), 1);
    EXPECT_EQ(prefs.getFloat("Total_Revenue", 0), 0.125f);
    EXPECT_EQ(prefs.getString("ID_Network_Bidding"), "a|b");
    // Types are not converted: a float read of an int preference gives the default, -1, and not 1.
    EXPECT_EQ(prefs.getFloat("IsRated", -1), -1);  // written as an int
    EXPECT_EQ(store->load("IsRated", 0), 5);
    prefs.deleteKey("IsRated");
    EXPECT_FALSE(prefs.hasKey("IsRated"));
    // The type has a column of its own and the value is stored as JSON, which is why the quotes
    // are part of the expected text.
    EXPECT_EQ(sqlValue(file(), "SELECT type || '=' || value FROM preferences WHERE key = 'ID_Network_Bidding'"),
              "string=\"a|b\"");
}

TEST_F(SaveStoreTest, TheCurrentStoreCanBeAnInMemoryOne) {
    SaveStore::setCurrent(SaveStore::inMemory());
    SaveStore::current().save("k", 1);
    PreferenceStore::current().setInt("p", 2);
    EXPECT_EQ(SaveStore::current().load("k", 0), 1);
    EXPECT_TRUE(SaveStore::current().file().empty());
    // The current preferences belong to the current store, so replacing the store drops both k and
    // p.
    SaveStore::setCurrent(SaveStore::inMemory());
    EXPECT_EQ(SaveStore::current().load("k", 0), 0);
    EXPECT_EQ(PreferenceStore::current().getInt("p", 0), 0);
    // The current store is global state; clearing it keeps this one from reaching later tests.
    SaveStore::setCurrent(nullptr);
}

// A save only appends to the journal (already durable: another reader sees it); the copy
// into the file waits for the game to pause.
TEST_F(SaveStoreTest, SavesOnlyAppendToTheJournalAndAPauseCopiesItIntoTheFile) {
    // Made current because the pause below is given to the world, which is not handed a store.
    SaveStore::setCurrent(SaveStore::open(file()));
    SaveStore& store = SaveStore::current();
    for (int i = 0; i < 1200; ++i) ASSERT_TRUE(store.save("LoseCount", i));
    // Each save appends at least one page. SQLite by default copies its write-ahead log back at
    // 1000 pages, so a higher count shows that this did not happen here.
    EXPECT_GT(store.database().journalPages(), 1000);
    EXPECT_EQ(sqlValue(file(), "SELECT value FROM saves WHERE key = 'LoseCount'"), "1199");
    World::current().pause(true);
    EXPECT_EQ(store.database().journalPages(), 0);
    ASSERT_TRUE(store.save("LoseCount", 5));
    EXPECT_LT(store.database().journalPages(), 10);  // the journal started over
    World::shutdown();
    // Ends the store, after which the reference above must not be used, and leaves the file closed
    // for the last check.
    SaveStore::setCurrent(nullptr);
    EXPECT_EQ(SaveStore::open(file())->load("LoseCount", 0), 5);
}

// A value saved again at the same length is rewritten in place: only the pages whose bytes
// changed go to the journal; at another length, only the pages it takes. Removals and new
// keys still read back right.
TEST_F(SaveStoreTest, ASaveOfTheSameLengthJournalsOnlyThePagesItChanges) {
    {
        auto store = SaveStore::open(file());
        std::string text(100000, 'a');
        ASSERT_TRUE(store->save("MainGame", text));
        const int before = store->database().journalPages();
        // One changed byte touches one page, or two with some bookkeeping, whereas the whole value
        // takes about 25.
        text[50000] = 'b';
        ASSERT_TRUE(store->save("MainGame", text));
        EXPECT_LE(store->database().journalPages() - before, 2) << "the whole value was written again";
        // SQL counts characters from 1 and the stored text begins with a quote, so position 50001
        // is text[49999], an 'a', and 50002 is the changed text[50000].
        EXPECT_EQ(sqlValue(file(), "SELECT substr(value, 50001, 2) FROM saves WHERE key = 'MainGame'"), "ab");
        // A longer value takes new pages (25 of them) and gives the old ones up unwritten.
        const int resized = store->database().journalPages();
        ASSERT_TRUE(store->save("MainGame", text + "c"));
        EXPECT_LE(store->database().journalPages() - resized, 30) << "the pages given up were journaled too";

        struct Step {
            const char* key;
            std::optional<std::string> value;  // nullopt removes
        };
        // Takes MainGame through a longer and a much shorter value, then Coins through removing an
        // absent key, adding, removing and adding again. Removing the absent key must succeed too.
        const Step steps[] = {{"MainGame", std::string(120000, 'c')}, {"MainGame", std::string(10, 'd')},
                              {"Coins", std::nullopt},                {"Coins", "7"},
                              {"Coins", std::nullopt},                {"Coins", "8"}};
        for (const auto& step : steps) {
            if (step.value) ASSERT_TRUE(store->save(step.key, *step.value));
            else ASSERT_TRUE(store->remove(step.key));
        }
        // A preference changing its type keeps one row, with the new type.
        store->preferences().setInt("Volume", 3);
        store->preferences().setString("Volume", "loud");
    }
    auto store = SaveStore::open(file());
    EXPECT_EQ(store->load("MainGame", std::string()), std::string(10, 'd'));
    EXPECT_EQ(store->load("Coins", std::string()), "8");
    EXPECT_EQ(store->preferences().getString("Volume"), "loud");
    // Joins the row count and the type in one string: a second row left from the integer would
    // make the count 2.
    EXPECT_EQ(sqlValue(file(), "SELECT count(*) || type FROM preferences WHERE key = 'Volume'"), "1string");
    // Just MainGame and Coins remain; the preference is in the other table.
    EXPECT_EQ(sqlValue(file(), "SELECT count(*) FROM saves"), "2");
}

// A run that never pauses has its journal copied into the file past the cap, on a thread of
// its own: the saves made meanwhile all land, and a pause waits for that copy, then copies
// the rest and starts the journal over.
TEST_F(SaveStoreTest, AJournalPastItsCapIsCopiedWhileSavesGoOn) {
    // 25 pages a save (its length changes, so it is written afresh): past the cap twice.
    auto snapshot = [](int i) { return std::string(100000 + i % 2, static_cast<char>('a' + i % 26)); };
    // At about 25 pages a save, this many saves write about twice the cap. Even rounds save 100000
    // characters and odd ones 100001, so no value has the length of the one before and none is
    // rewritten in place.
    const int saves = 2 * SaveDatabase::JournalCap / 25;
    {
        auto store = SaveStore::open(file());
        for (int i = 0; i < saves; ++i) ASSERT_TRUE(store->save("Snapshot", snapshot(i)));
        EXPECT_LE(store->database().journalPages(), 4 * SaveDatabase::JournalCap + 30);
        // Called directly instead of through a pause. The copy must be complete on return, as the
        // next line expects an empty journal.
        store->checkpoint();
        EXPECT_EQ(store->database().journalPages(), 0);
        ASSERT_TRUE(store->save("LoseCount", 2));
        EXPECT_LT(store->database().journalPages(), 10) << "the journal did not start over";
    }
    auto store = SaveStore::open(file());
    EXPECT_EQ(store->load("LoseCount", 0), 2);
    EXPECT_EQ(store->load("Snapshot", std::string()), snapshot(saves - 1));
}

TEST(DataDirectory, FollowsTheOptionThenTheEnvironment) {
    // Copies the text, because a later setenv can invalidate the pointer from getenv. An unset
    // variable gives nullopt, which keeps it apart from one set to an empty string.
    auto keep = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v) setenv(name, v->c_str(), 1);
        else unsetenv(name);
    };
    // Read before any change, since the environment is shared by the whole process.
    const auto dataDir = keep("TROVEK_DATA_DIR"), xdg = keep("XDG_DATA_HOME"), home = keep("HOME");

    unsetenv("TROVEK_DATA_DIR");
    unsetenv("XDG_DATA_HOME");
    // The sources are added from the weakest to the strongest without removing the earlier ones,
    // so each new result shows that the later source wins.
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(DataDirectory::path(), "/home/player/.local/share/trovek");
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(DataDirectory::path(), "/data/trovek");
    setenv("TROVEK_DATA_DIR", "/saves", 1);
    // This folder is used as it stands, while the two sources before it get "trovek" appended.
    EXPECT_EQ(DataDirectory::databaseFile(), "/saves/trovek.db");
    DataDirectory::set("/chosen");
    EXPECT_EQ(DataDirectory::path(), "/chosen");
    // Withdrawing the option makes the environment count again, so the chosen path must not have
    // been kept.
    DataDirectory::set(std::nullopt);
    EXPECT_EQ(DataDirectory::path(), "/saves");

    // The checks above are EXPECT, not ASSERT, so a failed one does not leave the test before the
    // variables are put back.
    restore("TROVEK_DATA_DIR", dataDir);
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

}  // namespace
