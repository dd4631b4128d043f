/*
 * Builds the items and heroes that ability and equipment tests start from. Item helpers fill in an
 * item found by id and category, and the hero helper turns a character kind and a saved record
 * into a live fighter. The order counts: a test that uses equipment calls equipping on the kind
 * before hero, and add comes last because it goes through the built hero's inventory.
 */
#include "combat/abilities/AbilityModuleTest.h"

#include "combat/abilities/AbilityBar.h"
#include "combat/fighter/CharacterEquipmentConfig.h"
#include "combat/fighter/CharacterInventoryConfig.h"
#include "combat/nodes/CombatRoot.h"
#include "data/stats/StatConfig.h"
#include "data/stats/StatHolder.h"

namespace ability_test {

void AbilityModuleTest::SetUp() { FighterTest::SetUp(); }

void AbilityModuleTest::TearDown() { FighterTest::TearDown(); }

AbilityItem& AbilityModuleTest::ability(const std::string& id) {
    AbilityItem& a = item<AbilityItem>(id, &category("Ability"));
    // The kind is replaced before onEnable runs, so the item is handed to the counting kind and
    // not to the default one.
    a.abilityType->abilityTypeInfo = std::make_shared<CountingKind>();
    a.abilityType->burstMode = false;
    a.abilityType->coolDown = RPGValue(0.0);
    a.abilityType->duration = RPGValue(1.0);
    // Short but not zero, so an ability still passes through its preparation before it triggers.
    a.abilityType->prepareTime = RPGValue(0.1);
    a.onEnable();
    return a;
}

AbilityModuleTest::WeaponConfig& AbilityModuleTest::weapon(const std::string& id, std::vector<AbilityItem*> abilities,
                                                          double attack) {
    WeaponConfig& w = item<WeaponConfig>(id, &category("Weapon"));
    for (AbilityItem* a : abilities) w.abilities.emplace_back(a);
    w.statConfigs.push_back(std::make_shared<StatConfig>("Attack", std::make_shared<ProgressValue>(attack, nullptr)));
    return w;
}

EquipmentItem& AbilityModuleTest::equipment(const std::string& id, double attack) {
    EquipmentItem& e = item<EquipmentItem>(id, &category("Equipment"));
    StatModiferConfig bonus;
    bonus.stat.StatID = "Attack";
    bonus.stat.valueConfig = std::make_shared<ProgressValue>(attack, nullptr);
    bonus.statModType = StatModType::Flat;
    e.characterStatsBooster.push_back(bonus);
    return e;
}

void AbilityModuleTest::equipping(CharacterItem& k) {
    k.characterComponents.push_back(std::make_shared<CharacterInventoryConfig>());
    k.characterComponents.push_back(std::make_shared<CharacterEquipmentConfig>());
}

Character& AbilityModuleTest::hero(CharacterItem& k, std::shared_ptr<CharacterInstanceSave> r) {
    Character* c = k.BuildCharacter(r, 0, 0, nullptr, true);
    // The object is switched on before the revive and enable calls, so these act on an active
    // character.
    c->sceneObject().setActive(true);
    c->OnRevive();
    c->EnableCharacter();
    return *c;
}

std::shared_ptr<SlotInventory> AbilityModuleTest::add(Character& c, RPG::Scripts::Inventory::BaseItem& item, bool equip,
                                                      int level) {
    // Lives on the stack for this call, which takes its address. The slot returned is what callers
    // should keep.
    ItemInstance data;
    data.isEquip = equip;
    data.levelItem = level;
    return c.data->inventory->AddItem(&item, 1, &data);
}

double AbilityModuleTest::rootStat(AbilityController& a, const std::string& stat) {
    // Reads the stat holder of the ability's own root, which need not show the same value as the
    // hero's.
    return a.CombatRoot()->StatHolder()->GetStatValue(stat);
}

}  // namespace ability_test
