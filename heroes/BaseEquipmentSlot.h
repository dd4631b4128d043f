#pragma once
// What the equipment slot widgets (EquipmentSlot, PetEquipmentSlot) share: each shows the
// worn stack of its slot from the saved main inventory, follows inventory changes and merges
// on the event bus, and opens the item detail on a tap. Each kind keeps a static list of its
// enabled widgets, in order of enabling, which the item detail panel picks targets from.
//
// The stack shown is read through SlotInventory() (stored in _slotInventory).

#include <memory>
#include <vector>

#include "data/inventory/BehaviorInventoryEvent.h"
#include "data/inventory/EquipmentCategorySlot.h"
#include "engine/core/EventBus.h"
#include "engine/data/Fields.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/ImageSpritePicker.h"
#include "framework/ui/UIElement.h"
#include "heroes/CombineEquipEvent.h"
#include "heroes/IEquipmentSlot.h"

class StatSelectorModifer;

class BaseEquipmentSlot : public engine::Component,
                          public IEquipmentSlot,
                          public engine::IBusListener<BehaviorInventoryEvent>,
                          public engine::IBusListener<CombineEquipEvent> {
public:
    engine::Ref<EquipmentCategorySlot> categoryItem;
    engine::Ref<engine::Image> icon;       // the category's grey placeholder
    engine::Ref<engine::Image> iconClass;  // optional
    engine::Ref<UIElement> slot;           // shown while an item is worn
    std::vector<engine::Ref<ImageSpritePicker>> frameRank;
    std::vector<engine::Ref<engine::FeedbackPlayer>> rankPlayer;  // by rank, entries optional
    engine::Ref<engine::Image> iconEquipment;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::FeedbackPlayer> onEquipPlayer;
    std::shared_ptr<::SlotInventory> _slotInventory;

    std::shared_ptr<::SlotInventory> SlotInventory() const override { return _slotInventory; }
    void SetData(std::shared_ptr<::SlotInventory> stack) override;
    void Action() override;

    // Finds and shows the worn stack of this widget.
    void FindEquipInSlot();
    // Opens the item detail of the stack shown.
    void Select();
    // None without a stack or for other items; else an empty list.
    std::unique_ptr<std::vector<StatSelectorModifer>> GetBuffBooster() const;

    void OnBusEvent(const BehaviorInventoryEvent& e) override;
    void OnBusEvent(const CombineEquipEvent& e) override;

    // A button on the widget's object opens the worn item's detail (Select).
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<BaseEquipmentSlot>& f);

protected:
    // The stack is the worn stack this widget shows.
    virtual bool Holds(const ::SlotInventory& stack) const = 0;
    virtual void Register(bool enabled) = 0;
    // The kind's own draw steps after the shared ones.
    virtual void DrawMore(const ::SlotInventory& stack) { (void)stack; }
    virtual void OnCleared(bool wasShown) { (void)wasShown; }
};
