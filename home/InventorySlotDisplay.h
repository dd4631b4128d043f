#pragma once
// A HUD counter of one item (coins, gems, stars; the energy counter derives it): the observed
// inventory's quantity of the item and its icon, which is also where fly-ins land.
//
// While enabled it is listed at the front of InventorySlotHUD (the HUD looks counters up
// there, newest first), refreshes when the observed variable changes, and hears every
// inventory change on the shared channel (InventoryUltis::onInventoryChangeEvent): a change
// of its item in the observed inventory refreshes it unless stopListening is set (a fly-in
// under way holds the shown number until it lands).
//
//   UpdateView()       the quantity (Inventory::GetQuantity) as an integer, and the item's icon
//   CurrentQuantity(v) stores v and shows it truncated towards zero; only the count-up and
//                      this setter write it, so the first count-up starts from 0
//   AddAnimation(c)    raises onItemAdded; with c counts CurrentQuantity up to the observed
//                      quantity over 0.5 s (out-bounce, real time; a newer count-up replaces
//                      one still running), else jumps there
//   AddItem(q)         adds q of the item to the observed inventory (the board's star fly-in)
// Without an observed inventory the counter reads 0 and AddItem logs and does nothing.

#include <vector>

#include "battle/IHudCounter.h"
#include "data/inventory/BaseItem.h"
#include "data/inventory/BehaviorInventoryEvent.h"
#include "engine/core/Signal.h"
#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes/InventoryVariable.h"

class Inventory;

// The battle reaches the counters through IHudCounter (it sits below the home layer).
class InventorySlotDisplay : public engine::Component, public Trovek::IHudCounter {
public:
    // Every enabled counter, the most recently enabled first.
    inline static std::vector<engine::Ref<InventorySlotDisplay>> InventorySlotHUD;

    engine::Ref<RPG::Scripts::Inventory::BaseItem> item;
    engine::Ref<engine::Text> quantityDisplay;
    engine::Ref<engine::Image> iconDisplay;
    engine::Ref<InventoryVariable> inventoryObserver;
    engine::WiredEvent<> onItemAdded;
    float currentQuantity = 0;

    // The first enabled counter of this item; null when none.
    static InventorySlotDisplay* Find(const RPG::Scripts::Inventory::BaseItem* counted);

    bool stopListening() const { return stopListening_; }
    void stopListening(bool value) { stopListening_ = value; }

    void onEnable() override;
    void onDisable() override;
    virtual void UpdateView();
    virtual void CurrentQuantity(float value);
    virtual float CurrentQuantity() const { return currentQuantity; }
    void AddAnimation(bool counter) override;
    virtual void OnBusEvent(const BehaviorInventoryEvent& e);

    void AddItem(int quantity);

    // IHudCounter: the counted item's id, the icon fly-ins aim at, and the counter's canvas.
    std::string CountedItemID() const override;
    engine::Transform* FlyTarget() const override;
    engine::Transform* FlightLayer() const override;

    static void describe(engine::FieldList<InventorySlotDisplay>& f);

protected:
    // The observed inventory; null without one.
    Inventory* observed() const;
    int observedQuantity() const;

private:
    bool stopListening_ = false;
};
