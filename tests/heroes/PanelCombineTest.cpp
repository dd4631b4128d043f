// The merge screen: three of a kind to the next rank step, in one save, with worn copies as
// materials, the tap rules of the list and the refusals.

#include <gtest/gtest.h>

#include <algorithm>

#include "heroes/EquipmentTest.h"

namespace equip_test {
namespace {

// Each test puts stacks into the inventory, picks a main through slotSelect, taps list cells to
// fill the merge cells and then merges. A tap can place a material, clear the main or do nothing,
// depending on how the tapped stack compares with the main. Combine only starts the cells' flight;
// the rank, the inventory, the save and the events change when it ends, so time must be stepped
// before checking them. Stacks are followed by pointer throughout, because copies of one item at
// one rank look alike.
class PanelCombineTest : public EquipmentTest {
protected:
    // Two frames pass first so that the list has its tab and its stacks before a main is set. Pass
    // null to leave the choice of main to the test.
    PanelCombine& open(const std::shared_ptr<SlotInventory>& main) {
        PanelCombine& screen = merge();
        step();
        step();
        if (main) screen.slotSelect->value(main);
        return screen;
    }
    // Taps the list cell showing that stack.
    void tap(const std::shared_ptr<SlotInventory>& stack) {
        // The index is looked up at each tap, since a cell's position depends on the order the
        // list shows at that moment.
        const auto& shown = merge().data().items();
        auto it = std::find(shown.begin(), shown.end(), stack);
        // A fatal assertion in a helper leaves only the helper, so the test itself runs on after a
        // stack is not found.
        ASSERT_NE(it, shown.end()) << stack->item << " is not listed";
        merge().WrapSelectItem(static_cast<int>(it - shown.begin()));
    }
    std::vector<std::string> cells() {
        std::vector<std::string> out;
        // The main fills the first of these cells, and materials follow it.
        for (const auto& c : merge().requireMerge)
            out.push_back(c->Filled() ? c->Data()->item + " " + std::to_string(c->Data()->GetRank()) : "-");
        return out;
    }
    bool holds(const std::shared_ptr<SlotInventory>& stack) {
        return std::find(inventory().slots.begin(), inventory().slots.end(), stack) != inventory().slots.end();
    }
    // Merge, then the cells' flight (2.3 s).
    void combine() {
        merge().Combine();
        // 2.6 s leaves 0.3 s to spare after the flight.
        stepSeconds(2.6f, 0.05f);
    }
};

TEST_F(PanelCombineTest, ThreeCopiesBecomeOneOfTheNextRankAtLevelOne) {
    // The levels 7, 3 and 1 differ on purpose: materials need not match in level, and the main's
    // own 7 is lost in the merge.
    auto main = give("IronSword", 1, 0, 7);
    auto second = give("IronSword", 1, 0, 3);
    auto third = give("IronSword", 1, 0, 1);
    record().levelSlotUpgrade["MainWeapon"] = 5;
    open(main);
    EXPECT_EQ(cells(), (std::vector<std::string>{"IronSword 1", "-", "-"}));
    // The result is previewed from the main alone, before any material is placed.
    EXPECT_EQ(merge().resultMerge->Data()->GetRank(), 2);
    tap(second);
    tap(third);
    EXPECT_EQ(cells(), (std::vector<std::string>{"IronSword 1", "IronSword 1", "IronSword 1"}));
    EXPECT_TRUE(merge().btnCombine->sceneObject().activeSelf());

    // Taken just before the merge, so that the two removed stacks and the single save are measured
    // against it.
    const size_t stacks = inventory().slots.size();
    const int before = saves();
    merge().Combine();
    // Nothing changes until the cells have flown.
    EXPECT_TRUE(holds(second));
    EXPECT_EQ(main->GetRank(), 1);
    stepSeconds(2.6f, 0.05f);

    EXPECT_EQ(main->GetRank(), 2);
    EXPECT_EQ(main->GetRank1(), 0);
    EXPECT_EQ(main->dataExtend->Level(), 1);
    EXPECT_FALSE(holds(second));
    EXPECT_FALSE(holds(third));
    EXPECT_EQ(inventory().slots.size(), stacks - 2);
    // The upgrade level belongs to the slot and not to the sword, so it outlives the level reset.
    EXPECT_EQ(record().levelSlotUpgrade["MainWeapon"], 5);
    EXPECT_EQ(saves(), before + 1);
    ASSERT_EQ(combineEvents.events.size(), 1u);
    EXPECT_EQ(combineEvents.events[0].item, "IronSword");
    // The popup shows the result already applied: no grant, nothing kept pending.
    ASSERT_EQ(rewardEvents.events.size(), 1u);
    EXPECT_EQ(rewardEvents.events[0].title, "Success");
    EXPECT_FALSE(rewardEvents.events[0].placement);
    ASSERT_EQ(rewardEvents.events[0].items.size(), 1u);
    EXPECT_EQ(rewardEvents.events[0].items[0].rank, 2);
    EXPECT_TRUE(record().pendingRewards.empty());
    // The store has the merged record.
    GameData stored = saved();
    // Counting in the stored copy shows that the materials' removal and the new rank reached the
    // store together.
    int swords = 0;
    for (const auto& s : stored.mainGameInventory->slots)
        if (s->item == "IronSword") {
            ++swords;
            EXPECT_EQ(s->dataExtend->Rank(), 2);
        }
    EXPECT_EQ(swords, 1);
}

TEST_F(PanelCombineTest, AWornMaterialIsTakenOffFirstAndItsWidgetFollows) {
    auto main = give("ChainMail", 1, 0);
    auto worn = give("ChainMail", 1, 0, 4, true);
    auto third = give("ChainMail", 1, 0);
    EquipmentSlot& armor = slotWidget("SlotArmor");
    // The widget must already show the worn vest, or its being empty after the merge would prove
    // nothing.
    ASSERT_EQ(armor.SlotInventory(), worn);
    open(main);
    tap(worn);
    tap(third);
    // Cleared so that an unequip found below can only come from the merge.
    inventoryEvents.events.clear();
    combine();
    EXPECT_FALSE(holds(worn));
    // The test still holds the removed stack, so its worn flag can be read after it has left the
    // inventory.
    EXPECT_FALSE(worn->dataExtend->IsEquip());
    EXPECT_EQ(armor.SlotInventory(), nullptr);
    const bool unequipRaised =
        std::any_of(inventoryEvents.events.begin(), inventoryEvents.events.end(),
                    [&](const auto& e) { return e.currentSlot == worn && e.behaviorType == BehaviorType::UnEquip; });
    EXPECT_TRUE(unequipRaised);
    GameData stored = saved();
    // Stacks without extended data, which cannot be worn, are passed over.
    for (const auto& s : stored.mainGameInventory->slots) EXPECT_FALSE(s->dataExtend && s->dataExtend->IsEquip());
}

TEST_F(PanelCombineTest, AWornMainKeepsItsWidgetWhichShowsTheNewRank) {
    auto main = give("SilverRing", 3, 2, 1, true);
    auto second = give("SilverRing", 3, 2);
    auto third = give("SilverRing", 3, 1);  // a lower sub-rank is accepted; the result follows the main
    EquipmentSlot& ring = slotWidget("SlotRing");
    open(main);
    tap(second);
    tap(third);
    combine();
    EXPECT_EQ(main->GetRank(), 4);
    // 3.2 becomes 4.0: the sub-rank starts again at 0 with the new rank.
    EXPECT_EQ(main->GetRank1(), 0);
    EXPECT_EQ(ring.SlotInventory(), main);
    EXPECT_EQ(ring.frameRank[0]->Image()->sprite()->name(), "RankFrame4");
}

TEST_F(PanelCombineTest, TapsOnTheListFollowTheMainsItemRankAndSubRank) {
    auto main = give("IronSword", 2, 0);
    auto other = give("SteelAxe", 2, 0);
    auto lower = give("IronSword", 1, 0);
    auto higher = give("IronSword", 3, 0);
    auto higherSub = give("IronSword", 3, 1);
    auto same = give("IronSword", 2, 0);
    struct Case {
        const char* what;
        std::shared_ptr<SlotInventory> tapped;
        bool mainStays;
        bool placed;
    } cases[] = {
        {"another item at the same rank clears the main", other, false, false},
        {"the same item at a lower rank clears the main", lower, false, false},
        {"the same item at a higher rank is blocked", higher, true, false},
        {"the same item at the same rank is placed", same, true, true},
        {"the main itself clears the main", main, false, false},
    };
    open(nullptr);
    for (const Case& c : cases) {
        // Set anew for each case, because some taps clear it.
        merge().slotSelect->value(main);
        tap(c.tapped);
        EXPECT_EQ(merge().Main() == main, c.mainStays) << c.what;
        // The main sits in a merge cell itself, so it is left out of what counts as a placed
        // material.
        EXPECT_EQ(merge().InMergeCell(c.tapped.get()) && c.tapped != main, c.placed) << c.what;
    }
    // From rank 3 sub-rank 0, a sub-rank above the main's is not suitable.
    merge().slotSelect->value(higher);
    tap(higherSub);
    // Tapping 3.1 with a main of 3.0 is blocked and leaves the main, unlike a tap on a lower rank,
    // which clears it.
    EXPECT_EQ(merge().Main(), higher);
    EXPECT_FALSE(merge().InMergeCell(higherSub.get()));
    EXPECT_FALSE(merge().Suitable(*higherSub));
}

TEST_F(PanelCombineTest, TheThreeOfAKindMarkerNeedsThreeCopiesAndCountsAWornOne) {
    auto first = give("CopperRing", 1, 0);
    auto second = give("CopperRing", 1, 0);
    open(nullptr);
    EXPECT_FALSE(PanelCombine::MergeAble(*first));
    give("CopperRing", 1, 0, 1, true);
    // Choosing the tab again reloads the list with the third ring before the marker is asked once
    // more.
    merge().ChooseCategory(0);
    EXPECT_TRUE(PanelCombine::MergeAble(*first));
    // Sub-ranks are kept apart: one ring at 1.1 gains nothing from the three at 1.0.
    EXPECT_FALSE(PanelCombine::MergeAble(*give("CopperRing", 1, 1)));
}

TEST_F(PanelCombineTest, ATabWithTwoStacksShowsFiveCells) {
    give("IronSword", 1);
    give("LeatherVest", 1);
    open(nullptr);
    // The count includes the empty cells that pad the two stacks to five.
    EXPECT_EQ(merge().itemCount(), 5);
}

TEST_F(PanelCombineTest, ARankFiveMainHasNothingToMergeInto) {
    auto main = give("DragonBlade", 5, 0);
    auto second = give("DragonBlade", 5, 0);
    auto third = give("DragonBlade", 5, 0);
    open(main);
    // Rank 5 has no next step, so the result cell stays empty even with a main chosen.
    EXPECT_FALSE(merge().resultMerge->Filled());
    tap(second);
    tap(third);
    combine();
    EXPECT_TRUE(holds(second));
    EXPECT_TRUE(holds(third));
    EXPECT_EQ(main->GetRank(), 5);
    EXPECT_TRUE(combineEvents.events.empty());
    // The refusal leaves lines in the log, which are expected here and removed once seen.
    ASSERT_FALSE(log().lines().empty());
    log().clear();
}

TEST_F(PanelCombineTest, MergingWithAnEmptyCellIsRefusedWithAToast) {
    auto main = give("IronSword", 1, 0);
    // The second copy is owned but never tapped, so owning materials does not fill the cells.
    give("IronSword", 1, 0);
    open(main);
    // The refusal comes at once, without any flight to wait for.
    merge().Combine();
    ASSERT_EQ(toasts.events.size(), 1u);
    EXPECT_EQ(toasts.events[0].toastString, "Select 3 weapon to merge");
    EXPECT_EQ(main->GetRank(), 1);
}

}  // namespace
}  // namespace equip_test
