// A seeded run of equips, swaps, upgrades and merges over a full inventory: no stack is made
// or lost except the two materials of each merge, at most one stack per slot category is worn
// (the one its widget shows), and the stored record reads back the same.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "data/GameManager.h"
#include "engine/core/Random.h"
#include "heroes/EquipmentRules.h"
#include "heroes/EquipmentTest.h"

namespace equip_test {
namespace {

using EquipmentSequenceTest = EquipmentTest;

// Writes -1 for rank, sub-rank and level when a stack has no extend data, so such a stack still
// differs in text from a real rank 0.
std::string describeStack(const SlotInventory& s) {
    const IExtendData* d = s.dataExtend.get();
    return s.item + " r" + std::to_string(d ? d->Rank() : -1) + "." + std::to_string(d ? d->Rank1() : -1) + " L" +
           std::to_string(d ? d->Level() : -1) + (d && d->IsEquip() ? " worn" : "");
}

// A multiset keeps duplicates: two identical swords count twice, so losing one of them shows up.
// It also makes the comparison independent of the inventory's order.
std::multiset<std::string> equipmentOf(const Inventory& inventory) {
    std::multiset<std::string> out;
    for (const auto& s : inventory.slots)
        if (s->GetItem<CharacterEquipmentItem>()) out.insert(describeStack(*s));
    return out;
}

TEST_F(EquipmentSequenceTest, ASeededRunKeepsItemsAndWornSlotsConsistentThroughASaveAndLoad) {
    const char* ids[] = {"IronSword", "SteelAxe", "LeatherVest", "ChainMail", "CopperRing", "SilverRing"};
    // Makes 30 stacks, five of each id. Copies 0, 2 and 4 get rank 0 and copies 1 and 3 get rank
    // 1, so each id has the three equal stacks that a merge needs from the start.
    for (int copy = 0; copy < 5; ++copy)
        for (const char* id : ids) give(id, copy % 2);
    hold("Coin", 5000000);
    hold("UpgradeScroll", 5000);
    // The widgets exist before the first turn and are not refreshed by hand, so what they show
    // later depends on the events raised during the run.
    std::map<std::string, EquipmentSlot*> widgets;
    for (const char* c : {"MainWeapon", "SlotArmor", "SlotRing"}) widgets[c] = &slotWidget(c);

    // A fixed seed gives the same picks on each run, so a failing turn number can be reproduced.
    engine::Random::seed(31);
    // Returns shared pointers, so a stack that a merge removes from the inventory stays valid in
    // the turn's own list.
    auto equipment = [&] {
        std::vector<std::shared_ptr<SlotInventory>> out;
        for (const auto& s : inventory().slots)
            if (s->GetItem<CharacterEquipmentItem>()) out.push_back(s);
        return out;
    };
    size_t expected = equipment().size();
    int merges = 0;
    for (int turn = 0; turn < 150; ++turn) {
        auto all = equipment();
        // The size is passed as the upper bound, so the index is valid only because that bound is
        // exclusive.
        auto pick = all[static_cast<size_t>(engine::Random::range(0, static_cast<int>(all.size())))];
        switch (engine::Random::range(0, 3)) {
            case 0: show(pick).Equip(); break;
            case 1: show(pick).Upgrade(); break;
            default: {
                std::vector<std::shared_ptr<SlotInventory>> materials;
                // Takes the first two other stacks of the same item and rank whose sub-rank is not
                // above the picked one. For a 3.1 pick, 3.0 and 3.1 will do but 3.2 will not.
                for (const auto& s : all)
                    if (s != pick && s->item == pick->item && s->GetRank() == pick->GetRank() &&
                        s->GetRank1() <= pick->GetRank1() && materials.size() < 2)
                        materials.push_back(s);
                // Leaves only the switch, so the checks below still run for a turn without a
                // merge.
                if (materials.size() < 2) break;
                std::vector<std::shared_ptr<SlotInventory>> unequipped;
                bool merged = false;
                GameManager::ChangeRecord(
                    [&] { merged = EquipmentRules::Merge(inventory(), pick, materials, &unequipped); });
                // Merge only lists the stacks it took off. They are announced here, after the
                // record change has finished, so that the widgets can drop them.
                for (const auto& s : unequipped)
                    engine::EventBus::Raise(BehaviorInventoryEvent{&inventory(), 0, s, BehaviorType::UnEquip});
                if (merged) {
                    // Three stacks go in and one comes out.
                    expected -= 2;
                    ++merges;
                }
            }
        }
        ASSERT_EQ(equipment().size(), expected) << "turn " << turn;
        std::map<std::string, int> worn;
        for (const auto& s : equipment())
            if (EquipmentRules::IsEquipped(*s)) ++worn[s->GetItem<CharacterEquipmentItem>()->categorySlot->ID];
        for (const auto& [slotCategory, widget] : widgets) {
            // Indexing the map adds a zero for a category with nothing worn, so the check below
            // then expects an empty widget.
            ASSERT_LE(worn[slotCategory], 1) << "turn " << turn;
            const auto shown = widget->SlotInventory();
            ASSERT_EQ(shown != nullptr, worn[slotCategory] == 1) << slotCategory << " turn " << turn;
            if (shown) {
                ASSERT_TRUE(EquipmentRules::IsEquipped(*shown)) << slotCategory << " turn " << turn;
            }
        }
    }
    // Without a merge the count check above would prove little, so the seed has to lead to at
    // least one.
    EXPECT_GT(merges, 0);
    toasts.events.clear();

    GameData stored = saved();
    // Compares descriptions rather than pointers, since the loaded stacks are different objects
    // from the live ones.
    EXPECT_EQ(equipmentOf(*stored.mainGameInventory), equipmentOf(inventory()));
    EXPECT_EQ(stored.levelSlotUpgrade, record().levelSlotUpgrade);
    EXPECT_EQ(stored.mainGameInventory->GetQuantity("Coin", "Currency"), held("Coin"));
}

}  // namespace
}  // namespace equip_test
