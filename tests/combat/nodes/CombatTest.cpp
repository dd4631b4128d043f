/*
 * Builds the setting the combat tests share: stat and attribute items, a goblin kind with a health
 * component, fighters, weapon trees and configured effects. SetUp has to run before the builders,
 * because fighter() builds from the goblin and damageItem() uses the health attribute and the text
 * template. A usual test makes an owner with fighter(), hangs a node on it with weapon(), wraps a
 * damageItem() with castOf(), and sends the cast through a node's impact or straight to a target.
 * setStat() changes a fighter's stats between casts.
 */
#include "combat/nodes/CombatTest.h"

#include <map>

#include "combat/fighter/AnimationText.h"
#include "combat/fighter/CharacterMovementComponent.h"
#include "combat/fighter/HealthComponent.h"
#include "combat/nodes/BaseEffectController.h"
#include "combat/nodes/RPGUltis.h"
#include "data/ProgressValue.h"
#include "data/stats/StatModifer.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Transform.h"

namespace combat_test {

using RPG::Scripts::Core::RPGUltis;

// The base fixture goes first, since the lines below extend its goblin and read its health item.
void CombatTest::SetUp() {
    FighterTest::SetUp();
    for (const char* id : {"Dodge", "Armor", "Critical", "CriticalAttack"}) item<StatItem>(id, &category("Stat"));
    shield = &item<AttributeItem>("Shield", &category("Attribute"));
    shield->initValue = RPGValue(0.0);
    shield->minValue = RPGValue(0.0);
    shield->maxValue = RPGValue(1000.0);
    // The goblin gets the attribute and its components before a fighter is built from it, so
    // fighters made later start with a shield of 0.
    goblin->attributes.emplace_back(shield);
    auto healthStep = std::make_shared<HealthComponent>();
    healthStep->attributeItem = health;
    goblin->characterComponents.push_back(healthStep);
    goblin->characterComponents.push_back(std::make_shared<CharacterMovementComponent>());

    engine::SceneObject& text = engine::SceneObject::create("DamageText", false);
    text.addComponent<engine::TextMesh>();
    text.addComponent<AnimationText>();
    textTemplate = &assets().add(engine::ObjectTemplate::capture(text, "DamageText"));
    // Only the captured template is kept. With the source object gone, searches for AnimationText
    // find just the texts that hits have shown.
    engine::Object::destroy(&text);
}

void CombatTest::TearDown() { FighterTest::TearDown(); }

Character& CombatTest::fighter(const std::string& layer, int team, const engine::Vector3& at) {
    Character* c = goblin->BuildCharacter(record("Goblin"), engine::Layers::nameToLayer(layer), team);
    c->transform().position(at);
    c->sceneObject().getOrAddComponent<engine::SphereCollider>().radius = 0.5f;
    c->sceneObject().setActive(true);
    c->getComponent<HealthBehavior>()->Revive();
    c->EnableCharacter();
    return *c;
}

CombatNode& CombatTest::weapon(Character& owner, const engine::Vector3& at) {
    engine::SceneObject& rootObject = engine::SceneObject::create("Weapon");
    auto& root = rootObject.addComponent<CombatRoot>();
    root.Initialization(&owner);
    // As an ability root: its stats add to the owner's.
    root.StatHolder()->ParentLinked(owner.StatHolder());
    // The position is in world space. Passing the root as the node's parent in Init puts the node
    // at depth 1, which matches the default nodeID of Impact.
    engine::SceneObject& nodeObject = engine::SceneObject::create("Hit", rootObject.transform());
    nodeObject.transform().position(at);
    auto& node = nodeObject.addComponent<CombatNode>();
    node.Init(&root, &root);
    node.OriginalCombatRoot(&root);
    return node;
}

// A positive value takes health and a negative one heals. The critical flag also decides whether
// armour counts: without it the value is taken as it is.
EffectItem& CombatTest::damageItem(const std::string& id, double value, bool critical) {
    EffectItem& e = item<EffectItem>(id, &category("Effect"));
    auto damage = std::make_shared<ModifyAttribute>();
    damage->attribute = health;
    damage->modifyValue = RPGValue(value);
    e.effectController = damage;
    damage->DataEffect(&e);
    e.isCritical = critical;
    e.showText = true;
    e.textTemplate = textTemplate;
    return e;
}

std::shared_ptr<Cast> CombatTest::castOf(EffectItem& item, float chance) {
    auto cast = std::make_shared<Cast>();
    cast->chance = chance;
    // The cast only points at the item, and it shares the item's controller instead of copying it,
    // so changes to the prototype before the cast take effect.
    cast->instance.item = &item;
    cast->instance.prototype = item.effectController;
    return cast;
}

void CombatTest::setStat(Character& c, const std::string& id, double value) {
    // One source per stat, so setting one stat keeps the others.
    static std::map<std::string, int> sources;
    // The key is the address of the map entry. A std::map does not move its entries when others
    // are added, so a stat keeps its key for the whole run.
    const ObjectKey source(&sources[id]);
    // The old modifier goes first, so the call sets the stat instead of adding to it: Armor 20 and
    // then 60 gives 60, not 80.
    c.StatHolder()->RemoveAllStatModifierFromSource(source);
    c.StatHolder()->AddStatModifer(
        id, std::make_shared<StatModifer>(std::make_shared<ProgressValue>(value, nullptr), StatModType::Flat, source));
}

}  // namespace combat_test
