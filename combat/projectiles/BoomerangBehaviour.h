#pragma once
// Stop and return feedback of a boomerang projectile, and its stay-contact damage while it
// hangs at the turn (switched on this projectile only, and off again at the return or when
// the projectile is put away).

#include "combat/nodes/CombatNodeBehavior.h"
#include "engine/feedback/FeedbackPlayer.h"

class ImpactBehavior;

class BoomerangBehaviour : public CombatNodeBehavior {
public:
    engine::Ref<engine::FeedbackPlayer> firstMoveState;
    engine::Ref<engine::FeedbackPlayer> stopState;
    engine::Ref<engine::FeedbackPlayer> secondMoveState;
    engine::Ref<ImpactBehavior> _impactBehavior;

    void Initialization() override;
    // The duration is not used: the steering handler times the stop.
    void StopState(float duration);
    void StartBack();

    static void describe(engine::FieldList<BoomerangBehaviour>& f);
};
