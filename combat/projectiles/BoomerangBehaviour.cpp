/*
 * Plays the feedback of a boomerang's turn and switches its stay-contact override.
 * Initialization() binds the feedback players and looks up the impact behaviour, StopState()
 * applies the override, and StartBack() removes it from that same impact. The steering handler
 * calls the last two in that order.
 */
#include "combat/projectiles/BoomerangBehaviour.h"

#include "combat/nodes/CombatNode.h"
#include "combat/nodes/CombatRoot.h"
#include "combat/nodes/ImpactBehavior.h"
#include "combat/nodes/RPGUltis.h"
#include "combat/projectiles/StayContactOverride.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/scene/Transform.h"

ENGINE_KIND(BoomerangBehaviour);

void BoomerangBehaviour::Initialization() {
    CombatNodeBehavior::Initialization();
    ::CombatNode* node = CombatNode();
    Character* owner = node ? node->Owner() : nullptr;
    // Players that are not set are skipped; the owner may be null here and is passed on as it is.
    for (auto* player : {firstMoveState.get(), stopState.get(), secondMoveState.get()})
        if (player) RPG::Scripts::Core::RPGUltis::Bind(player, owner, node, nullptr, false);
    _impactBehavior = getComponentInParent<ImpactBehavior>(true);
}

void BoomerangBehaviour::StopState(float) {
    if (auto* player = stopState.get()) player->playFeedbacks(transform().position(), 1.0f);
    // Looks again when the reference is empty, for instance because no impact was found at
    // initialization.
    if (!_impactBehavior) _impactBehavior = getComponentInParent<ImpactBehavior>(true);
    if (auto* impact = _impactBehavior.get()) StayContactOverride::Apply(*impact);
}

void BoomerangBehaviour::StartBack() {
    if (auto* impact = _impactBehavior.get()) StayContactOverride::Remove(*impact);
    if (auto* player = secondMoveState.get()) player->playFeedbacks(transform().position(), 1.0f);
}

void BoomerangBehaviour::describe(engine::FieldList<BoomerangBehaviour>& f) {
    f.field("firstMoveState", &BoomerangBehaviour::firstMoveState);
    f.field("stopState", &BoomerangBehaviour::stopState);
    f.field("secondMoveState", &BoomerangBehaviour::secondMoveState);
}
