#pragma once
// Fixture for the fighter's ability and equipment modules: the fighter fixture plus ability
// items of a counting kind, weapon configurations, equipment and a hero built from a record.

#include <memory>
#include <string>
#include <vector>

#include "battle/WeaponConfig.h"
#include "combat/abilities/AbilityController.h"
#include "combat/abilities/AbilityItem.h"
#include "combat/abilities/BaseAbilityController.h"
#include "combat/abilities/CharacterAbilityController.h"
#include "combat/fighter/FighterTest.h"
#include "data/inventory/EquipmentItem.h"
#include "data/inventory/ItemInstance.h"
#include "data/inventory/SlotInventory.h"

namespace ability_test {

// A kind that counts its triggers and otherwise runs the state machine as it is.
class CountingKind : public BaseAbilityControllerOf<CountingKind> {
public:
    int triggers = 0;
    using BaseAbilityController::TriggerAbility;
    void TriggerAbility() override {
        ++triggers;
        BaseAbilityController::TriggerAbility();
    }
};

class AbilityModuleTest : public fighter_test::FighterTest {
protected:
    using WeaponConfig = Sabrel::UI::Battle::WeaponConfig;

    void SetUp() override;
    void TearDown() override;

    // An ability of category "Ability" with a counting kind: not burst, cooldown 0, duration 1.
    AbilityItem& ability(const std::string& id);
    // A root weapon of category "Weapon" with these abilities and an "Attack" of `attack`.
    WeaponConfig& weapon(const std::string& id, std::vector<AbilityItem*> abilities, double attack = 5);
    // Equipment of category "Equipment" giving the wearer a Flat "Attack" bonus.
    EquipmentItem& equipment(const std::string& id, double attack);
    // The kind also gets the inventory and equipment set-up steps.
    void equipping(CharacterItem& k);
    // A hero (main, team 0) built, switched on and revived as the battle does.
    Character& hero(CharacterItem& k, std::shared_ptr<CharacterInstanceSave> r);
    static std::shared_ptr<SlotInventory> add(Character& c, RPG::Scripts::Inventory::BaseItem& item, bool equip = true,
                                              int level = 1);
    static CountingKind* kindOf(AbilityController* a) {
        return a ? dynamic_cast<CountingKind*>(a->abilityControler.get()) : nullptr;
    }
    static double rootStat(AbilityController& a, const std::string& stat);
};

}  // namespace ability_test
