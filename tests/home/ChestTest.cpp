// Chests: the pity counters of the three chest rules, the opening screen's grant and reveal,
// the counter widgets and the chapter chests with their single claim.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/LevelData.h"
#include "data/TrovekUtility.h"
#include "data/inventory/CharacterEquipmentItem.h"
#include "data/inventory/ItemPackage.h"
#include "data/inventory/SimpleItemExtractConfig.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/EventBus.h"
#include "engine/core/Random.h"
#include "engine/storage/SaveStore.h"
#include "heroes/ChestGold.h"
#include "heroes/ChestNormalExtractConfig.h"
#include "heroes/OpenTreasurePanel.h"
#include "home/ChestRewardChapter.h"
#include "home/HudTest.h"

namespace hud_test {
namespace {

// Plays chests through the real event path: a test raises OpenTreasureEvent, the panel rolls the
// drops, grants them to the inventory and keeps them as its data source, which is what the tests
// read. The pity counters sit in shared variables and the save store, so the number of openings
// made so far decides the next result and the order of openings within a test matters. The chapter
// chests reuse the fixture but follow another path: a claim stores its flag and pending lines
// first, and the popup grants them later.
class ChestTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        start();
        TrovekUtility::TutorialStep(1);  // past the tutorial's forced drop
        panel = &engine::SceneObject::create("OpenTreasure").addComponent<OpenTreasurePanel>();
    }

    const ItemPackage& package(const std::string& id) {
        return *engine::AssetDatabase::current().find<ItemPackage>(id);
    }
    // Returns the panel's list right after raising the event, which works because the opening is
    // handled within the Raise call. The list is a copy, so a later opening doesn't change it.
    std::vector<ItemTreasureInfo> open(const std::string& id, int quantity = 1) {
        engine::EventBus::Raise(OpenTreasureEvent{&package(id), quantity, {}, {}, {}});
        return panel->DataSource();
    }
    int held(const std::string& id) { return inventory().GetQuantity(&item(id)); }
    static engine::SaveStore& store() { return engine::SaveStore::current(); }
    static engine::SharedVariable<int>* counter(const std::string& name) {
        return engine::AssetDatabase::current().find<engine::SharedVariable<int>>(name);
    }

    OpenTreasurePanel* panel = nullptr;
};

TEST_F(ChestTest, GoldChestGuaranteesRanksOnItsPityOpenings) {
    std::vector<int> ranks;
    // Index i holds opening i + 1, so ranks[49] is the fiftieth opening.
    for (int i = 0; i < 100; ++i) ranks.push_back(open("ChestGold").at(0).rank);
    EXPECT_EQ(ranks[0], 2);  // the first opening
    for (int opening : {2, 3, 9, 11, 49, 51, 99}) EXPECT_LE(ranks[opening - 1], 1) << opening;
    for (int opening : {10, 20, 90}) EXPECT_EQ(ranks[opening - 1], 3) << opening;
    // 50 and 100 are also multiples of 10; the rank 4 guarantee takes precedence over the rank 3
    // one.
    EXPECT_EQ(ranks[49], 4);
    EXPECT_EQ(ranks[99], 4);
    EXPECT_EQ(store().load("CountChestGold", 0), 100);
}

TEST_F(ChestTest, NormalChestGivesTheStarterWeaponTwiceThenPlainDrops) {
    const std::vector<ItemTreasureInfo> drops = open("ChestNormal", 3);
    ASSERT_EQ(drops.size(), 3u);
    for (int i : {0, 1}) {
        EXPECT_EQ(drops[i].item->ID, "AmberGun");
        EXPECT_EQ(drops[i].rank, 1);
    }
    EXPECT_EQ(drops[2].rank, 0);  // the plain drop, not the starter's rank
    // The counter stops at 2: the third drop of this opening and the later one leave it there, so
    // it counts starter weapons given and not chests opened.
    EXPECT_EQ(store().load(ChestNormalExtractConfig::CountKey, 0), 2);
    open("ChestNormal");
    EXPECT_EQ(store().load(ChestNormalExtractConfig::CountKey, 0), 2);
    // Every drop is in the saved inventory, one stack per equipment unit.
    EXPECT_EQ(equipmentHeld(*saved().mainGameInventory), 4);
}

TEST_F(ChestTest, SuperChestGivesRankThreeEveryTenthAndAnSItemOnADrawOrTheFiftieth) {
    // A drop that isn't character equipment fails the cast and counts as not S.
    auto sOf = [&](const ItemTreasureInfo& d) { 
        auto* equipment = dynamic_cast<const CharacterEquipmentItem*>(d.item.get());
        return equipment && equipment->itemS;
    };
    // At 50 the scripted draw fails as well, so the S item there comes from the counter alone. The
    // tenth openings before it give rank 3 without an S item, and the rest stay at rank 2 or
    // below.
    for (int opening = 1; opening <= 50; ++opening) {
        // Every draw of the S chance fails, except the scripted one at opening 13.
        engine::Random::scriptUnits({opening == 13 ? 0.005f : 0.9f});
        const ItemTreasureInfo drop = open("ChestSuper").at(0);
        if (opening == 13 || opening == 50) {
            EXPECT_TRUE(sOf(drop)) << opening;
            EXPECT_EQ(drop.rank, 3) << opening;
        } else if (opening % 10 == 0) {
            EXPECT_FALSE(sOf(drop)) << opening;
            EXPECT_EQ(drop.rank, 3) << opening;
        } else {
            EXPECT_FALSE(sOf(drop)) << opening;
            EXPECT_LE(drop.rank, 2) << opening;
        }
    }
    EXPECT_EQ(store().load("CountChestS", 0), 50);
}

TEST_F(ChestTest, TheCounterWidgetsCountDownToTheNextGuarantee) {
    engine::SceneObject& object = engine::SceneObject::create("Widgets");
    auto& gold = object.addComponent<ChestGold>();
    gold.countOpen = counter("CountChestGold");
    gold.epicCount = &engine::SceneObject::create("Epic", object.transform()).addComponent<engine::Text>();
    auto& super = object.addComponent<ChestSuperS>();
    super.countOpen = counter("CountChestS");
    super.epicCount = &engine::SceneObject::create("SEpic", object.transform()).addComponent<engine::Text>();
    super.sepicCount = &engine::SceneObject::create("SS", object.transform()).addComponent<engine::Text>();
    // The counters and texts were assigned after the components had been added to an active
    // object, so switching it off and on makes the widgets start again with them in place.
    object.setActive(false);
    object.setActive(true);
    EXPECT_EQ(gold.epicCount->text(), "10");
    open("ChestGold");
    EXPECT_EQ(gold.epicCount->text(), "9");
    for (int i = 0; i < 9; ++i) open("ChestGold");
    // After the tenth opening the text goes back to 10 and never shows 0, because the next
    // guarantee is then ten openings away.
    EXPECT_EQ(gold.epicCount->text(), "10");
    for (int i = 0; i < 13; ++i) open("ChestSuper");
    // After 13 openings the next tenth is number 20, 7 away, and the next fiftieth is number 50,
    // 37 away.
    EXPECT_EQ(super.epicCount->text(), "7");
    EXPECT_EQ(super.sepicCount->text(), "37");
}

TEST_F(ChestTest, ADropOfSeveralUnitsGrantsThemAllAndTheTutorialReplacesOnlyPlainDrops) {
    auto& assets = engine::AssetDatabase::current();
    auto& inner = assets.create<ItemPackage>("Inner");
    auto coins = std::make_unique<SimpleItemExtractConfig>();
    coins->item = &item("Coin");
    // The upper bound is exclusive, so this range gives exactly 3 and the quantities below can be
    // fixed numbers.
    coins->randomQuantity = {3, 4};
    coins->weight = 0;
    inner.items.push_back(std::move(coins));
    auto& outer = assets.create<ItemPackage>("Outer");
    auto gems = std::make_unique<SimpleItemExtractConfig>();
    gems->item = &item("Gem");
    gems->randomQuantity = {3, 4};
    // Lines of weight 0 drop each time and take no part in a weighted choice, so one opening of
    // the outer package yields both of its lines.
    gems->weight = 0;
    outer.items.push_back(std::move(gems));
    auto nested = std::make_unique<SimpleItemExtractConfig>();
    nested->item = &inner;
    nested->weight = 0;
    outer.items.push_back(std::move(nested));

    const int coinsBefore = held("Coin");
    engine::EventBus::Raise(OpenTreasureEvent{&outer, 1, {}, {}, {}});
    ASSERT_EQ(panel->DataSource().size(), 2u);
    EXPECT_EQ(held("Gem"), 3);  // all three units the view shows
    EXPECT_EQ(held("Coin"), coinsBefore + 3);

    TrovekUtility::TutorialStep(0);  // "Equipment" step 0: plain drops become the first main weapon
    engine::EventBus::Raise(OpenTreasureEvent{&outer, 1, {}, {}, {}});
    const std::vector<ItemTreasureInfo> drops = panel->DataSource();
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0].item->ID, "AmberGun");
    EXPECT_EQ(drops[0].rank, 1);
    EXPECT_EQ(drops[0].quantity, 1);
    EXPECT_EQ(drops[1].item->ID, "Coin");  // the nested package's drop stays as rolled
    EXPECT_EQ(drops[1].quantity, 3);
    // The replaced gem line is not granted as well, so the gems stay at the 3 of the first
    // opening.
    EXPECT_EQ(held("Gem"), 3);
    EXPECT_EQ(held("AmberGun"), 1);
}

TEST_F(ChestTest, TheRevealShowsDropsOneByOneAndSkipShowsThemAll) {
    panel->btnSkip = &engine::SceneObject::create("Skip", panel->transform(), false).addComponent<engine::Button>();
    panel->title = &engine::SceneObject::create("Title", panel->transform()).addComponent<engine::Text>();
    panel->rarity = &engine::SceneObject::create("Rarity", panel->transform()).addComponent<engine::Text>();
    panel->panelTouchToClose = &engine::SceneObject::create("Touch", panel->transform()).addComponent<UIElement>();
    int closed = 0;
    engine::EventBus::Raise(OpenTreasureEvent{&package("ChestGold"), 1, {}, {}, [&] { ++closed; }});
    EXPECT_FALSE(panel->btnSkip->sceneObject().activeSelf());  // one opening, one drop
    // Long enough for the first reveal. The touch panel follows about half a second later, which
    // is why it is checked after another step.
    stepSeconds(1.1f);
    EXPECT_EQ(panel->indexItem, 1);
    EXPECT_EQ(panel->rarity->text(), "Rare");  // the first gold opening's rank 2
    stepSeconds(0.6f);
    EXPECT_TRUE(panel->panelTouchToClose->IsActive());
    panel->OnCloseGaCha();
    EXPECT_EQ(closed, 1);

    // Five drops bring up the skip button that the single drop left hidden.
    engine::EventBus::Raise(OpenTreasureEvent{&package("ChestGold"), 5, {}, {}, {}});
    EXPECT_TRUE(panel->btnSkip->sceneObject().activeSelf());
    EXPECT_EQ(panel->ActiveItems().size(), 5u);
    stepSeconds(1.1f);
    EXPECT_EQ(panel->indexItem, 1);
    // Skipping after one of five reveals has to show the other four at once and leave the index at
    // 5.
    panel->Skip();
    for (ItemTreasure* view : panel->ActiveItems()) EXPECT_TRUE(view->Revealed());
    EXPECT_FALSE(panel->btnSkip->sceneObject().activeSelf());
    EXPECT_TRUE(panel->panelTouchToClose->IsActive());
    stepSeconds(3.0f);  // the stopped reveal reveals nothing more
    EXPECT_EQ(panel->indexItem, 5);
}

class ChapterChestTest : public ChestTest {
protected:
    // Builds the chest inactive because activation picks the chapter and writes the label from
    // indexReward. Each call makes a new widget, so it reads the record as it is at that moment.
    ChestRewardChapter& widget(int index) {
        engine::SceneObject& object = engine::SceneObject::create("Chest" + std::to_string(index), false);
        auto& chest = object.addComponent<ChestRewardChapter>();
        chest.indexReward = index;
        chest.labelLevel = &engine::SceneObject::create("Label", object.transform()).addComponent<engine::Text>();
        object.setActive(true);
        return chest;
    }
    // Takes the chapter counted from 1 while the save counts zones from 0. A missing zone record
    // is created first, so a chapter can be marked in any order.
    void claimed(int chapter, std::vector<bool> flags) {
        auto zone = record().ZoneInfoSave.FindZone(chapter - 1);
        if (!zone) {
            zone = std::make_shared<ZoneInfo>(chapter - 1, true);
            record().ZoneInfoSave.zoneInfos.push_back(zone);
        }
        zone->claimRewards = flags;
    }
};

TEST_F(ChapterChestTest, ThresholdsDefaultToThirdsOfTheWavesAndTheFirstUnclaimedChapterShows) {
    // Nine waves divide evenly, so the three thresholds are 3, 6 and 9, shown after the chapter
    // number.
    Trovek::LevelData::Instance()->zones[1].waves.resize(9);
    record().BestZone = 3;
    record().BestWave = 0;
    claimed(1, {true, true, true});
    claimed(2, {true, false, false});
    std::vector<std::string> labels;
    for (int k = 0; k < 3; ++k) labels.push_back(widget(k).labelLevel->text());
    EXPECT_EQ(labels, (std::vector<std::string>{"2-3", "2-6", "2-9"}));

    claimed(2, {true, true, true});
    EXPECT_EQ(widget(0).currentChapter, 3);
    // Taking back one flag of chapter 1 moves the choice back from 3 to 1: the search starts at
    // the first chapter, not at the last one shown.
    claimed(1, {true, true, false});
    EXPECT_EQ(widget(0).currentChapter, 1);
}

TEST_F(ChapterChestTest, StatesFollowTheBestWave) {
    record().BestZone = 1;
    record().BestWave = 2;  // chapter 1 has 5 waves: thresholds 1, 3, 5
    // Best wave 2 reaches threshold 1 but not 3, so the first chest can be opened and the second
    // can't.
    EXPECT_EQ(widget(0).State(), "Normal");
    EXPECT_EQ(widget(1).State(), "NotEnough");
    claimed(1, {true, false, false});
    EXPECT_EQ(widget(0).State(), "Claimed");
}

TEST_F(ChapterChestTest, ADoubleTapClaimsOnceAndTheFlagIsSavedWithThePendingLines) {
    record().BestZone = 1;
    record().BestWave = 5;
    ChestRewardChapter& chest = widget(0);
    // This chest stands ready at threshold 3 and shows whether a claim on its neighbour disturbs
    // it.
    ChestRewardChapter& other = widget(1);
    const int coins = held("Coin");
    chest.OpenChest();
    chest.OpenChest();
    EXPECT_EQ(chest.State(), "Claimed");
    // One write holds the flag and the lines the popup will grant: a kill now loses nothing.
    const GameData stored = saved();
    EXPECT_TRUE(stored.ZoneInfoSave.FindZone(0)->IsClaimReward(0));
    ASSERT_EQ(stored.pendingRewards.size(), 1u);
    EXPECT_EQ(stored.pendingRewards[0].placement, "ChestReward");
    EXPECT_EQ(held("Coin"), coins);  // granted on the claim

    popup().Claim();
    stepSeconds(0.05f);
    EXPECT_EQ(held("Coin"), coins + 100);
    EXPECT_EQ(held("AmberGun"), 1);  // chapter 1's first chest adds the starter weapon
    EXPECT_TRUE(saved().pendingRewards.empty());
    EXPECT_EQ(other.State(), "Normal");  // redrawn on ClaimChestEvent
    // Claiming again with nothing pending must not grant the coins a second time.
    popup().Claim();
    stepSeconds(0.05f);
    EXPECT_EQ(held("Coin"), coins + 100);
}

}  // namespace
}  // namespace hud_test
