// The slot widgets: the worn stack of their category or slot index, their upgrade arrow, and
// the staggered rank-up lines.

#include <gtest/gtest.h>

#include "engine/tween/TweenPlayer.h"
#include "heroes/DisplayBoosterBox.h"
#include "heroes/EquipmentTest.h"

namespace equip_test {
namespace {

using EquipmentSlotTest = EquipmentTest;

// Reads the sprite that the rank picker has put on its image. A dash stands for no sprite, so a
// failed comparison prints a readable value instead of crashing.
std::string frameOf(const EquipmentSlot& widget) {
    const engine::Sprite* s = widget.frameRank[0]->Image()->sprite();
    return s ? s->name() : "-";
}

TEST_F(EquipmentSlotTest, AWidgetShowsTheWornStackOfItsCategoryOrItsPlaceholder) {
    give("IronSword", 0, 0, 1, true);  // another category's widget must not take it
    auto vest = give("ChainMail", 2, 0, 7, false);
    EquipmentSlot& armor = slotWidget("SlotArmor");
    // The vest fits this category but is not worn, and the worn sword belongs to another one, so
    // the widget has to stay empty.
    EXPECT_EQ(armor.SlotInventory(), nullptr);
    EXPECT_FALSE(armor.slot->sceneObject().activeSelf());

    vest->dataExtend->IsEquip(true);
    // Setting the flag on the stack's data announces nothing here, so the widget is told to search
    // again.
    armor.FindEquipInSlot();
    EXPECT_EQ(armor.SlotInventory(), vest);
    EXPECT_TRUE(armor.slot->sceneObject().activeSelf());
    EXPECT_EQ(text(armor.levelText), "Lv.7");
    EXPECT_EQ(frameOf(armor), "RankFrame2");

    // An unequip announced on the bus clears it.
    vest->dataExtend->IsEquip(false);
    engine::EventBus::Raise(BehaviorInventoryEvent{&inventory(), 0, vest, BehaviorType::UnEquip});
    EXPECT_EQ(armor.SlotInventory(), nullptr);
    EXPECT_FALSE(armor.slot->sceneObject().activeSelf());
    EXPECT_TRUE(armor.icon->sceneObject().activeSelf());
}

// The stack starts at rank 1 while the item's base is 3, so the frame is max(3, 1) = 3. At stack
// rank 4 it becomes max(3, 4) = 4.
TEST_F(EquipmentSlotTest, RankFramesUseTheLargerOfBaseAndStackRank) {
    auto blade = give("DragonBlade", 1, 0, 1, true);  // base rank 3
    EquipmentSlot& weapon = slotWidget("MainWeapon");
    EXPECT_EQ(frameOf(weapon), "RankFrame3");
    blade->dataExtend->Rank(4);
    // The rank was changed directly on the data, and this event is what makes the widget redraw.
    engine::EventBus::Raise(CombineEquipEvent{0, "DragonBlade"});
    EXPECT_EQ(frameOf(weapon), "RankFrame4");
}

TEST_F(EquipmentSlotTest, PetWidgetsPickThePetOfTheirSlotIndex) {
    // The pet for index 1 is added first on purpose. A widget that went by inventory order instead
    // of the stored slot index would show the wrong one.
    auto second = give("BabyDragon", 0, 0, 2, true, 1);
    auto first = give("BabyDragon", 0, 0, 3, true, 0);
    PetEquipmentSlot& zero = petWidget(0);
    PetEquipmentSlot& one = petWidget(1);
    EXPECT_EQ(zero.SlotInventory(), first);
    EXPECT_EQ(one.SlotInventory(), second);
    EXPECT_EQ(text(zero.levelText), "Lv.3");
}

TEST_F(EquipmentSlotTest, TheUpgradeArrowShowsOnlyForAnAffordableUpgradeBelowTheCap) {
    give("IronSword", 0, 0, 1, true);  // cap 10
    hold("Coin", 1000000);
    hold("UpgradeScroll", 1000);
    EquipmentSlot& weapon = slotWidget("MainWeapon");
    EXPECT_TRUE(weapon.arrowUpgrade->activeSelf());

    // The upgrade level belongs to the slot category in the record, not to the sword. At 10 it
    // equals the cap, so the arrow goes although coins and scrolls are plentiful.
    record().levelSlotUpgrade["MainWeapon"] = 10;
    weapon.FindEquipInSlot();
    EXPECT_FALSE(weapon.arrowUpgrade->activeSelf());

    record().levelSlotUpgrade["MainWeapon"] = 3;
    // Two scrolls against three needed: one short material hides the arrow even with enough coins.
    hold("UpgradeScroll", 2);  // 3 needed at level 3
    weapon.FindEquipInSlot();
    EXPECT_FALSE(weapon.arrowUpgrade->activeSelf());
}

TEST_F(EquipmentSlotTest, RankUpLinesAppearOneAfterTheOther) {
    engine::SceneObject& box = engine::SceneObject::create("RankUp");
    auto& list = box.addComponent<DisplayBoosterStatUpRank>();
    // The template line is inactive, so it does not count as a visible line itself.
    engine::SceneObject& line = engine::SceneObject::create("Line", box.transform(), false);
    list.itemTemplate = &line.addComponent<ItemDisplayBoosterUpRank>();
    // Far longer than the time stepped below, so a line that has started is still running when it
    // is checked.
    line.addComponent<engine::TweenPlayer>().duration = 10;
    list.attachMent = &box;
    std::vector<std::shared_ptr<BoosterUpRankInfo>> lines;
    for (int i = 0; i < 5; ++i) lines.push_back(std::make_shared<BoosterUpRankInfo>());
    list.DataSource(lines);
    auto* fifth = list.items[4]->getComponent<engine::TweenPlayer>();
    ASSERT_NE(fifth, nullptr);
    // The fifth line waits behind four others. It must still be idle at 0.55 s and running by 0.65
    // s, which allows a gap of roughly 0.14 to 0.16 s between lines if the gaps are equal.
    stepSeconds(0.55f, 0.05f);
    EXPECT_FALSE(fifth->isRunning());
    auto* first = list.items[0]->getComponent<engine::TweenPlayer>();
    EXPECT_TRUE(first->isRunning());
    stepSeconds(0.1f, 0.05f);
    EXPECT_TRUE(fifth->isRunning());
}

}  // namespace
}  // namespace equip_test
