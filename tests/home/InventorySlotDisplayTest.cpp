// The HUD counter: the registry of enabled counters, which changes refresh it, the shown
// number of the count-up, and adding through it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/inventory/Inventory.h"
#include "heroes/InventoryVariable.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "home/HudTest.h"

namespace hud_test {
namespace {

// Drives the HUD's item counters in a started test world and reads back the number they show. A
// change in the observed inventory refreshes the counter of the item concerned, and an add made on
// a counter goes into that same inventory. The shown text can also be set directly or run up over
// time. The registry of counters is static, so its order depends on which counter was enabled
// last.
class InventorySlotDisplayTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        start();
    }
    std::string shown(const std::string& id) { return counter(id).quantityDisplay->text(); }
};

TEST_F(InventorySlotDisplayTest, EnabledCountersAreListedNewestFirstAndLeaveWhenDisabled) {
    InventorySlotDisplay& coins = counter("Coin");
    InventorySlotDisplay& gems = counter("Gem");
    ASSERT_GE(InventorySlotDisplay::InventorySlotHUD.size(), 2u);
    EXPECT_EQ(InventorySlotDisplay::InventorySlotHUD[0].get(), &gems);
    EXPECT_EQ(InventorySlotDisplay::Find(&item("Coin")), &coins);
    EXPECT_EQ(coins.iconDisplay->sprite(), item("Coin").Icon());
    // Disabling takes the counter out of the registry, and enabling puts it back at the front, so
    // the coin counter now precedes the gem counter that led before.
    coins.sceneObject().setActive(false);
    EXPECT_EQ(InventorySlotDisplay::Find(&item("Coin")), nullptr);
    coins.sceneObject().setActive(true);
    EXPECT_EQ(InventorySlotDisplay::InventorySlotHUD[0].get(), &coins);
    EXPECT_EQ(InventorySlotDisplay::Find(nullptr), nullptr);
}

// The battle finds the HUD's counters by their interface: coin flights of the mine land on the
// coin counter's icon, under its canvas.
TEST_F(InventorySlotDisplayTest, TheBattleFindsTheCountersThroughItsInterface) {
    InventorySlotDisplay& coins = counter("Coin");
    Trovek::IHudCounter* found = nullptr;
    for (Trovek::IHudCounter* c : engine::World::current().findObjectsOfType<Trovek::IHudCounter>())
        if (c->CountedItemID() == "Coin") found = c;
    // The counter is cast to the interface first, because a base subobject may lie at another
    // address than the whole object.
    ASSERT_EQ(found, static_cast<Trovek::IHudCounter*>(&coins));
    EXPECT_EQ(found->FlyTarget(), &coins.iconDisplay->transform());
    ASSERT_NE(found->FlightLayer(), nullptr);
    EXPECT_NE(found->FlightLayer()->sceneObject().getComponent<engine::Canvas>(), nullptr);
}

TEST_F(InventorySlotDisplayTest, OnlyItsItemInTheObservedInventoryRefreshesIt) {
    EXPECT_EQ(shown("Coin"), "100");
    inventory().AddItem(&item("Gem"), 5);
    EXPECT_EQ(shown("Gem"), "5");
    // The question mark is a marker: a refresh would overwrite it with a number, so its survival
    // proves that none ran.
    counter("Coin").quantityDisplay->text("?");
    inventory().AddItem(&item("Gem"), 1);                   // another item
    hub().mineInventory->value()->AddItem(&item("Coin"), 9);  // another inventory
    EXPECT_EQ(shown("Coin"), "?");
    counter("Coin").stopListening(true);
    // The coin still enters the inventory while the counter is deaf: 100 becomes 101 unseen, and
    // the next add shows 102.
    inventory().AddItem(&item("Coin"), 1);
    EXPECT_EQ(shown("Coin"), "?");
    counter("Coin").stopListening(false);
    inventory().AddItem(&item("Coin"), 1);
    EXPECT_EQ(shown("Coin"), "102");
    // Observing another inventory shows it at once.
    auto other = std::make_shared<Inventory>();
    other->AddItem(&item("Coin"), 7);
    counter("Coin").inventoryObserver->value(other);
    EXPECT_EQ(shown("Coin"), "7");
    // The add lands in the observed inventory, 7 + 3 = 10, and the player's own stays at 102.
    counter("Coin").AddItem(3);
    EXPECT_EQ(other->GetQuantity(&item("Coin")), 10);
    EXPECT_EQ(shown("Coin"), "10");
    EXPECT_EQ(inventory().GetQuantity(&item("Coin")), 102);
}

TEST_F(InventorySlotDisplayTest, TheCountUpWritesWholeNumbersAndAJumpSkipsIt) {
    InventorySlotDisplay& coins = counter("Coin");
    int added = 0;
    coins.onItemAdded.add([&] { ++added; });
    coins.CurrentQuantity(12.9f);
    EXPECT_EQ(shown("Coin"), "12");
    // The fraction is cut towards zero, not floored: -3.7 shows -3, where a floor would give -4.
    coins.CurrentQuantity(-3.7f);
    EXPECT_EQ(shown("Coin"), "-3");
    coins.AddAnimation(false);
    EXPECT_EQ(shown("Coin"), "100");
    EXPECT_EQ(coins.CurrentQuantity(), 100.0f);
    // A count-up runs on real time, also while the game is paused.
    inventory().AddItem(&item("Coin"), 900);
    coins.AddAnimation(true);
    engine::Time::timeScale(0.0f);
    stepSeconds(0.25f);
    const int midway = std::stoi(shown("Coin"));
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 1000);
    // By now 0.55 seconds have passed since the count-up began, enough for it to end on the exact
    // total of 100 + 900.
    stepSeconds(0.3f);
    EXPECT_EQ(shown("Coin"), "1000");
    EXPECT_EQ(added, 2);
}

}  // namespace
}  // namespace hud_test
