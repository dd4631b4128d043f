// The fighter's ability module: the kind's abilities, granted abilities, triggers by index
// and the on-screen list.

#include <gtest/gtest.h>

#include "combat/abilities/AbilityBar.h"
#include "combat/abilities/AbilityModuleTest.h"
#include "engine/scene/Transform.h"
#include "combat/nodes/CombatRoot.h"
#include "data/stats/StatHolder.h"

namespace ability_test {
namespace {

// Checks a fighter's ability module from spawn to the removal of a source. The tests fill the
// goblin kind's ability list before they spawn, because the module and its first abilities come
// into being with the fighter. Abilities added later bring a slot as their source, which gives
// them their key and is what they are removed by. AbilityBar's list is static and separate from
// the module's own, so the tests compare the two: they don't always hold the same abilities.
class CharacterAbilityControllerTest : public AbilityModuleTest {};

TEST_F(CharacterAbilityControllerTest, KindAbilitiesAreBuiltOnceWithoutKeyAndTheirStatsFallBackToTheFighter) {
    AbilityItem& slash = ability("Slash");
    slash.stats.push_back(std::make_shared<StatConfig>("Attack", std::make_shared<ProgressValue>(2.0, nullptr)));
    AbilityItem& kick = ability("Kick");
    goblin->abilities = {&slash, &kick};
    Character& fighter = spawn(*goblin, 3);
    CharacterAbilityController* module = fighter.AbilityController();
    ASSERT_NE(module, nullptr);
    ASSERT_EQ(module->AllAbilityController().size(), 2u);
    AbilityController& first = *module->AbilityAt(0);
    EXPECT_EQ(first.AbilityItem.get(), &slash);
    // An empty key tells a kind's own ability from one added through a slot, whose key is built
    // from item, fighter and slot.
    EXPECT_TRUE(first.Key.empty());
    EXPECT_EQ(first.sceneObject().name(), "Slash");
    EXPECT_EQ(first.transform().parent(), &fighter.transform());
    // The fighter's 30 plus the ability's own 2.
    EXPECT_DOUBLE_EQ(rootStat(first, "Attack"), 32.0);
    // Kick has no stats of its own, so it reads the fighter's 30 unchanged; 32 here would mean
    // that Slash's bonus had leaked into the fighter.
    EXPECT_DOUBLE_EQ(rootStat(*module->AbilityAt(1), "Attack"), 30.0);

    // A repeated initialisation must not build the kind's abilities again: the count stays at two
    // instead of growing to four.
    module->Initialization();
    EXPECT_EQ(module->AllAbilityController().size(), 2u);
    // A kind without abilities of its own brings no module.
    EXPECT_EQ(spawn(kind("Rat")).AbilityController(), nullptr);
    // Not the main fighter: the on-screen list is left alone.
    EXPECT_EQ(AbilityBar::abilities.count(), 0);
}

TEST_F(CharacterAbilityControllerTest, IndicesOutsideTheListAreIgnoredAndTriggersReachTheRightAbility) {
    goblin->abilities = {&ability("A"), &ability("B"), &ability("C")};
    Character& fighter = spawn(*goblin);
    CharacterAbilityController& module = *fighter.AbilityController();
    // With three abilities the valid indices are 0 to 2, so 3 catches an off-by-one check and -1 a
    // missing lower bound.
    for (int index : {3, -1, 99}) {
        module.TriggerAbilityIndex(index);
        module.SelectTarget(index, &fighter);
    }
    // The zero counts also rule out clamping, which would have turned 3 into a trigger of the last
    // ability and -1 into one of the first.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(kindOf(module.AbilityAt(i))->triggers, 0);
    module.TriggerAbilityIndex(2);
    EXPECT_EQ(kindOf(module.AbilityAt(2))->triggers, 1);
    // TriggerAll adds one trigger to what is there: the third ability goes from 1 to 2, the first
    // from 0 to 1.
    module.TriggerAll();
    EXPECT_EQ(kindOf(module.AbilityAt(0))->triggers, 1);
    EXPECT_EQ(kindOf(module.AbilityAt(2))->triggers, 2);
    EXPECT_EQ(module.AbilityAt(3), nullptr);
}

TEST_F(CharacterAbilityControllerTest, TheMainFightersKindAbilitiesAreListedAndASecondInitialisationEmptiesTheList) {
    goblin->abilities = {&ability("A"), &ability("B")};
    Character& main = hero(*goblin, record("Goblin"));
    EXPECT_EQ(AbilityBar::abilities.count(), 2);
    EXPECT_EQ(AbilityBar::abilities[0]->controller.get(), main.AbilityController()->AbilityAt(0));
    // A null slot marks the entry as coming from the kind and not from an item.
    EXPECT_EQ(AbilityBar::abilities[0]->sourceSlot, nullptr);
    // After this call the two lists differ: the bar holds nothing while the module still holds
    // both abilities, so whoever initialises again has to expect an empty bar.
    main.AbilityController()->Initialization();
    EXPECT_EQ(AbilityBar::abilities.count(), 0);
    EXPECT_EQ(main.AbilityController()->AllAbilityController().size(), 2u);
}

TEST_F(CharacterAbilityControllerTest, AWeaponAbilityTakesTheWeaponsKeyStatsLevelAndBlackboard) {
    AbilityItem& shot = ability("Shot");
    shot.stats.push_back(std::make_shared<StatConfig>("Attack", std::make_shared<ProgressValue>(100.0, nullptr)));
    WeaponConfig& root = weapon("Bow", {&shot}, 0);
    root.statConfigs.front()->valueConfig =
        std::make_shared<ProgressValue>(4.0, nullptr);  // the root's stats serve every level
    WeaponConfig& level1 = weapon("Bow1", {&shot}, 50);
    WeaponConfig& level2 = weapon("Bow2", {&shot}, 50);
    root.subWeapon = {&level1, &level2};
    // The level weapons need the link in both directions: the root lists them and each points
    // back. Bow2, second in the list, then counts as level 2.
    level1.parentWeapon = &root;
    level2.parentWeapon = &root;
    EXPECT_EQ(level2.Level(), 2);

    goblin->abilities = {&ability("Claw")};
    Character& fighter = spawn(*goblin);
    // The slot names Bow2, not the root weapon, and that id decides which level's blackboard the
    // ability gets.
    auto stack = std::make_shared<SlotInventory>("Bow2", "Weapon", 1);
    AbilityController* added = fighter.AbilityController()->AddAbility(&shot, stack, 0);
    ASSERT_NE(added, nullptr);
    // The slot's id follows the fighter's instance id without a separator: for instance 41 the key
    // is "Shot-41Bow2".
    EXPECT_EQ(added->Key, "Shot-" + std::to_string(fighter.sceneObject().instanceId()) + "Bow2");
    EXPECT_EQ(added->sceneObject().name(), added->Key);
    EXPECT_EQ(added->abilityControler->BlackBoard(), static_cast<IBlackBoard*>(&level2));
    EXPECT_TRUE(added->EnableAbility());
    // The fighter's 10 plus the root weapon's 4 make 14. The ability's own 100 is left out once a
    // weapon supplies the stats; counting it as well would give 114.
    EXPECT_DOUBLE_EQ(rootStat(*added, "Attack"), 10.0 + 4.0);
    // The level stat is one above the weapon's Level(): 2 becomes 3.
    EXPECT_EQ(added->CombatRoot()->StatHolder()->GetStat("Attack")->dataStatInstance().levelStat, 3);
    EXPECT_EQ(fighter.AbilityController()->SlotOf(added), stack.get());
}

TEST_F(CharacterAbilityControllerTest, RemovingASourceTakesOnlyItsAbilitiesAndTheirEntries) {
    AbilityItem& shot = ability("Shot");
    goblin->abilities = {&ability("Claw")};
    Character& fighter = spawn(*goblin);
    CharacterAbilityController& module = *fighter.AbilityController();
    // Two slots grant the same ability item, so a removal that went by item instead of by slot
    // would take both.
    auto s = std::make_shared<SlotInventory>("S", "Weapon", 1);
    auto t = std::make_shared<SlotInventory>("T", "Weapon", 1);
    AbilityController* fromS = module.AddAbility(&shot, s, 1);
    AbilityController* fromT = module.AddAbility(&shot, t, 1);
    // Claw comes from the kind of a fighter that is not the main one and is not listed, hence two
    // entries for three abilities.
    ASSERT_EQ(AbilityBar::abilities.count(), 2);

    auto removed = module.RemoveAbility(s.get());
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].get(), fromS);
    ASSERT_EQ(module.AllAbilityController().size(), 2u);
    // The list closes up after a removal: the ability from T moves from index 2 to 1, so an index
    // kept across a removal may point to another ability.
    EXPECT_EQ(module.AbilityAt(1), fromT);
    ASSERT_EQ(AbilityBar::abilities.count(), 1);
    EXPECT_EQ(AbilityBar::abilities[0]->controller.get(), fromT);
    EXPECT_TRUE(fromS->sceneObject().activeSelf());  // the caller decides what becomes of it

    // Entries hold handles: a destroyed ability reads as absent.
    engine::Object::destroy(&fromT->sceneObject());
    step();
    // The entry itself stays in the list, so a reader has to check its controller for null.
    EXPECT_EQ(AbilityBar::abilities[0]->controller.get(), nullptr);
}

}  // namespace
}  // namespace ability_test
