// The item detail panel: category upgrades against the level cap and the prices, the shared
// category level, quick upgrades, and equip, unequip and swap with their events and save.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/AssetDatabase.h"
#include "heroes/EquipmentTest.h"

namespace equip_test {
namespace {

// Tests set up stacks with give and amounts with hold, then act through the panel that show
// returns, so the call chained to it works on the stack just shown.
class EquipmentDetailTest : public EquipmentTest {
protected:
    // The price of one upgrade row at a level, as paid.
    int price(const std::string& categoryID, size_t row, int level) {
        // The level is the one before the upgrade: price(..., 1) pays for going from 1 to 2.
        // Fractions are cut off, not rounded, to match whole item counts.
        return static_cast<int>(std::trunc(category(categoryID).priceUpgrade[row].value.GetValueLevel(level)));
    }
    std::vector<std::string> toastTexts() {
        std::vector<std::string> out;
        for (const auto& t : toasts.events) out.push_back(t.toastString);
        return out;
    }
};

// Prices are tested before the cap. The row at level 10 without scrolls shows the order: it
// reports missing items although the cap would have refused it too.
TEST_F(EquipmentDetailTest, UpgradeStopsAtTheCapAndTestsThePricesFirst) {
    // IronSword at rank 0: cap limitLevel[0] = 10.
    struct Case {
        int level;
        // Only the scrolls vary. Coins are plentiful in each case, so a refusal for lack of items
        // comes from the second price row.
        bool covered;
        const char* toast;  // "" when the upgrade goes through
        int levelAfter;
    } cases[] = {
        {9, true, "", 10},
        {10, true, "Max level", 10},
        {11, true, "Max level", 11},  // a level stored above the cap is never raised further
        {10, false, "Not enough item", 10},
        {9, false, "Not enough item", 9},
    };
    auto sword = give("IronSword", 0, 0, 5, true);
    for (const Case& c : cases) {
        // Every case starts with no toasts, its own stored level and refilled amounts, so no case
        // depends on the one before.
        toasts.events.clear();
        record().levelSlotUpgrade["MainWeapon"] = c.level;
        hold("Coin", 100000);
        hold("UpgradeScroll", c.covered ? 100 : 0);
        show(sword).Upgrade();
        EXPECT_EQ(record().levelSlotUpgrade["MainWeapon"], c.levelAfter) << c.level << " " << c.covered;
        const bool upgraded = std::string(c.toast).empty();
        EXPECT_EQ(toastTexts(), upgraded ? std::vector<std::string>{} : std::vector<std::string>{c.toast}) << c.level;
        EXPECT_EQ(held("Coin"), upgraded ? 100000 - price("MainWeapon", 0, c.level) : 100000) << c.level;
    }
    // Of the five cases only the first goes through, so the stack's own level rises once, from 5
    // to 6. It goes up by one and is not set to the category's level.
    EXPECT_EQ(sword->dataExtend->Level(), 6);
    // At the cap the panel shows it with the cap layer and no hint.
    record().levelSlotUpgrade["MainWeapon"] = 10;
    show(sword);
    EXPECT_EQ(text(detail().levelText), "10/10");
    EXPECT_TRUE(detail().limitLevelLayer->activeSelf());
    EXPECT_FALSE(detail().notifications[0]->activeSelf());
}

// A third price row is added, and it is the only one that falls short. If rows were paid while
// being tested, coins and scrolls would already be gone when the gems fail.
TEST_F(EquipmentDetailTest, EveryPriceRowIsTestedBeforeAnyIsPaid) {
    PriceConfig gems;
    gems.item = engine::AssetDatabase::current().find<RPG::Scripts::Inventory::BaseItem>("Gem");
    gems.value = ProgressValue(5.0f);
    category("MainWeapon").priceUpgrade.push_back(gems);
    auto sword = give("IronSword", 0, 0, 1, true);
    hold("Coin", 100000);
    hold("UpgradeScroll", 100);
    hold("Gem", 4);
    show(sword).Upgrade();
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"Not enough item"});
    EXPECT_EQ(held("Coin"), 100000);
    EXPECT_EQ(held("UpgradeScroll"), 100);
    EXPECT_EQ(held("Gem"), 4);
    // Uses count because operator[] would insert an entry. A category without an entry counts as
    // level 1, as the later upgrade to 2 shows.
    EXPECT_EQ(record().levelSlotUpgrade.count("MainWeapon"), 0u);
    EXPECT_EQ(sword->dataExtend->Level(), 1);

    // Exactly the price is enough, and it leaves zero.
    hold("Gem", 5);
    show(sword).Upgrade();
    EXPECT_EQ(held("Gem"), 0);
    EXPECT_EQ(record().levelSlotUpgrade["MainWeapon"], 2);
}

TEST_F(EquipmentDetailTest, ItemsOfOneCategoryShareItsLevelWhileOnlyTheUpgradedStackRises) {
    auto sword = give("IronSword", 0, 0, 1, true);
    auto axe = give("SteelAxe", -1);  // base rank 1: cap 20
    hold("Coin", 100000);
    hold("UpgradeScroll", 100);
    const int before = saves();
    show(sword).Upgrade();
    EXPECT_EQ(saves(), before + 1);
    EXPECT_EQ(record().levelSlotUpgrade["MainWeapon"], 2);
    EXPECT_EQ(sword->dataExtend->Level(), 2);
    // The axe's own level stays at 1, although the panel below shows 2: it displays the category's
    // level against the axe's cap of 20.
    EXPECT_EQ(axe->dataExtend->Level(), 1);
    show(axe);
    EXPECT_EQ(text(detail().levelText), "2/20");
    // Upgrade buttons belong to worn items only.
    EXPECT_FALSE(detail().btnUpgrade->sceneObject().activeSelf());
    EXPECT_EQ(detail().btnEquipment->sceneObject().getComponentInChildren<engine::Text>()->text(), "Equip");
    // Saved once, then announced: the stored record already has the new level.
    EXPECT_EQ(saved().levelSlotUpgrade["MainWeapon"], 2);
    // A single event for the upgrade, carrying the category's level after it.
    ASSERT_EQ(upgradeEvents.events.size(), 1u);
    EXPECT_EQ(upgradeEvents.events[0].newLevel, 2);
}

TEST_F(EquipmentDetailTest, QuickUpgradeBuysEveryAffordableLevelInOneStep) {
    auto sword = give("IronSword", 0, 0, 1, true);
    // Exactly the coins for the steps from 1 to 2, 2 to 3 and 3 to 4. Scrolls are plentiful, so
    // coins decide where the purchase stops, with none left.
    hold("Coin", price("MainWeapon", 0, 1) + price("MainWeapon", 0, 2) + price("MainWeapon", 0, 3));
    hold("UpgradeScroll", 1000);
    const int before = saves();
    show(sword).QuickUpgrade();
    EXPECT_EQ(record().levelSlotUpgrade["MainWeapon"], 4);
    EXPECT_EQ(sword->dataExtend->Level(), 4);
    EXPECT_EQ(held("Coin"), 0);
    // Three levels are bought, but there is one save and one event, not one for each level.
    EXPECT_EQ(saves(), before + 1);
    EXPECT_EQ(upgradeEvents.events.size(), 1u);

    // Nothing affordable: nothing happens, silently.
    show(sword).QuickUpgrade();
    EXPECT_EQ(record().levelSlotUpgrade["MainWeapon"], 4);
    EXPECT_EQ(upgradeEvents.events.size(), 1u);
    EXPECT_TRUE(toasts.events.empty());
    EXPECT_EQ(saves(), before + 1);
}

TEST_F(EquipmentDetailTest, QuickUpgradeStopsAtTheCap) {
    auto sword = give("IronSword", 0, 0, 1, true);
    // Two levels remain below the cap of 10 and the funds cover far more. Reaching the cap this
    // way is silent, unlike pressing Upgrade there.
    record().levelSlotUpgrade["MainWeapon"] = 8;
    hold("Coin", 1000000);
    hold("UpgradeScroll", 1000);
    show(sword).QuickUpgrade();
    EXPECT_EQ(record().levelSlotUpgrade["MainWeapon"], 10);
    EXPECT_TRUE(toasts.events.empty());
}

// A swap sends two inventory events, first for the stack taken off and then for the one put on,
// but one equip event that names both items. Listeners therefore never see two worn weapons in
// between.
TEST_F(EquipmentDetailTest, SwapUnequipsTheOldStackEquipsTheNewOneAndSavesOnce) {
    auto old = give("IronSword", 0, 0, 1, true);
    auto fresh = give("SteelAxe", -1);
    EquipmentSlot& widget = slotWidget("MainWeapon");
    // The sword was worn before the widget was made, so the widget has already picked it up.
    ASSERT_EQ(widget.SlotInventory(), old);
    const size_t stacks = inventory().slots.size();
    inventoryEvents.events.clear();
    const int before = saves();

    show(fresh).Equip();
    EXPECT_EQ(saves(), before + 1);
    ASSERT_EQ(inventoryEvents.events.size(), 2u);
    EXPECT_EQ(inventoryEvents.events[0].currentSlot, old);
    EXPECT_EQ(inventoryEvents.events[0].behaviorType, BehaviorType::UnEquip);
    EXPECT_EQ(inventoryEvents.events[1].currentSlot, fresh);
    EXPECT_EQ(inventoryEvents.events[1].behaviorType, BehaviorType::Equip);
    ASSERT_EQ(equipEvents.events.size(), 1u);
    EXPECT_TRUE(equipEvents.events[0].isEquip);
    EXPECT_EQ(equipEvents.events[0].removeEquip.get(), &item("IronSword"));
    EXPECT_EQ(equipEvents.events[0].mainEquip.get(), &item("SteelAxe"));
    EXPECT_EQ(widget.SlotInventory(), fresh);
    // Equipping changes flags on the stacks and neither adds nor removes any.
    EXPECT_EQ(inventory().slots.size(), stacks);
    // The flags reached the store.
    GameData stored = saved();
    // Counts worn stacks in the data read back from the save. Exactly one proves that the sword's
    // cleared flag was stored as well as the axe's new one.
    int worn = 0;
    for (const auto& s : stored.mainGameInventory->slots)
        if (s->dataExtend && s->dataExtend->IsEquip()) {
            ++worn;
            EXPECT_EQ(s->item, "SteelAxe");
        }
    EXPECT_EQ(worn, 1);

    // The same button takes it off again; the widget falls back to its placeholder.
    show(fresh);
    EXPECT_EQ(detail().btnEquipment->sceneObject().getComponentInChildren<engine::Text>()->text(), "UnEquip");
    // Equip acts as a toggle: on a worn stack it takes the item off.
    detail().Equip();
    EXPECT_FALSE(fresh->dataExtend->IsEquip());
    EXPECT_EQ(widget.SlotInventory(), nullptr);
    EXPECT_FALSE(widget.slot->sceneObject().activeSelf());
    ASSERT_EQ(equipEvents.events.size(), 2u);
    EXPECT_FALSE(equipEvents.events[1].isEquip);
}

// No slot widget is created here, so there is nowhere to wear the sword. The stack's flag must
// stay off and no event may go out.
TEST_F(EquipmentDetailTest, EquipWithoutASlotWidgetIsRefused) {
    auto sword = give("IronSword");
    show(sword).Equip();
    EXPECT_FALSE(sword->dataExtend->IsEquip());
    EXPECT_TRUE(equipEvents.events.empty());
    ASSERT_EQ(log().lines().size(), 1u);
    // The log line has to name the item, so that the missing slot can be traced.
    EXPECT_NE(log().lines()[0].text.find("IronSword"), std::string::npos);
    log().clear();
}

TEST_F(EquipmentDetailTest, APetGoesIntoAFreePetSlotAndTakesItsIndex) {
    PetEquipmentSlot& first = petWidget(0);
    PetEquipmentSlot& second = petWidget(1);
    auto pet = give("BabyDragon", 0, 0, 1, true, 0);
    // The pet was given after the widget was made, so the widget has to look again before it knows
    // its slot is taken.
    first.FindEquipInSlot();
    auto other = give("BabyDragon");
    show(other).Equip();
    // Index 0 belongs to the first pet, so the second takes the next free slot.
    EXPECT_EQ(other->dataExtend->IndexSlot(), 1);
    EXPECT_EQ(second.SlotInventory(), other);
    EXPECT_EQ(first.SlotInventory(), pet);
    // A worn pet's button takes it out of its own slot, not the other.
    show(pet).Equip();
    EXPECT_FALSE(pet->dataExtend->IsEquip());
    EXPECT_EQ(first.SlotInventory(), nullptr);
    EXPECT_EQ(second.SlotInventory(), other);
}

// The rank selects the cap from a table, and 6 lies past its end. Enough is held to pay, so an
// unchanged coin count and level show that the upgrade stopped because of the rank.
TEST_F(EquipmentDetailTest, ARankPastTheCapTableIsAnErrorNamingTheItemAndNothingIsPaid) {
    auto broken = give("IronSword", 6, 0, 3, true);  // as a damaged save could hold it
    hold("Coin", 100000);
    hold("UpgradeScroll", 100);
    show(broken).Upgrade();
    EXPECT_EQ(held("Coin"), 100000);
    EXPECT_EQ(broken->dataExtend->Level(), 3);
    bool named = false;
    // Any one of the logged lines may carry the name, since showing the panel can log as well as
    // upgrading.
    for (const auto& line : log().lines()) named = named || line.text.find("\"IronSword\"") != std::string::npos;
    EXPECT_TRUE(named);
    log().clear();
}

// The panel does not open the merge screen itself. It raises a shared event, and the listener
// added here activates the screen, which must then hold the shown stack as its main item.
TEST_F(EquipmentDetailTest, TheMergeButtonOpensTheMergeScreenWithThisItemAsItsMain) {
    auto sword = give("IronSword", 1);
    PanelCombine& screen = merge();
    screen.sceneObject().setActive(false);
    auto& open = engine::AssetDatabase::current().create<engine::SharedEvent<>>("ShowCombine");
    open.raised.add([&screen] { screen.sceneObject().setActive(true); }, &screen);
    detail().showCombine = &open;
    // Both panels get the same slotSelect, which is how the selected stack reaches the merge
    // screen while that is still inactive.
    detail().slotSelect = screen.slotSelect;
    show(sword).Combine();
    EXPECT_TRUE(screen.sceneObject().activeSelf());
    EXPECT_EQ(screen.Main(), sword);
}

}  // namespace
}  // namespace equip_test
