/*
 * Applies a single push at the start of the effect: the force is evaluated on the cause's stats
 * and handed to the target's movement, and nothing happens when either is missing.
 */
#include "combat/nodes/KnockBackEffect.h"

#include <algorithm>

#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterMovement.h"
#include "engine/data/Kinds.h"

ENGINE_ENUM_NAMES(KnockBackEffect::CausedKnockbackDirections, BasedOnImpactNodePosition, BaseOnRootPosition,
                  BasedOnOwnerPosition);

void KnockBackEffect::OnStart() {
    EffectControllerCommon::OnStart();
    Character* target = AffectedCharacter();
    IStatContainer* stats = CauseStats();
    auto* movement = target ? target->getComponent<CharacterMovement>() : nullptr;
    if (!movement || !stats) return;
    const float f = static_cast<float>(knockBackForce.GetValue(stats));
    engine::Vector3 push = engine::Vector3::forward() * f;
    // Only y is limited, so a force of -5 still pushes backwards but cannot press the target down.
    push.y = std::max(push.y, 0.0f);
    movement->AddForce(push);
}

void KnockBackEffect::describe(engine::FieldList<KnockBackEffect>& f) {
    f.base<EffectControllerCommon>();
    f.field("knockBackForce", &KnockBackEffect::knockBackForce);
    f.field("directionKnockBack", &KnockBackEffect::directionKnockBack);
}

ENGINE_KIND(KnockBackEffect);
