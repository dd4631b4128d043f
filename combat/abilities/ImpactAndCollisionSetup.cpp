/*
 * Gives the data layer the content name and member of each setting in the set-up and its two
 * nested records. The outer list refers to the records through shared pointers, and each record
 * registers its own fields. A new setting needs a member with a default in the header, an accessor
 * if nodes are to see it, and an entry here.
 */
#include "combat/abilities/ImpactAndCollisionSetup.h"

#include "combat/actions/GameAction.h"
#include "engine/data/Fields.h"
#include "engine/render/Mesh.h"

void ImpactAndCollisionSetup::CollisionConfigure::describe(engine::FieldList<CollisionConfigure>& f) {
    f.field("buildCollider", &CollisionConfigure::buildCollider);
    f.field("colliderType", &CollisionConfigure::colliderType);
    f.field("mesh", &CollisionConfigure::mesh);
    f.field("radius", &CollisionConfigure::radius);
    f.field("size", &CollisionConfigure::size);
    f.field("offsetCollider", &CollisionConfigure::offsetCollider);
    f.field("triggerOnStay", &CollisionConfigure::triggerOnStay);
    // An RPGValue rather than a plain number, so the interval can be evaluated on a fighter's
    // stats.
    f.field("intervalTrigger", &CollisionConfigure::intervalTrigger);
    f.field("delayEnableCollision", &CollisionConfigure::delayEnableCollision);
    f.field("enableOneFrame", &CollisionConfigure::enableOneFrame);
}

void ImpactAndCollisionSetup::ImpactConfigure::describe(engine::FieldList<ImpactConfigure>& f) {
    f.field("maskHit", &ImpactConfigure::maskHit);
    f.field("maskImpactTarget", &ImpactConfigure::maskImpactTarget);
    f.field("singleImpact", &ImpactConfigure::singleImpact);
    f.field("hitAllies", &ImpactConfigure::hitAllies);
    f.field("hitOwner", &ImpactConfigure::hitOwner);
}

void ImpactAndCollisionSetup::describe(engine::FieldList<ImpactAndCollisionSetup>& f) {
    f.field("impactType", &ImpactAndCollisionSetup::impactType);
    f.field("collisionConfigure", &ImpactAndCollisionSetup::collisionConfigure);
    f.field("impactConfigure", &ImpactAndCollisionSetup::impactConfigure);
    f.field("effectImpacts", &ImpactAndCollisionSetup::effectImpacts);
}
