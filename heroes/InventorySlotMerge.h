#pragma once
// A list cell of the merge screen: the inventory cell plus markers for a stack already in a
// merge cell, one that cannot be merged with the main, and three of a kind.

#include "heroes/InventorySlotUI.h"
#include "heroes/SlotInventoryVariable.h"

class PanelCombine;

class InventorySlotMerge : public InventorySlotUI {
public:
    engine::Ref<SlotInventoryVariable> selectSlot;
    engine::Ref<engine::Image> notSuitable;
    engine::Ref<engine::Image> selectSlotLayer;
    engine::Ref<engine::SceneObject> notifyMerge;  // optional
    engine::Ref<::PanelCombine> PanelCombine;

    void SetData(std::shared_ptr<SlotInventory> slot) override;
    bool IsMergeAble() const;
    bool IsBlock() const;
    bool IsSelect() const;
    // Redraws the markers.
    void SelectSlot();

    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<InventorySlotMerge>& f);

private:
    engine::Connection listener_;
};
