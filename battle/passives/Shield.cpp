/*
 * Builds a fighter's shield and keeps its visuals in step with the shield value. SetUp adds the
 * behaviour, gives it an attribute and a look, and initialises it; from then on each value change
 * switches the look and updates the health bar.
 */
#include "battle/passives/Shield.h"

#include "combat/nodes/HealthBar.h"
#include "combat/nodes/HealthBehavior.h"
#include "data/GameDatabase.h"
#include "data/stats/AttributeInstance.h"
#include "data/stats/AttributeItem.h"
#include "data/stats/StatHolder.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"

void ShieldBehavior::ShowShield() {
    if (engine::SceneObject* look = shield.get()) look->setActive(CurrentValue() > 0);
}

void ShieldBehavior::Init() {
    AttributeBehaviour::Init();
    ShowShield();
}

void ShieldBehavior::OnChangeAttributeValue(const ChangeValueAttributeEvent& change) {
    AttributeBehaviour::OnChangeAttributeValue(change);
    ShowShield();
    auto* health = getComponent<HealthBehavior>();
    // The bar is borrowed from the HealthBehavior on the same object; with another kind of
    // display, or none, only the look changes.
    auto* bar = health ? dynamic_cast<HealthBar*>(health->displayAttributeInfo.get()) : nullptr;
    if (!bar) return;
    ::StatHolder* stats = StatHolder();
    AttributeInstance* hp = stats ? stats->GetAttribute("Health") : nullptr;
    // Maximum health is passed along with the shield value, or 0 when the fighter has no "Health"
    // attribute.
    bar->UpdateShieldValue(CurrentValue(), hp ? hp->maxValue.GetValue(stats) : 0.0);
    bar->sceneObject().setActive(true);
}

void ShieldBehavior::describe(engine::FieldList<ShieldBehavior>& f) {
    f.base<AttributeBehaviour>();
    f.field("shield", &ShieldBehavior::shield);
}

void ShieldComponent::SetUp(engine::SceneObject& object) {
    ShieldBehavior& behaviour = object.getOrAddComponent<ShieldBehavior>();
    AttributeItem* item = attributeItem.get();
    if (!item)
        if (GameDatabase* database = GameDatabase::Instance().get()) item = database->GetItem<AttributeItem>("Shield");
    // Attribute and look must be set before Init, which already shows or hides the look. The
    // attribute instance is asked for only afterwards.
    behaviour.attribute = item;
    if (shield) behaviour.shield = &shield->instantiate(&object.transform());
    behaviour.Init();
    if (AttributeInstance* instance = behaviour.attributeInstance()) instance->initValue = initValue;
}

void ShieldComponent::describe(engine::FieldList<ShieldComponent>& f) {
    f.base<CharacterBaseComponent>();
    f.field("attributeItem", &ShieldComponent::attributeItem);
    f.field("initValue", &ShieldComponent::initValue);
    f.field("shield", &ShieldComponent::shield);
}

ENGINE_KIND(ShieldBehavior);
ENGINE_KIND(ShieldComponent);
