#pragma once
// Fixture for the equipment screens: the game's content (slot categories "MainWeapon",
// "SlotArmor", "SlotRing", "SlotPet" and their items) with the game manager started on an
// in-memory save store, and small screens built by code: slot widgets, the item detail
// panel, the equipment grid and the merge screen. Toasts, inventory events and the other
// equipment records raised on the bus are recorded. A warning or error logged fails the test
// unless the test clears the log after checking it.

#include <memory>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/inventory/CharacterEquipmentItem.h"
#include "data/inventory/Inventory.h"
#include "engine/core/EventBus.h"
#include "heroes/CombineEquipEvent.h"
#include "heroes/EquipEquipmentEvent.h"
#include "heroes/EquipmentItemDetailPanel.h"
#include "heroes/EquipmentSlot.h"
#include "heroes/InventoryPanel.h"
#include "heroes/PanelCombine.h"
#include "heroes/PetEquipmentSlot.h"
#include "heroes/UpgradeEquipEvent.h"
#include "home/GlobalRewardEvent.h"
#include "home/ShowToastEvent.h"
#include "support/WorldTest.h"

namespace equip_test {

template <class E>
class BusLog : public engine::IBusListener<E> {
public:
    BusLog() = default;
    ~BusLog() override { engine::EventBus::Unsubscribe<E>(this); }
    // After the world's reset, which drops every subscription.
    void listen() { engine::EventBus::Subscribe<E>(this); }
    BusLog(const BusLog&) = delete;
    BusLog& operator=(const BusLog&) = delete;
    std::vector<E> events;
    void OnBusEvent(const E& e) override { events.push_back(e); }
};

class EquipmentTest : public testing_support::WorldTest {
protected:
    void SetUp() override;
    void TearDown() override;

    GameData& record();
    Inventory& inventory();
    CharacterEquipmentItem& item(const std::string& id);
    EquipmentCategorySlot& category(const std::string& id);
    // A new stack of the item (weight 1: one unit per stack); rank -1 keeps no per-stack rank.
    std::shared_ptr<SlotInventory> give(const std::string& id, int rank = 0, int subRank = 0, int level = 1,
                                        bool equipped = false, int indexSlot = 0);
    // Sets the amount held of a currency or material.
    void hold(const std::string& id, int amount);
    int held(const std::string& id);
    // What the store holds under "MainGame".
    GameData saved();
    // How often the record was announced (each announcement saves it).
    int saves() const { return *saves_; }

    EquipmentSlot& slotWidget(const std::string& categoryID);
    PetEquipmentSlot& petWidget(int index);
    EquipmentItemDetailPanel& detail();
    // The detail panel drawing that stack (as a tap on its cell does).
    EquipmentItemDetailPanel& show(const std::shared_ptr<SlotInventory>& stack);
    InventoryPanel& grid();
    PanelCombine& merge();
    // The stacks the grid shows, as "id rank.sub" ("-" for padding), in order.
    std::vector<std::string> gridShows();

    static std::string text(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }

    BusLog<ShowToastEvent> toasts;
    BusLog<BehaviorInventoryEvent> inventoryEvents;
    BusLog<EquipEquipmentEvent> equipEvents;
    BusLog<UpgradeEquipEvent> upgradeEvents;
    BusLog<CombineEquipEvent> combineEvents;
    BusLog<GlobalRewardEvent> rewardEvents;

private:
    std::shared_ptr<int> saves_ = std::make_shared<int>(0);
    EquipmentItemDetailPanel* detail_ = nullptr;
    InventoryPanel* grid_ = nullptr;
    PanelCombine* merge_ = nullptr;
};

}  // namespace equip_test
