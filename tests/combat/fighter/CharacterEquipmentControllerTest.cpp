// The equipment module: bonuses, weapon abilities with their damage bonus, unequip, death and
// revive.

#include <gtest/gtest.h>

#include "combat/abilities/AbilityBar.h"
#include "combat/abilities/AbilityModuleTest.h"
#include "engine/scene/Transform.h"
#include "combat/fighter/CharacterEquipmentController.h"
#include "combat/nodes/CombatRoot.h"
#include "data/stats/StatHolder.h"

namespace ability_test {
namespace {

// Checks what equipped stacks do to a fighter (attack bonuses, abilities granted by weapons, an
// animator bool) and how that is undone when a stack leaves the inventory or the fighter dies.
// Tests act through the inventory, through EquipItem or through the health listeners, then compare
// the attack value, the ability list and slotEquip with what they were before. The goblin kind has
// one ability of its own, "Claw", so the ability counts below are one plus what the weapons grant.
class CharacterEquipmentControllerTest : public AbilityModuleTest {
protected:
    void SetUp() override {
        AbilityModuleTest::SetUp();
        equipping(*goblin);
        goblin->abilities = {&ability("Claw")};
    }
    // What the fighter's health does at death and at a revive: every listener on the object.
    static void tellHealth(Character& c, bool death) {
        // The listeners are called directly, with no damage dealt. The death test relies on one of
        // them setting IsDead on the character.
        for (IHeathController* listener : c.sceneObject().getComponents<IHeathController>()) {
            if (death) listener->OnDeath();
            else listener->OnRevive();
        }
    }
    // The component is dereferenced unchecked, so this is only for fighters whose kind was
    // prepared by equipping() in SetUp.
    static CharacterEquipmentController& equipmentOf(Character& c) {
        return *c.sceneObject().getComponent<CharacterEquipmentController>();
    }
};

TEST_F(CharacterEquipmentControllerTest, AHeroFromARecordWithTwoWeaponsOwnsTheirAbilitiesUntilOneIsTakenOff) {
    AbilityItem& arrow = ability("Arrow");
    AbilityItem& volley = ability("Volley");
    WeaponConfig& bow = weapon("Bow", {&arrow, &volley}, 5);
    WeaponConfig& sword = weapon("Sword", {&ability("Cut")}, 7);
    auto r = record("Goblin");
    ItemInstance equipped;
    // This flag is what makes the hero come up wearing both weapons; the test itself never calls
    // EquipItem.
    equipped.isEquip = true;
    equipped.levelItem = 3;
    r->inventory->AddItem(&bow, 1, &equipped);
    r->inventory->AddItem(&sword, 1, &equipped);

    // The record is filled before the hero is built, because both weapons must already be on when
    // the build returns.
    Character& main = hero(*goblin, r);
    CharacterAbilityController& module = *main.AbilityController();
    // Its kind's, then (the inventory equips its stacks last first) the sword's and the bow's two.
    ASSERT_EQ(module.AllAbilityController().size(), 4u);
    EXPECT_EQ(module.AbilityAt(0)->AbilityItem.get(), goblin->abilities[0].get());
    EXPECT_EQ(module.AbilityAt(1)->AbilityItem.get(), sword.abilities[0].get());
    EXPECT_EQ(module.AbilityAt(2)->AbilityItem.get(), &arrow);
    EXPECT_EQ(module.AbilityAt(3)->AbilityItem.get(), &volley);
    // Each weapon ability has its own "Attack" bonus of the weapon formula at the stack's level 3.
    AbilityController& cut = *module.AbilityAt(1);
    StatHolder& cutStats = *cut.CombatRoot()->StatHolder();
    // Bonuses are looked up by their source, which is the stack object itself. The bow was added
    // first, so slots[0] is the bow and slots[1] the sword.
    auto bonuses = cutStats.GetAllStatModifierWithSource(r->inventory->slots[1].get());
    ASSERT_EQ(bonuses.size(), 1u);
    EXPECT_EQ(bonuses[0]->statModType, StatModType::PercentAdd);
    EXPECT_EQ(bonuses[0]->Level, 3);
    // A lower bound is enough: 10 plus the sword's 7 is 17, and the percent bonus has to lift the
    // value above that.
    EXPECT_GT(rootStat(cut, "Attack"), 10.0 + 7.0);
    EXPECT_EQ(module.AbilityAt(3)->CombatRoot()->StatHolder()->GetAllStatModifierWithSource(r->inventory->slots[0].get()).size(),
              1u);
    // Only stack-granted entries reach the bar's source: the kind's one plus three.
    EXPECT_EQ(AbilityBar::abilities.count(), 4);

    // Taken while both weapons are on. It must be the same after the bow is gone, since a weapon's
    // bonus belongs to the stats of its abilities and not to the fighter's.
    const double fighterAttack = attack(main);
    // The reference is taken before the removal, while the controller is still in the list. It
    // turns null once the object is destroyed, which is checked after a step.
    engine::Ref<AbilityController> arrowRef = module.AbilityAt(2);
    ASSERT_TRUE(r->inventory->RemoveItem(r->inventory->slots[0], 1));
    ASSERT_EQ(module.AllAbilityController().size(), 2u);
    // The sword keeps the very same controller; taking the bow off must not rebuild what stays on.
    EXPECT_EQ(module.AbilityAt(1), &cut);
    EXPECT_EQ(AbilityBar::abilities.count(), 2);
    step();
    EXPECT_EQ(arrowRef.get(), nullptr);  // taken off and destroyed
    EXPECT_DOUBLE_EQ(attack(main), fighterAttack);
    EXPECT_EQ(equipmentOf(main).slotEquip.size(), 1u);
}

TEST_F(CharacterEquipmentControllerTest, EquipmentBonusesAndTheAnimatorBoolComeAndGoWithTheStack) {
    withModel(*goblin);
    EquipmentItem& ring = equipment("Ring", 3);
    ring.animationBool = "Walking";
    Character& main = hero(*goblin, record("Goblin"));
    const double base = attack(main);
    auto stack = add(main, ring);
    EXPECT_DOUBLE_EQ(attack(main), base + 3);
    EXPECT_TRUE(animatorOf(main)->getBool("Walking"));
    equipmentOf(main).EquipItem(stack);  // a second time changes nothing
    // A repeated equip that counted again would give base + 6.
    EXPECT_DOUBLE_EQ(attack(main), base + 3);

    // Removing the stack from the inventory is enough to take it off; no separate unequip call is
    // made.
    main.data->inventory->RemoveItem(stack, 1);
    EXPECT_DOUBLE_EQ(attack(main), base);
    EXPECT_FALSE(animatorOf(main)->getBool("Walking"));
    EXPECT_TRUE(equipmentOf(main).slotEquip.empty());
}

TEST_F(CharacterEquipmentControllerTest, AStackWithoutPerStackDataGetsOneBeforeItsLevelIsRead) {
    WeaponConfig& bow = weapon("Bow", {&ability("Arrow")});
    Character& main = hero(*goblin, record("Goblin"));
    // Built by hand and never put in the inventory, so it starts without dataExtend. It names its
    // item only by the ID "Bow", which is why the weapon has to exist although its variable is
    // otherwise unused.
    auto bare = std::make_shared<SlotInventory>("Bow", "Weapon", 1);
    equipmentOf(main).EquipItem(bare);
    ASSERT_NE(dynamic_cast<ItemInstance*>(bare->dataExtend.get()), nullptr);
    EXPECT_EQ(bare->dataExtend->Level(), 1);
    EXPECT_EQ(main.AbilityController()->AllAbilityController().size(), 2u);
    (void)bow;
}

TEST_F(CharacterEquipmentControllerTest, DeathTakesEverythingOffAndAReviveRestoresOnlyWhatIsStillHeld) {
    EquipmentItem& ring = equipment("Ring", 3);
    EquipmentItem& amulet = equipment("Amulet", 4);
    WeaponConfig& bow = weapon("Bow", {&ability("Arrow")});
    Character& main = hero(*goblin, record("Goblin"));
    // Measured with nothing on; a second value is taken below with all three stacks on, so death
    // and revive each have a figure to be compared with.
    const double base = attack(main);
    auto ringStack = add(main, ring);
    auto bowStack = add(main, bow);
    auto amuletStack = add(main, amulet);
    CharacterEquipmentController& equipment = equipmentOf(main);
    const double equippedAttack = attack(main);

    tellHealth(main, true);
    ASSERT_TRUE(main.IsDead);
    EXPECT_TRUE(equipment.slotEquip.empty());
    EXPECT_DOUBLE_EQ(attack(main), base);
    EXPECT_EQ(main.AbilityController()->AllAbilityController().size(), 1u);

    // The amulet leaves the inventory while the hero is dead: it is not put back.
    main.data->inventory->RemoveItem(amuletStack, 1);
    tellHealth(main, false);
    ASSERT_EQ(equipment.slotEquip.size(), 2u);
    // The two remaining stacks come back as the same objects and in the order they were first put
    // on.
    EXPECT_EQ(equipment.slotEquip[0], ringStack);
    EXPECT_EQ(equipment.slotEquip[1], bowStack);
    // Only the amulet's 4 is missing; the ring's 3 counts once again.
    EXPECT_DOUBLE_EQ(attack(main), equippedAttack - 4);
    // Nothing may stay behind in cacheSlot, not even the amulet that was skipped, or it could
    // return at a later revive.
    EXPECT_TRUE(equipment.cacheSlot.empty());
    EXPECT_EQ(main.AbilityController()->AllAbilityController().size(), 2u);
}

}  // namespace
}  // namespace ability_test
