#pragma once
// Shields of fighters: a build component that gives a fighter kind a "Shield" attribute with
// its starting value and a shield look, and the attribute behaviour that shows the look while
// the shield holds and draws the shield on the fighter's world health bar.

#include "combat/fighter/CharacterBaseComponent.h"
#include "data/stats/AttributeBehaviour.h"
#include "data/stats/RPGValue.h"

namespace engine {
class ObjectTemplate;
}

class ShieldBehavior : public AttributeBehaviour {
public:
    engine::Ref<engine::SceneObject> shield;

    void Init() override;
    void OnChangeAttributeValue(const ChangeValueAttributeEvent& change) override;
    static void describe(engine::FieldList<ShieldBehavior>& f);

private:
    void ShowShield();
};

class ShieldComponent : public CharacterBaseComponent {
public:
    // Empty in content: the database's "Shield" attribute.
    engine::Ref<AttributeItem> attributeItem;
    RPGValue initValue;
    engine::Ref<engine::ObjectTemplate> shield;

    void SetUp(engine::SceneObject& object) override;
    static void describe(engine::FieldList<ShieldComponent>& f);
};
