#pragma once
// What a combat node reads of its impact and collision set-up and of the effects it casts.
// The ability data implements these views over its configured records (shared by every node
// built from them, never copied); a node without a set-up uses the defaults noted here.
#include <cstdint>
#include <memory>
#include <vector>

#include "combat/nodes/GameActionList.h"
#include "engine/math/Vector3.h"

class CombatRoot;
class EffectItem;
class IBaseEffectController;
class RPGValue;

namespace engine {
class Mesh;
}

// Which contacts a node tests and whom it may hurt.
class IImpactConfigure {
public:
    virtual ~IImpactConfigure() = default;
    // Layers the node reacts to at all (default none).
    virtual uint32_t MaskHit() const = 0;
    // Layers of fighters it damages (default none).
    virtual uint32_t MaskImpactTarget() const = 0;
    // Each fighter is hit once per life of the node (default true).
    virtual bool SingleImpact() const = 0;
    // Same-layer allies may be damaged (default false).
    virtual bool HitAllies() const = 0;
    // The owner may be damaged (default false).
    virtual bool HitOwner() const = 0;
};

// How a node gets its collider and how often a lasting contact is tested again.
class ICollisionConfigure {
public:
    virtual ~ICollisionConfigure() = default;
    virtual bool BuildCollider() const = 0;           // default false
    virtual int ColliderKind() const = 0;             // ColliderType number; default 0 (sphere)
    virtual const engine::Mesh* ColliderMesh() const = 0;  // default none
    virtual float Radius() const = 0;                 // default 1
    virtual engine::Vector3 Size() const = 0;         // default (1, 1, 1)
    virtual engine::Vector3 OffsetCollider() const = 0;  // default zero
    virtual bool TriggerOnStay() const = 0;           // default false
    // Seconds between tests of lasting contacts; null means the constant 0.25.
    virtual RPGValue* IntervalTrigger() const = 0;
    virtual float DelayEnableCollision() const = 0;   // default 0
    virtual bool EnableOneFrame() const = 0;          // default false
};

// An effect as configured on a hit: its item, the prototype controller and extra actions.
class IEffectInstance {
public:
    virtual ~IEffectInstance() = default;
    virtual EffectItem* Effect() const = 0;
    virtual IBaseEffectController* EffectController() const = 0;
    virtual const GameActionList& ActionOnEffect() const = 0;
};

// One chance-gated cast of an impact.
class IImpactCastEffect {
public:
    virtual ~IImpactCastEffect() = default;
    // The chance on the root's stats, compared with a draw in [0, 1].
    virtual float GetChance(CombatRoot* root) = 0;
    virtual IEffectInstance* EffectInstance() = 0;
};

// What a node does on impact at one depth of its tree.
class IEffectImpact {
public:
    virtual ~IEffectImpact() = default;
    virtual uint32_t NodeID() const = 0;
    virtual std::vector<IImpactCastEffect*> Effects() = 0;
    virtual std::vector<IImpactCastEffect*> SelfEffects() = 0;
    virtual const GameActionList& Actions() const = 0;
};
