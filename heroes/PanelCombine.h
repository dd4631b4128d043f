#pragma once
// The merge screen: three copies of one equipment item at the same rank and sub-rank become
// one copy of the next rank step (the ladder of EquipmentRules::NextRank).
//
// The main stack (slotSelect, also set by the item detail panel) sits in merge cell 0, the
// result is previewed beside it, and the list offers the stacks that may fill the other
// cells: the same item, the same rank, a sub-rank no higher than the main's (a lower one is
// accepted; the result comes from the main alone). Worn copies may be materials; a merge that
// takes one unequips it first. A rank-5 main has no next step: no result, no merge.
//
// Combine plays the cells' animation and merges when it ends (closing mid-way changes
// nothing): in one save the materials leave the saved main inventory and the main stack
// takes the next rank and sub-rank at level 1; the category's upgrade level is untouched.
// Then UnEquip is raised for each worn material taken, the "Success" popup shows the result
// (display only: it grants nothing) and CombineEquipEvent tells the slot widgets.

#include <map>
#include <memory>
#include <vector>

#include "data/inventory/CharacterEquipmentItem.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/ui/Button.h"
#include "heroes/BaseInventory.h"
#include "heroes/CategoryInfo.h"
#include "heroes/CategoryPanel.h"
#include "heroes/DisplayBoosterBox.h"
#include "heroes/InventorySlotMerge.h"
#include "heroes/ItemDisplayBoosterUpRank.h"
#include "heroes/SlotInventoryVariable.h"
#include "heroes/SlotMergeItemUI.h"

class PanelCombine : public BaseInventory {
public:
    using Stack = std::shared_ptr<SlotInventory>;

    engine::Ref<SlotInventoryVariable> slotSelect;
    std::vector<engine::Ref<SlotMergeItemUI>> requireMerge;
    engine::Ref<SlotMergeItemUI> resultMerge;
    engine::Ref<engine::Button> btnCombine;
    engine::Ref<engine::FeedbackPlayer> startAnimationMerge;  // optional
    engine::Ref<UIElement> containerListWeapon;
    engine::Ref<UIElement> statPanel;
    engine::Ref<UIElement> tapToClose;                        // optional
    engine::Ref<DisplayBoosterStatUpRank> boxDisplayBooster;  // not filled
    engine::Ref<ItemDisplayBoosterUpRank> mainStat;           // not filled
    engine::Ref<engine::Button> btnAgain;                     // optional
    engine::Ref<CategoryPanel> categoryPanel;
    std::vector<CategoryInfo> displayCategory;
    inline static engine::Ref<PanelCombine> Instance;
    // Every equipment stack of the main inventory by item, rebuilt by every tab choice.
    inline static std::map<const CharacterEquipmentItem*, std::vector<Stack>> slotInventories;
    Stack _unSelectMemory;
    bool _isEquip = false;  // only logged
    Stack cacheSlotSelect;

    const std::vector<Stack>& DataSource() const { return data().items(); }
    // Empty stacks are dropped, then up to 5 cells are padded when 4 or fewer remain.
    void DataSource(std::vector<Stack> value);

    void SelectSlot();
    void ChooseCategory(int tabIndex);
    void ClickItem(int index, engine::ListItemView& view, engine::PointerEventData& pointer);
    void WrapSelectItem(int index);
    void SelectItem(const Stack& stack);
    void Combine();
    void Again();
    void ReCombine();
    void UnSelectItem(SlotMergeItemUI& cell);
    void OnDoneUnSelectItem(SlotMergeItemUI& cell);
    void RemoveList(const Stack& slot) {
        (void)slot;
        UpdateList();
    }
    void UpdateList();
    void UpdateAllList();
    static bool MergeAble(const SlotInventory& stack);
    int Comparison(const Stack& x, const Stack& y) const;

    // The main stack (merge cell 0's); null when none.
    Stack Main() const;
    // A merge cell holds this stack.
    bool InMergeCell(const SlotInventory* stack) const;
    // The stack may be a material for the current main.
    bool Suitable(const SlotInventory& stack) const;
    bool Merging() const { return pending_ > 0; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<PanelCombine>& f);

private:
    void isEquip(bool value);
    void finishMerge(const Stack& result);
    SlotMergeItemUI* cell(size_t i) const { return i < requireMerge.size() ? requireMerge[i].get() : nullptr; }
    engine::Connection selectListener_, clickListener_;
    int pending_ = 0;
};
