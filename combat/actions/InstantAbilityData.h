#pragma once
// How an ability object is created on the spot (by a step, an ability component or a
// projectile): which ability, whose ignore list it starts from, whether it shares the node's
// impacts, where it lives (the world, the node, or the owner's own ability list), which of the
// node's placement it takes, and an optional lifetime.

#include "combat/actions/ActionEnums.h"
#include "data/stats/RPGValue.h"
#include "engine/scene/Object.h"

class AbilityItem;

class InstantAbilityData {
public:
    engine::Ref<AbilityItem> ability;
    ImpactIgnoreSyncMode ignoreMode = ImpactIgnoreSyncMode::Self;
    bool linkedImpact = false;
    bool worldSpace = true;
    bool ownerSpace = false;
    bool syncPosition = true;
    bool syncRotation = true;
    bool syncScale = true;
    bool haveLifeTime = false;
    RPGValue lifeTime{1};

    static void describe(engine::FieldList<InstantAbilityData>& f);
};
