#pragma once
// Base of the components that work for a combat node (target finding, projectile patterns,
// steering, the effect wrapper). At creation it takes the nearest node on its object or above
// it as its own and registers with it.
#include "framework/TimeControlBehavior.h"

class Character;
class CombatNode;
class CombatRoot;

class CombatNodeBehavior : public TimeControlBehavior {
public:
    engine::Ref<::CombatNode> _combatNode;

    // The cached node, else the node on this object.
    ::CombatNode* CombatNode();
    ::CombatRoot* CombatRoot();
    Character* Owner();
    virtual void OnRespawn() {}
    virtual void Initialization() {}

    void onCreate() override;
};
