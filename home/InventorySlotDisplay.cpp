/*
 * Keeps a HUD counter's number and icon in step with one item's quantity in the observed
 * inventory. Enabling draws the current state, subscribes to two sources of change and puts the
 * counter in the shared list that Find searches; disabling undoes both. A change reads the
 * quantity afresh through UpdateView, so no running difference is kept. AddAnimation goes through
 * currentQuantity instead, which UpdateView leaves untouched.
 */
#include "home/InventorySlotDisplay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/inventory/Inventory.h"
#include "data/inventory/InventoryUltis.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"

using RPG::Scripts::Inventory::BaseItem;

// Matches by object identity, not by ID. Entries whose component is gone read null and are
// skipped, so the list need not be swept first.
InventorySlotDisplay* InventorySlotDisplay::Find(const BaseItem* counted) {
    if (!counted) return nullptr;
    for (const auto& ref : InventorySlotHUD)
        if (InventorySlotDisplay* counter = ref.get())
            if (counter->item.get() == counted) return counter;
    return nullptr;
}

Inventory* InventorySlotDisplay::observed() const {
    InventoryVariable* variable = inventoryObserver.get();
    return variable ? variable->value().get() : nullptr;
}

// A missing variable, inventory or item gives 0, the same as holding none.
int InventorySlotDisplay::observedQuantity() const {
    Inventory* inventory = observed();
    return inventory && item ? inventory->GetQuantity(item.get()) : 0;
}

void InventorySlotDisplay::onEnable() {
    // Draws before subscribing because changes made while the counter was disabled were not heard.
    UpdateView();
    if (InventoryVariable* variable = inventoryObserver.get()) variable->changed.add(this, &InventorySlotDisplay::UpdateView);
    InventoryUltis::onInventoryChangeEvent.add(this, &InventorySlotDisplay::OnBusEvent);
    // Counters of worlds gone by read absent; drop them while here.
    std::erase_if(InventorySlotHUD, [this](const engine::Ref<InventorySlotDisplay>& r) { return !r || r.get() == this; });
    // The erase above also removed this counter, so it has one entry. Enabling A then B gives [B,
    // A]; disabling and enabling A again gives [A, B], and Find prefers A.
    InventorySlotHUD.insert(InventorySlotHUD.begin(), engine::Ref<InventorySlotDisplay>(this));
}

void InventorySlotDisplay::onDisable() {
    if (InventoryVariable* variable = inventoryObserver.get())
        variable->changed.remove(this, &InventorySlotDisplay::UpdateView);
    InventoryUltis::onInventoryChangeEvent.remove(this, &InventorySlotDisplay::OnBusEvent);
    std::erase_if(InventorySlotHUD, [this](const engine::Ref<InventorySlotDisplay>& r) { return !r || r.get() == this; });
}

// Writes the text directly and leaves currentQuantity alone, so that field still holds the value
// the next count-up starts from.
void InventorySlotDisplay::UpdateView() {
    if (engine::Text* text = quantityDisplay.get()) text->text(std::to_string(observedQuantity()));
    if (engine::Image* icon = iconDisplay.get()) icon->sprite(item ? item->Icon() : nullptr);
}

void InventorySlotDisplay::OnBusEvent(const BehaviorInventoryEvent& e) {
    // The null test comes first: without it, an event with no inventory would equal the null that
    // observed() gives for an unwired counter.
    if (stopListening_ || !e.inventory || e.inventory != observed()) return;
    // The slot names its item by ID and category, so both must match.
    if (!e.currentSlot || !item || e.currentSlot->item != item->ID || e.currentSlot->category != item->CategoryID()) return;
    UpdateView();
}

void InventorySlotDisplay::CurrentQuantity(float value) {
    currentQuantity = value;
    // The count-up passes through fractions; 12.7 shows as "12".
    if (engine::Text* text = quantityDisplay.get())
        text->text(std::to_string(static_cast<long long>(std::trunc(value))));
}

void InventorySlotDisplay::AddAnimation(bool counter) {
    onItemAdded.invoke();
    const float goal = static_cast<float>(observedQuantity());
    // Stops a running count-up for both branches; otherwise its next step would overwrite the jump
    // below.
    engine::Tweens::kill(*this);
    if (!counter) {
        CurrentQuantity(goal);
        return;
    }
    // The goal is fixed at the call, so a later inventory change does not move it. The target is
    // this counter, which is what the kill above looks for.
    engine::Tweens::to([this] { return CurrentQuantity(); }, [this](const float& v) { CurrentQuantity(v); }, goal, 0.5f)
        .ease(engine::Ease::OutBounce)
        .unscaled()
        .target(this);
}

void InventorySlotDisplay::AddItem(int quantity) {
    Inventory* inventory = observed();
    if (!inventory || !item) {
        engine::Log::warning("InventorySlotDisplay \"" + sceneObject().name() + "\": no inventory or item; " +
                             std::to_string(quantity) + " not added");
        return;
    }
    inventory->AddItem(item.get(), quantity);
}

void InventorySlotDisplay::describe(engine::FieldList<InventorySlotDisplay>& f) {
    f.field("item", &InventorySlotDisplay::item);
    f.field("quantityDisplay", &InventorySlotDisplay::quantityDisplay);
    f.field("iconDisplay", &InventorySlotDisplay::iconDisplay);
    f.field("inventoryObserver", &InventorySlotDisplay::inventoryObserver);
}

ENGINE_KIND(InventorySlotDisplay);

std::string InventorySlotDisplay::CountedItemID() const {
    const RPG::Scripts::Inventory::BaseItem* counted = item.get();
    return counted ? counted->id() : std::string();
}

// Null without an icon, so a caller must check before aiming at it.
engine::Transform* InventorySlotDisplay::FlyTarget() const {
    engine::Image* icon = iconDisplay.get();
    return icon ? &icon->transform() : nullptr;
}

engine::Transform* InventorySlotDisplay::FlightLayer() const {
    engine::Canvas* canvas = getComponentInParent<engine::Canvas>(true);
    return canvas ? &canvas->transform() : nullptr;
}
