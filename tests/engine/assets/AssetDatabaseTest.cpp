/*
 * Runs the asset database against small JSON folders and strings: reading, linking by id, hooks,
 * error messages, labels and asynchronous handles. Three small asset kinds are the subjects, and
 * one of them appends its hook calls to a shared journal that tests compare with the expected
 * order. The fixture gives each test its own temporary folder and clears the journal and the
 * instance pointer, since both are globals that outlive a test. A typical folder test writes
 * files, loads them, then looks the assets up in the current database.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/data/DataError.h"
#include "engine/data/Fields.h"
#include "support/WorldTest.h"

using namespace engine;

namespace asset_test {

std::vector<std::string> journal;

// Records itself as the instance when its data is loaded, like a configuration singleton.
class Config : public Asset {
public:
    // Does not own the asset. Each onAfterLoad overwrites it, so the last asset loaded wins.
    static Config* instance;
    int version = 0;
    // Typed on the base class, so one list can mix kinds, as Main does with a Weapon and an Item.
    std::vector<Ref<Asset>> holds;
    void onAfterLoad() override {
        instance = this;
        journal.push_back("afterLoad:" + name());
    }
    void onEnable() override { journal.push_back("enable:" + name()); }
    void onDisable() override { journal.push_back("disable:" + name()); }
    static void describe(FieldList<Config>& f) {
        f.field("version", &Config::version);
        f.field("holds", &Config::holds);
    }
};
Config* Config::instance = nullptr;

// A data asset whose lookup key is its own ID field.
class Item : public Asset {
public:
    std::string ID;
    int price = 0;
    Ref<Item> upgrade;
    // References in content are matched against this value, and it also serves as the name when a
    // listed asset has no "$name".
    std::string id() const override { return ID; }
    static void describe(FieldList<Item>& f) {
        f.field("ID", &Item::ID);
        f.field("price", &Item::price);
        f.field("upgrade", &Item::upgrade);
    }
};

// Has no describe of its own: the ID, price and upgrade of a Weapon in content are set through the
// fields Item lists.
class Weapon : public Item {};

}  // namespace asset_test

// The string is the spelling that "$type" must use in content, independent of the C++ name.
ENGINE_KIND_NAMED(asset_test::Config, "AssetTest.Config");
ENGINE_KIND_NAMED(asset_test::Item, "AssetTest.Item");
ENGINE_KIND_NAMED(asset_test::Weapon, "AssetTest.Weapon");

using namespace asset_test;

namespace {

class AssetDatabaseTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        journal.clear();
        Config::instance = nullptr;
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer and not a
        // string literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "trovek-assets-XXXXXX").string();
        root = mkdtemp(pattern.data());
        // The database reports files starting from the loaded folder's own name, so this must stay
        // "content" for the expected paths such as content/x.json to match.
        folder = root / "content";
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        WorldTest::TearDown();
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::filesystem::remove_all(root, ec);
    }
    void write(const std::string& relative, const std::string& text) {
        auto path = folder / relative;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a load can read it. Writing the same path again replaces the old text.
        std::ofstream(path) << text;
    }
    // Turns the expected exception into its text. "no error" contains none of the expected
    // messages, so a load that wrongly succeeds fails the caller's search. Exceptions of other
    // types pass through to the test runner.
    std::string loadError() {
        try {
            AssetDatabase::current().loadFolder(folder);
        } catch (const DataError& e) {
            return e.what();
        }
        return "no error";
    }
    AssetDatabase& db() { return AssetDatabase::current(); }

    std::filesystem::path root, folder;
};

TEST_F(AssetDatabaseTest, LoadsAFolderResolvingReferencesAcrossFiles) {
    // Sword names GreatSword, which comes later in the same array, so a reference cannot be
    // resolved at the moment it is read.
    write("items/weapons.json", R"([
        {"$type": "AssetTest.Weapon", "ID": "Sword", "price": 10, "upgrade": "GreatSword"},
        {"$type": "AssetTest.Weapon", "ID": "GreatSword", "price": 30}
    ])");
    write("items/coin.json", R"({"$type": "AssetTest.Item", "ID": "Coin", "$labels": ["Game"]})");
    write("config/Main.json", R"({"$type": "AssetTest.Config", "version": 2, "holds": ["Sword", "Coin"]})");
    write("notes.txt", "not content");
    db().loadFolder(folder);

    // Sword, GreatSword, Coin and Main; notes.txt adds nothing.
    ASSERT_EQ(db().count(), 4u);
    auto* sword = db().find<Weapon>("Sword");
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->price, 10);
    EXPECT_EQ(sword->upgrade.get(), db().find<Item>("GreatSword"));
    EXPECT_EQ(sword->name(), "Sword");  // a listed asset without "$name" takes its id
    EXPECT_EQ(db().fileOf(*sword), "content/items/weapons.json");

    auto* main = db().find<Config>("Main");  // a lone asset is named after its file
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->holds.size(), 2u);
    EXPECT_EQ(main->holds[1].get(), db().findById("Coin"));
    EXPECT_EQ(db().withLabel("Game"), (std::vector<Asset*>{db().findById("Coin")}));
    // A search by kind includes derived kinds: two weapons and one plain item.
    EXPECT_EQ(db().all<Item>().size(), 3u);
}

TEST_F(AssetDatabaseTest, HooksRunInLoadOrderAndTheLastLoadedIsTheInstance) {
    // Written out of order on purpose: the expected order a/, b/, c.json follows the paths, not
    // the time of writing.
    write("b/Second.json", R"({"$type": "AssetTest.Config", "version": 2})");
    write("a/First.json", R"({"$type": "AssetTest.Config", "version": 1})");
    write("c.json", R"([{"$type": "AssetTest.Config", "$name": "Third", "version": 3}])");
    db().loadFolder(folder);
    // The two hooks run as separate passes, so by the first onEnable each asset of the load has
    // had its onAfterLoad.
    EXPECT_EQ(journal, (std::vector<std::string>{"afterLoad:First", "afterLoad:Second", "afterLoad:Third",
                                                 "enable:First", "enable:Second", "enable:Third"}));
    ASSERT_NE(Config::instance, nullptr);
    EXPECT_EQ(Config::instance->version, 3);

    // Cleared so that the next comparison holds just the shutdown, which disables in the reverse
    // of the enabling order.
    journal.clear();
    World::shutdown();
    EXPECT_EQ(journal, (std::vector<std::string>{"disable:Third", "disable:Second", "disable:First"}));
    World::reset();
}

TEST_F(AssetDatabaseTest, AssetsMadeByCodeAreEnabledButNotAfterLoaded) {
    Config& c = db().create<Config>("Made");
    EXPECT_EQ(journal, (std::vector<std::string>{"enable:Made"}));
    EXPECT_EQ(db().find("Made"), &c);
    // Names are unique, and a second use throws instead of replacing the first asset.
    EXPECT_THROW(db().create<Config>("Made"), ArgumentError);
}

TEST_F(AssetDatabaseTest, BadContentStopsTheLoadNamingFileAndField) {
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    // The part after the file name is a path into the JSON: /1/$type is the "$type" of the second
    // array element, and / is the asset itself. Main.json sits beside x.json in each case, which
    // gives the wrong-kind and duplicate-id cases something to collide with.
    const Case cases[] = {
        {"x.json", R"({"$type": "AssetTest.Item", "ID": "A", "price": "cheap"})",
         "content/x.json: /price: expected an integer"},
        {"x.json", R"([{"$type": "AssetTest.Item", "ID": "A"}, {"$type": "Nope"}])",
         "content/x.json: /1/$type: unknown kind \"Nope\""},
        {"x.json", R"({"ID": "A"})", "content/x.json: /: an asset needs \"$type\""},
        {"x.json", R"({"$type": "AssetTest.Item", "ID": "A", "upgrade": "Missing"})",
         "content/x.json: /upgrade: no asset with the id \"Missing\""},
        {"x.json", R"({"$type": "AssetTest.Item", "ID": "A", "upgrade": "Main"})",
         "content/x.json: /upgrade: the object is a AssetTest.Config, not a AssetTest.Item"},
        {"x.json", R"({"$type": "AssetTest.Item", "ID": "Main"})", "the id \"Main\" is also used in content/Main.json"},
        {"x.json", "{\"$type\": \"AssetTest.Item\",\n \"ID\": }", "content/x.json: not valid JSON at line 2"},
        {"x.json", R"({"$type": "engine.Transform"})", "unknown kind \"engine.Transform\""},
        {"x.json", R"({"$type": "Transform"})", "the kind \"Transform\" is not an asset"},
    };
    for (const Case& c : cases) {
        // Drops the previous case's files; write() makes the folder again.
        std::filesystem::remove_all(folder);
        write("Main.json", R"({"$type": "AssetTest.Config"})");
        write(c.file, c.text);
        const std::string error = loadError();
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(db().count(), 0u) << "a failed load keeps nothing: " << c.text;
        // No hook has run either, although Main.json is valid by itself: hooks wait until the
        // whole folder is accepted.
        EXPECT_TRUE(journal.empty());
    }

    // Against an earlier load too.
    std::filesystem::remove_all(folder);
    write("Main.json", R"({"$type": "AssetTest.Config"})");
    db().loadFolder(folder);
    // Loading the same folder twice makes Main clash with the copy already in the database.
    EXPECT_NE(loadError().find("the id \"Main\" is already used by content/Main.json"), std::string::npos);
}

TEST_F(AssetDatabaseTest, AnUnknownFieldIsLoggedAndTheLoadGoesOn) {
    db().loadText(R"({"$type": "AssetTest.Item", "ID": "A", "prize": 3})", "content/a.json");
    EXPECT_TRUE(log().contains("content/a.json: /: unknown field \"prize\" ignored"));
    EXPECT_EQ(log().count(LogLevel::Warning), 1u);  // the first reading is quiet
    EXPECT_NE(db().findById("A"), nullptr);
}

TEST_F(AssetDatabaseTest, LoadHandlesFinishInTheNextFrameOrWhenWaitedFor) {
    // The second argument stands in for a file path.
    db().loadText(R"([{"$type": "AssetTest.Item", "ID": "Map1"}, {"$type": "AssetTest.Item", "ID": "Map2"}])", "maps.json");
    AssetReference ref("Map1");
    EXPECT_FALSE(ref.handle().isValid());

    AssetLoadHandle h = ref.loadAsync();
    EXPECT_TRUE(h.isValid());
    EXPECT_FALSE(h.isDone());
    EXPECT_EQ(h.result(), nullptr);
    std::vector<std::string> calls;
    Connection first = h.onCompleted([&](const AssetLoadHandle& done) { calls.push_back("a:" + done.result()->id()); });
    h.onCompleted([&](const AssetLoadHandle& done) { calls.push_back("b:" + done.key()); });
    // The first callback is removed before the load finishes, so the step below must call just the
    // second one.
    EXPECT_TRUE(h.removeCompleted(first));
    EXPECT_TRUE(calls.empty());

    step();
    EXPECT_TRUE(ref.handle().isDone());
    EXPECT_EQ(calls, (std::vector<std::string>{"b:Map1"}));
    EXPECT_EQ(h.resultAs<Item>()->ID, "Map1");
    // Asking a finished handle for the wrong kind throws; it does not return null.
    EXPECT_THROW(h.resultAs<Config>(), InvalidCast);

    // A callback added to a finished handle runs at once.
    h.onCompleted([&](const AssetLoadHandle&) { calls.push_back("late"); });
    EXPECT_EQ(calls.back(), "late");

    // A blocking wait finishes at once; a key nobody answers fails with a log line.
    AssetLoadHandle now = AssetReference("Map2").loadAsync();
    EXPECT_EQ(now.waitForCompletion(), db().findById("Map2"));
    // An unknown key still yields a handle. The failure shows up on waiting, as a null result and
    // not as an exception.
    AssetLoadHandle none = db().loadAsync("Nothing");
    EXPECT_EQ(none.waitForCompletion(), nullptr);
    EXPECT_TRUE(none.failed());
    EXPECT_TRUE(log().containsSubstring("no asset answers to the key \"Nothing\""));
}

TEST_F(AssetDatabaseTest, LabelLoadsGatherEveryLabelledAsset) {
    db().loadText(R"([{"$type": "AssetTest.Item", "ID": "A", "$labels": ["Game"]},
                      {"$type": "AssetTest.Item", "ID": "B"},
                      {"$type": "AssetTest.Item", "ID": "C", "$labels": ["Game", "Extra"]}])",
                  "labels.json");
    AssetLoadHandle h = db().loadLabelAsync("Game");
    h.waitForCompletion();
    // Results come in load order, and B is left out because it carries no label.
    EXPECT_EQ(h.results(), (std::vector<Asset*>{db().findById("A"), db().findById("C")}));
}

}  // namespace
