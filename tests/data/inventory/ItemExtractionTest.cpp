/*
 * Pins down how items are drawn from weighted rules: first the pick itself, then packages that mix
 * fixed and weighted rules, quantity and rank draws, item pools, rules built from rate rows, and a
 * package loaded from JSON. Many tests queue their random draws beforehand, whole numbers for a
 * shuffle, a quantity or a pool index and a unit for the weighted place, so the queue must match
 * the order in which the code draws. Weight 0 or less never wins a weighted pick, yet in Extract()
 * weight 0 marks a rule that is drawn every time.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/inventory/CategoryExtractConfig.h"
#include "data/inventory/CharacterEquipmentExtractConfig.h"
#include "data/inventory/InventoryTestSupport.h"
#include "data/inventory/ItemPackage.h"
#include "data/inventory/NoItem.h"
#include "data/inventory/RandomWeightConfig.h"
#include "data/inventory/SimpleItemExtractConfig.h"

namespace inventory_test {
namespace {

using RPG::Script::Inventory::RPGUltis;

class ItemExtractionTest : public InventoryTest {
protected:
    // Each entry's value is its own index, so the picked value tells which entry won: table({0,
    // 1}) can only give 1.
    static std::vector<IntRandomConfig> table(const std::vector<int>& weights) {
        std::vector<IntRandomConfig> out;
        for (size_t i = 0; i < weights.size(); ++i) {
            IntRandomConfig e;
            e.weight = weights[i];
            e.value = static_cast<int>(i);
            out.push_back(e);
        }
        return out;
    }
    // The upper quantity bound is exclusive, but equal bounds give that number: {2, 3} gives 2 and
    // {1, 1} gives 1.
    static std::unique_ptr<SimpleItemExtractConfig> rule(BaseItem* item, float weight, IntPair quantity = {1, 1}) {
        auto r = std::make_unique<SimpleItemExtractConfig>();
        r->item = item;
        r->weight = weight;
        r->randomQuantity = quantity;
        return r;
    }
    // Writes a drop as in "Ax1". The item is dereferenced, so a drop without one must already have
    // been left out by the package.
    static std::vector<std::string> dropped(const std::vector<ItemTreasureInfo>& drops) {
        std::vector<std::string> out;
        for (const auto& d : drops) out.push_back(d.item->ID + "x" + std::to_string(d.quantity));
        return out;
    }
};

// Scripted draws: the shuffle's whole-number draws first (k = n - 1 keeps the order), then
// the unit u that places r = u × total.
TEST_F(ItemExtractionTest, TheWeightedPickWalksTheShuffledEntries) {
    const auto entries = table({1, 3, 0, -2, 2});  // counted total 6
    // Five entries take four draws, for n = 5 down to 2; k = n - 1 swaps an entry with itself.
    const std::vector<int> keepOrder = {4, 3, 2, 1};
    // Each draw swaps index 0 with the last open place: 0 1 2 3 4 becomes 4 1 2 3 0, then 3 1 2 4
    // 0, then 2 1 3 4 0, then 1 2 3 4 0.
    const std::vector<int> rotate = {0, 0, 0, 0};  // walks entries 1, 2, 3, 4, 0
    struct Case {
        std::vector<int> shuffle;
        float unit;
        int picked;
    };
    // In kept order the running sums are 1, 4 and 6: unit 0.16 gives r = 0.96, entry 0; 0.2 gives
    // 1.2, entry 1; 0.7 gives 4.2, entry 4. Rotated, the sums are 3, 5 and 6: unit 0.5 gives r =
    // 3, which is no longer below the sum of entry 1, so the walk goes on to entry 4.
    const std::vector<Case> cases = {
        {keepOrder, 0.0f, 0}, {keepOrder, 0.16f, 0}, {keepOrder, 0.2f, 1}, {keepOrder, 0.5f, 1},
        {keepOrder, 0.7f, 4}, {keepOrder, 1.0f, 4},  // r = total: the last positive entry, never nothing
        {rotate, 0.0f, 1},    {rotate, 0.5f, 4},     {rotate, 0.9f, 0},          {rotate, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit);
        engine::Random::scriptInts(c.shuffle);
        engine::Random::scriptUnits({c.unit});
        const IntRandomConfig* picked = RPGUltis::RandomWithWeight(entries);
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(picked->value, c.picked);
        // Nothing left over means all four whole draws were used, so the zero and negative entries
        // are shuffled along with the others.
        EXPECT_EQ(engine::Random::scriptedLeft(), 0u);
    }
    EXPECT_TRUE(log().containsSubstring("negative weight"));

    // Null is the answer for no entries, for no positive weight, and for a list holding just a
    // null rule, which has to be passed over and not read.
    EXPECT_EQ(RPGUltis::RandomWithWeight(std::vector<IntRandomConfig>{}), nullptr);
    EXPECT_EQ(RPGUltis::RandomWithWeight(table({0, 0, -4})), nullptr);
    EXPECT_EQ(RPGUltis::RandomWithWeight(std::vector<ItemExtractConfig*>{nullptr}), nullptr);
}

TEST_F(ItemExtractionTest, SeededPicksFollowTheWeightsAndNeverTheEmptyOnes) {
    const auto entries = table({1, 0, 3, -5});
    std::map<int, int> counts;
    for (int i = 0; i < 4000; ++i) counts[RPGUltis::RandomWithWeight(entries)->value]++;
    EXPECT_EQ(counts.count(1), 0u);
    EXPECT_EQ(counts.count(3), 0u);
    // The counted total is 1 + 3 = 4, so entry 2 should win 3/4 of the picks. Over 4000 picks the
    // standard deviation is about 0.007, which leaves 0.03 ample room.
    EXPECT_NEAR(counts[2] / 4000.0, 0.75, 0.03);
}

TEST_F(ItemExtractionTest, APackageGivesItsFixedDropsThenOneWeightedDrop) {
    BaseItem& a = thing("A");
    BaseItem& b = thing("B");
    BaseItem& c = thing("C");
    BaseItem& d = thing("D");
    ItemPackage package;
    package.items.push_back(rule(&a, 0));
    package.items.push_back(std::make_unique<NoItem>());
    package.items.back()->weight = 0;
    package.items.push_back(rule(&b, 0, {2, 3}));
    package.items.push_back(rule(&c, 3));
    package.items.push_back(rule(nullptr, 0));        // no item: left out
    package.items.push_back(rule(&a, 0, {0, 0}));     // no units: left out
    package.items.push_back(rule(&d, 1));
    package.items.push_back(rule(&a, -1));            // never drops

    // Only C and D enter the weighted pick, with total 3 + 1 = 4, and two entries take one shuffle
    // draw. Unit 0.5 gives r = 2, inside C's 3; 0.8 gives 3.2 and 1.0 gives 4, both D.
    engine::Random::scriptInts({1});  // the weighted rules keep their order
    engine::Random::scriptUnits({0.5f});
    EXPECT_EQ(dropped(package.Extract()), (std::vector<std::string>{"Ax1", "Bx2", "Cx1"}));
    engine::Random::scriptInts({1});
    engine::Random::scriptUnits({0.8f});
    EXPECT_EQ(dropped(package.Extract()), (std::vector<std::string>{"Ax1", "Bx2", "Dx1"}));
    engine::Random::scriptInts({1});
    engine::Random::scriptUnits({1.0f});
    EXPECT_EQ(dropped(package.Extract()), (std::vector<std::string>{"Ax1", "Bx2", "Dx1"}))
        << "a draw at the total still gives a weighted drop";

    // Only weight-0 rules: one drop each and no weighted drop; one pick over all finds nothing.
    ItemPackage fixed;
    fixed.items.push_back(rule(&a, 0));
    fixed.items.push_back(rule(&b, 0));
    EXPECT_EQ(dropped(fixed.Extract()), (std::vector<std::string>{"Ax1", "Bx1"}));
    EXPECT_TRUE(fixed.ExtractWithRank(3).empty());
    EXPECT_TRUE(ItemPackage().Extract().empty());

    // Here all eight rules are shuffled together, hence seven draws. Fixed rules have no chance in
    // this pick, so a single weighted drop comes out.
    engine::Random::scriptInts({0, 0, 0, 0, 0, 0, 0});
    engine::Random::scriptUnits({0.0f});
    EXPECT_EQ(dropped(package.ExtractWithRank(0)).size(), 1u);
}

TEST_F(ItemExtractionTest, QuantitiesAndRanksComeFromTheRangeOrTheTables) {
    ItemExtractConfig range;
    range.randomQuantity = {2, 5};
    // Scripted numbers stand for the quantity itself and are held within the range, so 9 comes out
    // as 4.
    engine::Random::scriptInts({2, 4, 9});
    EXPECT_EQ(range.ExtractData()->quantity, 2);
    EXPECT_EQ(range.ExtractData()->quantity, 4);
    EXPECT_EQ(range.ExtractData()->quantity, 4) << "5 is never drawn";
    std::map<int, int> seen;
    for (int i = 0; i < 300; ++i) seen[range.ExtractData()->quantity]++;
    // The three values are 2, 3 and 4; with 300 draws, missing one of them is practically
    // impossible.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.begin()->first, 2);
    EXPECT_EQ(seen.rbegin()->first, 4);
    EXPECT_EQ(range.ExtractData()->rank, 0);
    EXPECT_EQ(range.Quantity(), "2 - 5");
    EXPECT_EQ(ItemExtractConfig().Quantity(), "1");
    EXPECT_EQ(ItemExtractConfig().ExtractData()->quantity, 1);

    ItemExtractConfig ranked;
    ranked.configRank = true;
    ranked.randomQuantity = {3, 3};
    EXPECT_EQ(ranked.Quantity(), "");
    auto both = ranked.ExtractData();
    EXPECT_EQ(both->quantity, 3) << "both tables empty: the range";
    EXPECT_EQ(both->rank, 0);

    ranked.rankConfig = table({0, 1});  // always rank 1
    // One filled table is enough to switch the range off: the empty quantity table now gives 1,
    // not the range's 3.
    auto rankOnly = ranked.ExtractData();
    EXPECT_EQ(rankOnly->quantity, 1);
    EXPECT_EQ(rankOnly->rank, 1);

    ranked.quantityConfig = table({0, 0, 0, 0, 0, 2});  // always 5
    EXPECT_EQ(ranked.ExtractData()->quantity, 5);
    // A table with entries but no positive weight is not treated like an empty one: the quantity
    // is 0, not 1.
    ranked.quantityConfig = table({0});
    EXPECT_EQ(ranked.ExtractData()->quantity, 0) << "nothing to pick";

    ItemTreasureInfo drop;
    drop.item = &thing("Gem", 0, "Currency");
    drop.quantity = 7;
    drop.rank = 2;
    drop.levelRank = 4;
    const ItemWithQuantity line = drop.ToItemWithQuantity();
    EXPECT_EQ(line.item, drop.item);
    EXPECT_EQ(line.quantity, 7);
    EXPECT_EQ(line.rank, 2);
}

TEST_F(ItemExtractionTest, CategoryAndEquipmentRulesDrawFromTheirPools) {
    BaseItem& coin = thing("Coin", 0, "Currency");
    BaseItem& gem = thing("Gem", 0, "Currency");
    // Lands in the default Material category, so it must stay out of the Currency pool.
    thing("Ore");
    CategoryExtractConfig currencies;
    currencies.CategoryItems = {&category("Currency")};
    // The draw is an index into the pool, which keeps the order of making: Coin is 0, Gem is 1.
    engine::Random::scriptInts({1});
    EXPECT_EQ(currencies.ExtractData()->item, &gem);
    engine::Random::scriptInts({0});
    EXPECT_EQ(currencies.ExtractData()->item, &coin);
    CategoryExtractConfig none;
    none.CategoryItems = {&category("Empty")};
    // An empty pool still yields a result object, just without an item, so callers have to check
    // the item.
    EXPECT_FALSE(none.ExtractData()->item);

    auto& weapons = item<EquipmentCategorySlot>("WeaponSlot", &category("EquipmentSlot"));
    auto& armours = item<EquipmentCategorySlot>("ArmorSlot", &category("EquipmentSlot"));
    auto equipment = [&](const std::string& id, EquipmentCategorySlot& slot, bool special) -> CharacterEquipmentItem& {
        auto& e = item<CharacterEquipmentItem>(id, &category("Equipment"));
        e.categorySlot = &slot;
        e.itemS = special;
        return e;
    };
    auto& axe = equipment("Axe", weapons, false);
    // Special equipment must not show up in a pool, even when its slot matches.
    equipment("Excalibur", weapons, true);
    auto& mail = equipment("Mail", armours, false);

    // With no slot types set, every slot counts; a filled list narrows the pool to its slots.
    CharacterEquipmentExtractConfig any;
    EXPECT_EQ(any.GetPoolItem(), (std::vector<CharacterEquipmentItem*>{&axe, &mail}));
    any.equipSlotTypes = {&armours};
    EXPECT_EQ(any.GetPoolItem(), (std::vector<CharacterEquipmentItem*>{&mail}));
    EXPECT_EQ(any.ExtractData()->item, static_cast<BaseItem*>(&mail));
    any.equipSlotTypes = {&item<EquipmentCategorySlot>("RingSlot", &category("EquipmentSlot"))};
    EXPECT_FALSE(any.ExtractData()->item);

    // A package leaves out the drop that found no item.
    ItemPackage package;
    package.items.push_back(std::make_unique<CharacterEquipmentExtractConfig>(any));
    package.items.back()->weight = 0;
    // The copied rule still asks for RingSlot, which no equipment uses, so its pool is empty.
    EXPECT_TRUE(package.Extract().empty());
}

TEST_F(ItemExtractionTest, AssignBuildsWeightedRulesFromTheRateRows) {
    BaseItem& common = thing("Common");
    common.rank = 1;
    BaseItem& rare = thing("Rare");
    rare.rank = 2;
    BaseItem& epic = thing("Epic");
    epic.rank = 3;
    ItemPackage package;
    package.items.push_back(rule(&epic, 9));
    package.itemTool = {&common, &rare, &epic};
    package.rate = {{1, 5}, {2, 0}, {1, 9}};
    package.Assign();
    // Assign replaces the old Epic rule. Row {1, 5} gives Common weight 5, row {2, 0} gives Rare
    // no rule, the second row for rank 1 changes nothing, and Epic has no row for rank 3.
    ASSERT_EQ(package.items.size(), 1u);
    const auto* only = dynamic_cast<const SimpleItemExtractConfig*>(package.items[0].get());
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(only->item, &common);
    EXPECT_EQ(only->weight, 5);
}

TEST_F(ItemExtractionTest, PackagesLoadWithTheirRuleKinds) {
    assets().loadText(R"([
      {"$type": "RPG.Scripts.Inventory.BaseItem", "ID": "Ruby"},
      {"$type": "ItemPackage", "ID": "Pouch", "openTreasure": true, "items": [
        {"$type": "SimpleItemExtractConfig", "item": "Ruby", "weight": 0, "randomQuantity": {"x": 4, "y": 4}},
        {"$type": "NoItem", "weight": 2},
        {"$type": "CategoryExtractConfig", "weight": 1, "configRank": true,
         "rankConfig": [{"weight": 1, "value": 2}]}]}
    ])",
                      "pouch.json");
    auto* pouch = assets().find<ItemPackage>("Pouch");
    ASSERT_NE(pouch, nullptr);
    ASSERT_EQ(pouch->items.size(), 3u);
    EXPECT_NE(dynamic_cast<NoItem*>(pouch->items[1].get()), nullptr);
    EXPECT_EQ(pouch->items[2]->rankConfig.size(), 1u);
    EXPECT_TRUE(pouch->openTreasure);
    // The blank (weight 2) and the category rule (weight 1) share a total of 3. Unit 0 gives r =
    // 0, inside the blank, which adds no drop, so just the fixed Ruby rule shows, with 4 from its
    // equal bounds.
    engine::Random::scriptInts({1});
    engine::Random::scriptUnits({0.0f});  // the blank
    EXPECT_EQ(dropped(pouch->Extract()), std::vector<std::string>{"Rubyx4"});
    EXPECT_EQ(log().count(engine::LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace inventory_test
