// The save record: every field through the real SQLite store, defaults for what a stored
// record lacks, chapter progress, features and the feature rows of the configuration.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "data/GameConfig.h"
#include "data/HubTest.h"
#include "data/inventory/ItemInstance.h"
#include "engine/data/JsonCodec.h"
#include "engine/data/Kinds.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/SaveDatabase.h"
#include "engine/storage/SaveStore.h"

namespace hub_test {
namespace {

// A second kind of per-stack data, to see that each stack keeps its own kind.
class BoostData : public IExtendData {
public:
    // The one value this kind stores. Level reads and writes it, while the other setters drop
    // their argument and their getters return fixed values.
    int boost = 0;
    int IndexSlot() const override { return 0; }
    void IndexSlot(int) override {}
    int Level() const override { return boost; }
    void Level(int value) override { boost = value; }
    int Rank() const override { return 0; }
    void Rank(int) override {}
    int Rank1() const override { return 0; }
    void Rank1(int) override {}
    bool IsEquip() const override { return false; }
    void IsEquip(bool) override {}
    // Listing the base first lets the fields of the interface be handled along with the one added
    // here.
    static void describe(engine::FieldList<BoostData>& f) {
        f.base<IExtendData>();
        f.field("boost", &BoostData::boost);
    }
};

}  // namespace
}  // namespace hub_test

// The registration stands at global scope, which is why the namespaces are closed above and opened
// again below. The given name identifies the kind in stored data, so that loading can build a
// BoostData again.
ENGINE_KIND_NAMED(hub_test::BoostData, "SaveRecordTest.BoostData");

namespace hub_test {
namespace {

// Runs each test against a database file in its own temporary folder. SetUp only points the data
// folder there; a test calls reopen() when it wants the file as the current store.
class SaveRecordTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        // The counter separates tests within one process and the process id separates processes
        // running at the same time, so two tests do not share a folder.
        static std::atomic<int> counter{0};
        folder_ = std::filesystem::temp_directory_path() /
                  ("trovek-save-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids are reused, so a folder left behind by an earlier run may carry the same
        // name.
        std::filesystem::remove_all(folder_);
        engine::DataDirectory::set(folder_);
    }
    void TearDown() override {
        // The current store moves to memory before the folder is deleted, so the file-backed store
        // is no longer current when its file goes away. The base TearDown comes last, mirroring
        // SetUp.
        engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
        engine::DataDirectory::set(std::nullopt);
        std::filesystem::remove_all(folder_);
        HubTest::TearDown();
    }
    // Opens (again) the database file in the data folder as the current store.
    void reopen() { engine::SaveStore::setCurrent(engine::SaveStore::open(engine::DataDirectory::databaseFile())); }

    // Builds a record whose fields differ from their defaults, so that a field lost on the way to
    // the database and back shows up in a comparison.
    static GameData everyField() {
        GameData data;
        data.ZoneInfoSave.zoneInfos.push_back(std::make_shared<ZoneInfo>(0, true));
        auto second = std::make_shared<ZoneInfo>(1, false);
        // A mixed pattern, so that a shifted or reversed list would be noticed.
        second->claimRewards = {true, false, true};
        data.ZoneInfoSave.zoneInfos.push_back(second);
        data.BestZone = 2;
        data.BestWave = 7;
        data.selectCharacter = "Knight";
        data.exp = 12.5f;
        CharacterInstanceSave hero;
        hero.characterID = "Knight";
        hero.levelCharacter = 14;
        hero.rank = 2;
        hero.rerollCardCount = 3;
        hero.takeAllCardCount = 1;
        // The data is built as a unique pointer and then moved into its stack, which becomes its
        // sole owner.
        auto worn = std::make_unique<ItemInstance>();
        worn->levelItem = 5;
        worn->rank = 2;
        worn->rank1 = 1;
        worn->indexSlot = 3;
        worn->isEquip = true;
        worn->priceHistory = 40;
        hero.inventory->slots.push_back(std::make_shared<SlotInventory>("Sword", "Equipment", 1, std::move(worn)));
        data.characterInventory.push_back(std::move(hero));
        // The main inventory holds one stack with this second kind of data and one with none, next
        // to the hero's stack with an ItemInstance, so three different cases are saved together.
        auto boost = std::make_unique<BoostData>();
        boost->boost = 9;
        data.mainGameInventory->slots.push_back(std::make_shared<SlotInventory>("Coin", "Currency", 250));
        data.mainGameInventory->slots.push_back(std::make_shared<SlotInventory>("Talent", "Buff", 1, std::move(boost)));
        data.levelSlotUpgrade = {{"Weapon", 3}, {"Armor", 2}};
        data.lastTimeEnergy = engine::DateTime(2024, 3, 9, 7, 5, 0, engine::DateTimeKind::Local);
        data.AddFeature(GAME_FEATURE::HUNT);
        data.AddFeature(GAME_FEATURE::TALENT);
        // Both features were queued for their introduction when added. Dropping the first makes
        // the two lists differ: HUNT and TALENT stay unlocked, only TALENT still waits.
        data.WaittingIntroFeature.erase(data.WaittingIntroFeature.begin());
        data.spawnedReward.emplace_back("Coin", "Currency", 30);
        data.levelTalent = 4;
        data.rewardDailyLong = {{1, true}, {2, false}};
        PendingReward pending;
        pending.id = 3;
        pending.title = "Hunt Reward";
        pending.placement = "HuntReward";
        pending.items = {{"Coin", "Currency", 40, -1}, {"Helmet", "Equipment", 1, 2}};
        data.pendingRewards.push_back(pending);
        return data;
    }

private:
    std::filesystem::path folder_;
};

TEST_F(SaveRecordTest, EveryFieldSurvivesTheDatabase) {
    reopen();
    const GameData original = everyField();
    store().save("MainGame", original);
    // Opening the file again replaces the store that did the saving, so the record has to come
    // from disk and not from what that store held in memory.
    reopen();
    const GameData loaded = saved();

    // Comparing the texts covers the fields that are written at all. A field left out of the
    // description would be missing from both sides, which is why values are also checked directly
    // below.
    EXPECT_EQ(engine::toJsonText(loaded), engine::toJsonText(original));
    ASSERT_EQ(loaded.ZoneInfoSave.zoneInfos.size(), 2u);
    EXPECT_TRUE(loaded.ZoneInfoSave.zoneInfos[1]->IsClaimReward(2));
    EXPECT_TRUE(loaded.IsFeatureUnlocked(GAME_FEATURE::HUNT));
    EXPECT_EQ(loaded.WaittingIntroFeature, std::vector<GAME_FEATURE>{GAME_FEATURE::TALENT});
    ASSERT_EQ(loaded.characterInventory.size(), 1u);
    const auto& heroStack = loaded.characterInventory[0].inventory->slots.at(0);
    // The cast succeeds only if loading rebuilt the concrete class; the interface pointer alone
    // would not show that.
    auto* worn = dynamic_cast<ItemInstance*>(heroStack->dataExtend.get());
    ASSERT_NE(worn, nullptr);
    EXPECT_TRUE(worn->isEquip);
    EXPECT_EQ(worn->priceHistory, 40);
    auto* boost = dynamic_cast<BoostData*>(loaded.mainGameInventory->slots.at(1)->dataExtend.get());
    ASSERT_NE(boost, nullptr);
    EXPECT_EQ(boost->boost, 9);
    // A stack saved without data comes back with none, not with a default object.
    EXPECT_EQ(loaded.mainGameInventory->slots.at(0)->dataExtend, nullptr);
    EXPECT_EQ(loaded.lastTimeEnergy, original.lastTimeEnergy);
    EXPECT_EQ(loaded.rewardDailyLong.at(2), false);
}

TEST_F(SaveRecordTest, TheRecordIsWrittenInOnePassAsItsTreeWouldBe) {
    reopen();
    // The three records cover full lists, the state of a new game, and a default record with
    // little in it.
    for (const GameData& value : {everyField(), startingRecord(), GameData()}) {
        const std::string tree = engine::writeJson(engine::toJson(value));
        // The text written directly must match, character for character, the text made from the
        // JSON tree. If the two paths drifted apart, the same record would have two stored forms.
        EXPECT_EQ(engine::toJsonText(value), tree);
        store().save("MainGame", value);
        EXPECT_EQ(store().text("MainGame"), tree);
        // What was saved as text reads back (the store parses it on first read).
        EXPECT_EQ(engine::toJsonText(saved()), tree);
    }
}

TEST_F(SaveRecordTest, WhatAStoredRecordLacksTakesItsDefault) {
    {
        // The row is put in directly, because saving a GameData would fill in the very fields this
        // test leaves out. The handle is closed at the end of the block, before the store opens
        // the same file.
        auto db = engine::SaveDatabase::open(engine::DataDirectory::databaseFile());
        db->put(engine::SaveDatabase::Table::Saves, "MainGame",
                R"({"BestZone": 4, "mainGameInventory": null,
                    "ZoneInfoSave": {"zoneInfos": [{"zoneIndex": 2, "isUnlock": true, "claimRewards": [true]}, null,
                                                   {"zoneIndex": 3, "claimRewards": [false, false, false, true]}]},
                    "characterInventory": [{"characterID": "Knight", "inventory": null}]})");
    }
    reopen();
    startManager();

    EXPECT_EQ(live().BestZone, 4);
    // The observable chapter is set from the loaded record when the manager starts.
    EXPECT_EQ(currentChapter->value(), 4);
    EXPECT_EQ(live().levelTalent, 1);
    EXPECT_EQ(live().lastTimeEnergy, engine::DateTime::minValue());
    EXPECT_TRUE(live().selectCharacter.empty());
    // The record itself keeps its empty selection, while the observable selection already reads a
    // hero.
    EXPECT_EQ(selectCharacter->rawValue(), "Knight");
    // A stored null must not leave a null pointer: both the main inventory and the hero's become
    // empty inventories.
    ASSERT_NE(live().mainGameInventory, nullptr);
    EXPECT_TRUE(live().mainGameInventory->slots.empty());
    ASSERT_NE(live().characterInventory.at(0).inventory, nullptr);
    const auto& zones = live().ZoneInfoSave.zoneInfos;
    // Three entries were stored, one of them null; the null is dropped and the other two keep
    // their order.
    ASSERT_EQ(zones.size(), 2u);
    // Each chapter has three reward flags. The single stored flag is kept and padded with false,
    // and the four flags of the next entry are cut to three.
    EXPECT_EQ(zones[0]->claimRewards, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(zones[1]->claimRewards.size(), 3u);
    // An index outside the flags, on either side, counts as not claimed and does not read past the
    // list.
    EXPECT_FALSE(zones[0]->IsClaimReward(5));
    EXPECT_FALSE(zones[0]->IsClaimReward(-1));

    // The repaired record is what the next save writes.
    GameManager::AddItem(coin, 5, "Test");
    // Reopening shows that the added coins reached the file without an explicit save call here.
    reopen();
    EXPECT_EQ(saved().Coin(), 5);
}

TEST_F(SaveRecordTest, AnOlderOrPartlyUnreadableRecordKeepsTheRestAndTakesTheStartingValues) {
    {
        auto db = engine::SaveDatabase::open(engine::DataDirectory::databaseFile());
        // Two fields hold text that their types cannot take, and BestZone is missing. BestWave is
        // the one that must survive as stored.
        db->put(engine::SaveDatabase::Table::Saves, "MainGame",
                R"({"BestWave": 3, "levelTalent": "high", "lastTimeEnergy": "yesterday"})");
    }
    reopen();
    startManager();
    EXPECT_EQ(live().BestZone, 1);  // the starting record's chapter, not 0
    EXPECT_EQ(currentChapter->value(), 1);
    EXPECT_EQ(live().BestWave, 3);
    // The unreadable level falls back to the starting value of 1 and does not make the rest of the
    // record fail.
    EXPECT_EQ(live().levelTalent, 1);
    // The record is set aside once, although two of its fields were unreadable.
    EXPECT_EQ(engine::SaveStore::current().setAside().size(), 1u);
}

TEST_F(SaveRecordTest, ChapterProgressUnlocksOnlyChaptersOfTheLevelData) {
    ZoneInfoSave progress;
    // With no chapters recorded the result is -1, since 0 is a real chapter.
    EXPECT_EQ(progress.GetBestZoneIndex(), -1);
    EXPECT_EQ(progress.UnlockZone(3), nullptr);  // three chapters: 0, 1, 2
    EXPECT_EQ(progress.UnlockZone(-1), nullptr);
    EXPECT_TRUE(progress.zoneInfos.empty());

    // No record for chapter 2 exists yet, so one is created already unlocked, with three unclaimed
    // rewards.
    auto first = progress.UnlockZone(2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->claimRewards, (std::vector<bool>{false, false, false}));
    // Null also means that the chapter was unlocked before, not only that it does not exist. A
    // caller can take a non-null result as a new unlock.
    EXPECT_EQ(progress.UnlockZone(2), nullptr);
    EXPECT_TRUE(progress.IsZoneUnlock(2));
    EXPECT_FALSE(progress.IsZoneUnlock(1));

    progress.zoneInfos.push_back(std::make_shared<ZoneInfo>(0, false));
    progress.zoneInfos.push_back(std::make_shared<ZoneInfo>(1, false));
    // Chapter 2 is the first entry and chapter 1 the last, so the answer depends on the largest
    // index and not on the position in the list.
    EXPECT_EQ(progress.GetBestZoneIndex(), 2);
    // A locked record is unlocked in place and handed back.
    EXPECT_EQ(progress.UnlockZone(1), progress.FindZone(1));
    // Unlocking chapter 1 changed the entry that was there; a fourth would mean a duplicate.
    EXPECT_EQ(progress.zoneInfos.size(), 3u);
}

TEST_F(SaveRecordTest, AFeatureIsAddedOnce) {
    GameData data;
    data.AddFeature(GAME_FEATURE::HUNT);
    data.AddFeature(GAME_FEATURE::HUNT);
    EXPECT_TRUE(data.IsFeatureUnlocked(GAME_FEATURE::HUNT));
    EXPECT_FALSE(data.IsFeatureUnlocked(GAME_FEATURE::FUSE));
    // The second call must not queue another introduction either.
    EXPECT_EQ(data.WaittingIntroFeature.size(), 1u);
    // Features are stored as their numbers, so changing the order of the enum would change the
    // meaning of existing saves.
    EXPECT_EQ(engine::toJson(data)["UnlockedFeatures"], engine::Json::array({5}));
}

TEST_F(SaveRecordTest, TheFirstFeatureRowNamesTheFeature) {
    GameConfig& config = assets().create<GameConfig>("GameConfig");
    FeatureConfig hunt;
    hunt.feature = GAME_FEATURE::HUNT;
    hunt.nameFeature = "Hunt";
    // A copy with another name, so the two rows compete for the same feature and the order alone
    // decides.
    FeatureConfig later = hunt;
    later.nameFeature = "Hunting";
    config.featureConfig = {hunt, later};
    EXPECT_EQ(config.GetFeatureName(GAME_FEATURE::HUNT), "Hunt");
    // A feature without a row gives no name at all, which callers can tell from an empty name; the
    // icon look-up answers with null.
    EXPECT_EQ(config.GetFeatureName(GAME_FEATURE::FUSE), std::nullopt);
    EXPECT_EQ(config.GetFeatureIcon(GAME_FEATURE::FUSE), nullptr);
}

TEST_F(SaveRecordTest, HeroRecordsCompareByIdAndCopyTheirInventory) {
    CharacterInstanceSave a;
    a.characterID = "Knight";
    a.levelCharacter = 3;
    a.inventory->slots.push_back(std::make_shared<SlotInventory>("Star", "Currency", 35));
    // Copying the record also copies the inventory behind its pointer, down to the stacks.
    CharacterInstanceSave b = a;
    b.levelCharacter = 9;
    // The levels are 3 and 9, yet the records are equal because only the id counts. Equal records
    // must hash alike, so the hash has to leave out the level too.
    EXPECT_TRUE(CharacterInstanceSave::Equals(a, b));
    EXPECT_EQ(CharacterInstanceSave::GetHashCode(a), CharacterInstanceSave::GetHashCode(b));
    EXPECT_NE(a.inventory, b.inventory);
    // Writing through one copy and reading the other shows that the stacks are not shared.
    b.inventory->slots[0]->quantity = 1;
    EXPECT_EQ(a.inventory->slots[0]->quantity, 35);
    b.characterID = "Archer";
    // The operator follows the same rule: another id makes the records differ.
    EXPECT_FALSE(a == b);
}

}  // namespace
}  // namespace hub_test
