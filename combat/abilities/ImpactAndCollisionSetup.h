/*
 * Keeps the settings that ability nodes use to build colliders, filter contacts and cast effects.
 * The nested records implement interfaces of the node module, so nodes can read them without
 * knowing these classes. InstantTargetAbility gives the same ImpactConfigure to each node it
 * places, so a change to that record shows in all of them.
 */
#pragma once
// The impact and collision set-up of an ability: how its nodes get their collider, which
// contacts they test and whom they may hurt, and the effects cast at each node depth. The
// records belong to the item and are shared by every node built from it, never copied.

#include <cstdint>
#include <memory>
#include <vector>

#include "combat/abilities/EffectImpact.h"
#include "combat/nodes/IImpactSetup.h"
#include "combat/nodes/ImpactBehavior.h"
#include "data/stats/RPGValue.h"
#include "engine/data/EnumNames.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Object.h"

class AbilityController;

namespace engine {
class Mesh;
}

// ColliderKind passes these values on as plain integers, so renumbering them changes what its
// readers receive. The name list below has to match the enum.
enum class ColliderType { Sphere = 0, Box = 1, Mesh = 2, Capsule = 3 };
ENGINE_ENUM_NAMES(ColliderType, Sphere, Box, Mesh, Capsule);

class ImpactAndCollisionSetup {
public:
    class CollisionConfigure : public ICollisionConfigure {
    public:
        bool buildCollider = false;
        ColliderType colliderType = ColliderType::Sphere;
        engine::Ref<engine::Mesh> mesh;
        float radius = 1;
        engine::Vector3 size{1, 1, 1};
        engine::Vector3 offsetCollider{};
        bool triggerOnStay = false;
        // Seconds between tests of lasting contacts.
        RPGValue intervalTrigger{0.25};
        float delayEnableCollision = 0;
        bool enableOneFrame = false;

        bool BuildCollider() const override { return buildCollider; }
        int ColliderKind() const override { return static_cast<int>(colliderType); }
        const engine::Mesh* ColliderMesh() const override { return mesh.get(); }
        float Radius() const override { return radius; }
        engine::Vector3 Size() const override { return size; }
        engine::Vector3 OffsetCollider() const override { return offsetCollider; }
        bool TriggerOnStay() const override { return triggerOnStay; }
        // Casts constness away to meet the interface's signature. The pointer leads into the
        // shared record, so writing through it would alter the interval for every node that uses
        // the record.
        RPGValue* IntervalTrigger() const override { return const_cast<RPGValue*>(&intervalTrigger); }
        float DelayEnableCollision() const override { return delayEnableCollision; }
        bool EnableOneFrame() const override { return enableOneFrame; }

        static void describe(engine::FieldList<CollisionConfigure>& f);
    };

    class ImpactConfigure : public IImpactConfigure {
    public:
        // Both masks start at Nothing, so layers have to be named before they select anything.
        uint32_t maskHit = engine::Layers::Nothing;
        uint32_t maskImpactTarget = engine::Layers::Nothing;
        bool singleImpact = true;
        bool hitAllies = false;
        bool hitOwner = false;

        uint32_t MaskHit() const override { return maskHit; }
        uint32_t MaskImpactTarget() const override { return maskImpactTarget; }
        bool SingleImpact() const override { return singleImpact; }
        bool HitAllies() const override { return hitAllies; }
        bool HitOwner() const override { return hitOwner; }

        static void describe(engine::FieldList<ImpactConfigure>& f);
    };

    ImpactType impactType = ImpactType::None;
    // A freshly built set-up already has both records, filled with their defaults.
    std::shared_ptr<CollisionConfigure> collisionConfigure = std::make_shared<CollisionConfigure>();
    std::shared_ptr<ImpactConfigure> impactConfigure = std::make_shared<ImpactConfigure>();
    // Each entry names its own node depth in nodeID, so the order of the list does not stand for
    // depth.
    std::vector<std::shared_ptr<EffectImpact>> effectImpacts;

    // Nothing to set up.
    void Setup(AbilityController* /*controller*/) {}

    static void describe(engine::FieldList<ImpactAndCollisionSetup>& f);
};
