/*
 * Keeps one widget in step with the worn stack that Holds accepts. FindEquipInSlot searches the
 * main inventory and passes a hit to SetData, which stores the stack and draws it; the bus
 * handlers then redraw that stored stack, clear it or search again. Derived kinds supply Holds and
 * Register, and can add steps through DrawMore and OnCleared. The subscriptions last only from
 * enable to disable, so the search in onEnable picks up changes made in between.
 */
#include "heroes/BaseEquipmentSlot.h"

#include <algorithm>

#include "data/inventory/CharacterEquipmentItem.h"
#include "data/stats/StatSelectorModifer.h"
#include "engine/core/Format.h"
#include "engine/data/Kinds.h"
#include "engine/ui/Button.h"
#include "heroes/EquipmentRules.h"
#include "heroes/ShowItemDetailEvent.h"

void BaseEquipmentSlot::onEnable() {
    if (engine::Image* image = icon.get()) image->sprite(categoryItem ? categoryItem->GetIcon("BlackWhite") : nullptr);
    engine::EventBus::Subscribe<BehaviorInventoryEvent>(this);
    engine::EventBus::Subscribe<CombineEquipEvent>(this);
    FindEquipInSlot();
    // Registration follows the search, so a kind's Register already finds the worn stack in place.
    Register(true);
}

void BaseEquipmentSlot::onDisable() {
    engine::EventBus::Unsubscribe<BehaviorInventoryEvent>(this);
    engine::EventBus::Unsubscribe<CombineEquipEvent>(this);
    Register(false);
}

void BaseEquipmentSlot::FindEquipInSlot() {
    std::shared_ptr<::SlotInventory> found;
    // The first match in inventory order wins. The dataExtend test stands before IsEquipped and
    // Holds, so neither is asked about a stack without data.
    if (const Inventory* inventory = EquipmentRules::MainInventory())
        for (const auto& stack : inventory->slots)
            if (stack && stack->dataExtend && EquipmentRules::IsEquipped(*stack) && Holds(*stack)) {
                found = stack;
                break;
            }
    if (UIElement* layer = slot.get()) layer->ShowBool(found != nullptr);
    if (found) SetData(found);
}

void BaseEquipmentSlot::SetData(std::shared_ptr<::SlotInventory> stack) {
    _slotInventory = std::move(stack);
    if (UIElement* layer = slot.get()) layer->show();
    // Everything below reads dataExtend, so a null stack or one without data stops here.
    if (!_slotInventory || !_slotInventory->dataExtend) return;
    const ::SlotInventory& shown = *_slotInventory;
    DrawMore(shown);
    const auto* item = shown.GetItem();
    if (engine::Image* image = iconEquipment.get()) image->sprite(item ? item->Icon() : nullptr);
    if (engine::Text* text = levelText.get()) text->text("Lv." + engine::toString(shown.dataExtend->Level()));
    const int rank = shown.dataExtend->Rank();
    // The negative test must come before the cast, which would turn -1 into a huge index. With
    // four entries, rank 3 plays the last one and rank 4 plays none.
    if (rank >= 0 && static_cast<size_t>(rank) < rankPlayer.size())
        if (engine::FeedbackPlayer* player = rankPlayer[static_cast<size_t>(rank)].get()) player->playFeedbacks();
    // The frame never falls below the item's own rank: item rank 2 with stack rank 0 gives frame
    // 2, and with stack rank 4 gives frame 4.
    const int frame = std::max(item ? item->rank : 0, rank);
    for (const auto& picker : frameRank)
        if (picker) picker->setFrameIndex(frame);
    // The cast yields null for a missing item as well as for other item types, and the class icon
    // is then left untouched.
    const auto* equipment = dynamic_cast<const CharacterEquipmentItem*>(item);
    if (engine::Image* image = iconClass.get(); image && !shown.Empty() && equipment)
        image->sprite(equipment->categorySlot ? equipment->categorySlot->Icon() : nullptr);
}

void BaseEquipmentSlot::Action() {
    if (_slotInventory && !_slotInventory->Empty())
        if (engine::FeedbackPlayer* player = onEquipPlayer.get()) player->playFeedbacks();
}

void BaseEquipmentSlot::onCreate() {
    if (engine::Button* b = getComponent<engine::Button>()) b->onClick.add(this, &BaseEquipmentSlot::Select);
}

void BaseEquipmentSlot::Select() {
    if (_slotInventory) engine::EventBus::Raise(ShowItemDetailEvent{_slotInventory, nullptr});
}

std::unique_ptr<std::vector<StatSelectorModifer>> BaseEquipmentSlot::GetBuffBooster() const {
    if (!_slotInventory || !_slotInventory->GetItem<CharacterEquipmentItem>()) return nullptr;
    return std::make_unique<std::vector<StatSelectorModifer>>();
}

void BaseEquipmentSlot::OnBusEvent(const BehaviorInventoryEvent& e) {
    // Redraws on every inventory event, whichever stack it names, since the level or rank shown
    // may have changed.
    if (_slotInventory) SetData(_slotInventory);
    const auto& stack = e.currentSlot;
    // Compares pointers, so only the very stack on display can clear the widget, and only once it
    // is no longer worn.
    if (stack && stack->dataExtend && !EquipmentRules::IsEquipped(*stack) && stack == _slotInventory) {
        _slotInventory = nullptr;
        // The stored stack is already null here, so an OnCleared override sees an empty widget.
        // The flag is read before close() below can change it.
        const bool wasShown = slot && slot->sceneObject().activeSelf();
        OnCleared(wasShown);
        if (UIElement* layer = slot.get()) layer->close();
        if (engine::Image* image = icon.get()) image->sceneObject().setActive(true);
    }
}

void BaseEquipmentSlot::OnBusEvent(const CombineEquipEvent& e) {
    // Merges of other items are ignored. For the item shown the inventory is searched again, as
    // the worn stack may now be a different one.
    if (_slotInventory && _slotInventory->item == e.item) FindEquipInSlot();
}

// The stack shown is not among the fields, since onEnable looks it up from the inventory.
void BaseEquipmentSlot::describe(engine::FieldList<BaseEquipmentSlot>& f) {
    f.field("categoryItem", &BaseEquipmentSlot::categoryItem);
    f.field("icon", &BaseEquipmentSlot::icon);
    f.field("iconClass", &BaseEquipmentSlot::iconClass);
    f.field("slot", &BaseEquipmentSlot::slot);
    f.field("frameRank", &BaseEquipmentSlot::frameRank);
    f.field("rankPlayer", &BaseEquipmentSlot::rankPlayer);
    f.field("iconEquipment", &BaseEquipmentSlot::iconEquipment);
    f.field("levelText", &BaseEquipmentSlot::levelText);
    f.field("onEquipPlayer", &BaseEquipmentSlot::onEquipPlayer);
}
