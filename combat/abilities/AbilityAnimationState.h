#pragma once
// A feedback sequence shown while an ability is in one state: stopped when the state is
// left, played when it is entered.

#include "combat/abilities/StateAbility.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/scene/Object.h"

namespace engine {
template <class T>
class FieldList;
}

class AbilityAnimationState {
public:
    StateAbility state = StateAbility::None;
    engine::Ref<engine::FeedbackPlayer> feedbackState;

    static void describe(engine::FieldList<AbilityAnimationState>& f);
};
