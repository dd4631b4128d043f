/*
 * Checks what a piece of equipment grants at a given rank and sub-rank, and what prices and
 * content give for it. The slot category supplies the main bonus as a table of rows, while the
 * item's own list supplies extra bonuses, sorted into stat boosters, base boosters and
 * controllers. In both cases the item's built-in rank sets a floor under the rank asked for. The
 * fixture prepares a sword with an eight-row slot table, and the tests change its rank or bonus
 * list before asking.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ExactLevelRows.h"
#include "data/inventory/BluePrint.h"
#include "data/inventory/CharacterEquipmentItem.h"
#include "data/inventory/InventoryTestSupport.h"
#include "data/inventory/PriceConfig.h"

namespace inventory_test {
namespace {

class EquipmentItemTest : public InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        // The stats are set up first because the bonus rows below refer to them by id.
        stat("Attack");
        stat("Armor");
        stat("Dodge", 0, true);
        slot = &item<EquipmentCategorySlot>("Weapon", &category("EquipmentSlot"));
        // Row i of the main bonus adds i Attack, so a result names its row.
        for (int i = 0; i < 8; ++i) slot->mainBooster.push_back(row("Attack", i));
        sword = &item<CharacterEquipmentItem>("Sword", &category("Equipment"));
        sword->categorySlot = slot;
    }

    static BoosterConfig row(const std::string& statID, double amount, StatModType type = StatModType::Flat) {
        BoosterConfig b;
        b.booster.StatID = statID;
        // Without a formula the amount is the same at any level, so a test reads back the number
        // it put in.
        b.booster._modifer = StatModifer(std::make_shared<ProgressValue>(amount, nullptr), type, nullptr);
        return b;
    }
    // The amount is fixed at 1, since the unlock tests look only at which bonuses appear, not at
    // their size.
    static RankBoosterConfig bonus(int rank, int levelRank, const std::string& statID) {
        RankBoosterConfig c;
        c.rank = rank;
        c.levelRank = levelRank;
        c.boosters = row(statID, 1);
        return c;
    }
    // Reduces the configs to their stat ids, so a case can be compared as a list and a failure
    // prints readable names.
    static std::vector<std::string> ids(const std::vector<StatModiferConfig>& configs) {
        std::vector<std::string> out;
        for (const auto& c : configs) out.push_back(c.StatID());
        return out;
    }
    // The entries are pointers, so they are compared by the display name each derives from its
    // settings.
    static std::vector<std::string> names(const std::vector<const RankBoosterConfig*>& configs) {
        std::vector<std::string> out;
        for (const auto* c : configs) out.push_back(c->Name());
        return out;
    }

    // Plain pointers to objects created through the fixture helpers; SetUp fills them before each
    // test body.
    EquipmentCategorySlot* slot = nullptr;
    CharacterEquipmentItem* sword = nullptr;
};

TEST_F(EquipmentItemTest, TheMainBonusFollowsTheRankIndexAndIsAbsentOutsideItsTable) {
    struct Case {
        int baseRank;
        int rank;
        int subRank;
        int row;  // -1: absent
    };
    // The larger of base rank and rank counts. Below 3 it is the row itself and the sub-rank is
    // ignored: base 2, rank 1.3 gives row 2. From 3 on the sub-rank is added: base 3, rank 0.2
    // gives row 5. Rank 4.4 would be row 8, one past the table, and so has no bonus.
    const std::vector<Case> cases = {
        {0, 0, 0, 0}, {0, 2, 5, 2}, {0, 3, 0, 3}, {0, 3, 1, 4}, {0, 4, 0, 4}, {0, 4, 2, 6},
        {0, 4, 3, 7}, {0, 4, 4, -1}, {0, 9, 9, -1}, {2, 0, 0, 2}, {2, 1, 3, 2}, {3, 0, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "base " << c.baseRank << ", rank " << c.rank << "." << c.subRank);
        sword->rank = c.baseRank;
        const auto main = sword->GetMainBooster(c.rank, c.subRank);
        if (c.row < 0) {
            EXPECT_FALSE(main.has_value());
            continue;
        }
        ASSERT_TRUE(main.has_value());
        EXPECT_EQ(main->StatID(), "Attack");
        // Row i grants i Attack, so the amount is the row number.
        EXPECT_EQ(main->stat.GetValueAtLevel(1), c.row);
        EXPECT_EQ(main->statModType, StatModType::Flat);
    }
    EXPECT_TRUE(log().containsSubstring("has no main bonus row 8 (8 rows)"));
    // Rank 3 plus 1 and rank 4 plus 0 both lead to index 4, so two different ranks can share a
    // main bonus.
    EXPECT_EQ(sword->GetRankIndex(3, 1), sword->GetRankIndex(4, 0));

    // An item without a slot category has no table to read; the result is absent and the log names
    // the item.
    sword->categorySlot = nullptr;
    EXPECT_FALSE(sword->GetMainBooster(0, 0).has_value());
    EXPECT_TRUE(log().containsSubstring("\"Sword\" has no slot category"));
}

TEST_F(EquipmentItemTest, RankBonusesUnlockByRankAndSubRank) {
    RankBoosterConfig own = bonus(2, 0, "Armor");
    // The base and controller bonuses name a stat too, so a bonus that slipped into the plain list
    // would show up there as an extra Attack.
    RankBoosterConfig base = bonus(2, 0, "Attack");
    base.baseEquipmentBooster = true;
    RankBoosterConfig aura = bonus(2, 0, "Attack");
    aura.typeBoost = TypeBooster::ITEM_CONTROLLER;
    aura.controller = effect("aura");
    RankBoosterConfig late = bonus(1, 2, "Dodge");
    // Same as the base bonus but with a sub-rank condition, so the two should appear together only
    // from sub-rank 2.
    RankBoosterConfig lateBase = base;
    lateBase.levelRank = 2;
    sword->rankBoosterConfig = {own, base, aura, late, lateBase};

    struct Case {
        int baseRank;
        int rank;
        int subRank;
        std::vector<std::string> boosters;
        std::vector<std::string> bases;
        std::vector<std::string> controllers;
    };
    // A plain bonus needs a rank above its own: Armor, set at 2, is missing at rank 2 and present
    // at 3. Base and controller bonuses start at their rank. The sub-rank has to be met in
    // addition, even when the rank is higher: at 3.0 Dodge is gone again, although 2.2 had it. An
    // item with base rank 3 gets Armor at rank 0.
    const std::vector<Case> cases = {
        {0, 1, 2, {}, {}, {}},
        {0, 2, 0, {}, {"Base"}, {"aura"}},
        {0, 2, 2, {"Dodge"}, {"Base", "Base"}, {"aura"}},
        {0, 3, 0, {"Armor"}, {"Base"}, {"aura"}},
        {0, 3, 2, {"Armor", "Dodge"}, {"Base", "Base"}, {"aura"}},
        {2, 0, 0, {}, {"Base"}, {"aura"}},
        {3, 0, 1, {"Armor"}, {"Base"}, {"aura"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "base " << c.baseRank << ", rank " << c.rank << "." << c.subRank);
        sword->rank = c.baseRank;
        EXPECT_EQ(ids(sword->GetBoosters(c.rank, c.subRank)), c.boosters);
        EXPECT_EQ(names(sword->GetBaseBoosters(c.rank, c.subRank)), c.bases);
        EXPECT_EQ(names(sword->GetControllerBoosters(c.rank, c.subRank)), c.controllers);
    }
}

TEST_F(EquipmentItemTest, BonusNamesLevelCapsAndDefaults) {
    RankBoosterConfig c;
    // The name is looked for in order: controller, base bonus, stat id, and then this placeholder.
    // The steps below add one setting at a time, and each new name takes over from the one before.
    EXPECT_EQ(c.Name(), "Missing");
    EXPECT_EQ(c.baseModifier.statModType, StatModType::PercentMult);
    EXPECT_DOUBLE_EQ(c.baseModifier.Value(), 0.2);
    c.boosters = row("Dodge", 1);
    EXPECT_EQ(c.Name(), "Dodge");
    c.baseEquipmentBooster = true;
    EXPECT_EQ(c.Name(), "Base");
    c.typeBoost = TypeBooster::ITEM_CONTROLLER;
    // The controller type alone is not enough; without an effect to name, the search goes on to
    // the base bonus.
    EXPECT_EQ(c.Name(), "Base") << "no controller set";
    c.controller = effect("Thorns");
    EXPECT_EQ(c.Name(), "Thorns");

    // A cap below 1 is raised to 1, so an item left at 0 still has one level.
    for (const auto& [configured, expected] : std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {2, 2}, {60, 60}}) {
        sword->levelMax = configured;
        EXPECT_EQ(sword->LevelMax(), expected) << configured;
    }
    EXPECT_EQ(sword->boneEquip, "HandWeapon");
    EXPECT_TRUE(sword->IsEquipAble());
    // A plain item answers no, so callers can ask any item without testing its class.
    EXPECT_FALSE(thing("Ore").IsEquipAble());
}

TEST_F(EquipmentItemTest, PricesAreReadAtTheLevelInSinglePrecision) {
    BaseItem& coin = thing("Coin", 0, "Currency");
    PriceConfig price;
    price.item = &coin;
    auto table = std::make_shared<SpecifiedLevel>();
    // One row for level 4 replaces the default table, so level 1 falls back to the base price and
    // level 4 costs exactly 25.
    table->configLevel = {ConfigUnitLevel(4, 25.0)};
    price.value = ProgressValue(10.3, table);

    const PriceInfo info = price.GetDisplayItemInfoAtLevel(1);
    EXPECT_EQ(info.item, &coin);
    // This is 10.3 rounded to single precision and widened again. The exact comparison fails if
    // the price is worked out in double precision throughout.
    EXPECT_EQ(info.quantity, 10.300000190734863);
    EXPECT_EQ(info.existItem, 0);
    EXPECT_EQ(price.GetDisplayItemInfoAtLevel(4).quantity, 25.0);

    // The items a price may name: currencies, then blueprints, then hero blueprints.
    BaseItem& heroPrint = thing("HeroPrint", 0, "HeroBluePrint");
    auto& print = item<BluePrint>("SwordPrint", &category("BluePrint"));
    print.categorySlot = slot;
    // An ordinary material, which must not be offered as a price.
    thing("Ore");
    const auto& choices = price.TreeView();
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[0], &coin);
    EXPECT_EQ(choices[1], static_cast<BaseItem*>(&print));
    EXPECT_EQ(choices[2], &heroPrint);
}

TEST_F(EquipmentItemTest, EquipmentLoadsWithItsUseEffectPrototypes) {
    // The bonus type is given here by name and the modifier type by number, and both forms are
    // read. The empty first row makes row 0 differ from row 1.
    assets().loadText(R"([
      {"$type": "EquipmentCategorySlot", "ID": "ArmorSlot",
       "mainBooster": [{}, {"booster": {"StatID": "Armor", "_modifer": {"value": {"baseUnit": 4}, "statModType": 200}}}]},
      {"$type": "CharacterEquipmentItem", "ID": "Plate", "categorySlot": "ArmorSlot", "rank": 1, "itemS": true,
       "characterStatsBooster": [{"stat": {"StatID": "Armor", "valueConfig": {"baseUnit": 2}}}],
       "rankBoosterConfig": [{"rank": 1, "typeBoost": "ITEM_CONTROLLER",
                              "controller": {"$type": "InventoryTest.JournalEffect", "id": "spikes", "power": 3}}]}
    ])",
                      "plate.json");
    auto* plate = assets().find<CharacterEquipmentItem>("Plate");
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(plate->itemS);
    ASSERT_EQ(plate->CharacterStatsBooster().size(), 1u);
    EXPECT_EQ(plate->CharacterStatsBooster()[0].StatID(), "Armor");
    // Asking for rank 0 reads row 1, because the item's own rank of 1 is the floor; row 0 is the
    // empty one.
    const auto main = plate->GetMainBooster(0, 0);
    ASSERT_TRUE(main.has_value());
    EXPECT_EQ(main->statModType, StatModType::PercentAdd);
    EXPECT_EQ(main->stat.GetValueAtLevel(1), 4);
    const auto controllers = plate->GetControllerBoosters(0, 0);
    ASSERT_EQ(controllers.size(), 1u);
    // The kind named in the content decides which class is built, and its own field has to be
    // filled as well.
    const auto* spikes = dynamic_cast<const JournalEffect*>(controllers[0]->controller.get());
    ASSERT_NE(spikes, nullptr);
    EXPECT_EQ(spikes->power, 3);
    // The missing fields in this content are allowed and must not be reported.
    EXPECT_EQ(log().count(engine::LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace inventory_test
