#pragma once
// Fighter set-up step: the health component on the fighter's object, bound to its attribute
// ("Health" when none is configured), with the put-away settings and the death and damage
// action players.
#include "combat/fighter/CharacterBaseComponent.h"
#include "combat/nodes/GameActionList.h"
#include "data/stats/AttributeItem.h"

class HealthComponent : public CharacterBaseComponent {
public:
    engine::Ref<AttributeItem> attributeItem;
    bool _destroyOnDeath = true;
    float delayDestroy = 0;
    bool hideModelOnDeath = false;
    GameActionList deathAction;
    // Carried; the set-up does not turn these three into players.
    GameActionList reviveAction;
    GameActionList dodgeAction;
    GameActionList immortalAction;
    GameActionList damageAction;

    void SetUp(engine::SceneObject& object) override;
    static void describe(engine::FieldList<HealthComponent>& f);
};
