#pragma once
// Feedback shown while a fighter holds a condition state: played when the state is added,
// stopped when no occurrence of it is left.

#include "combat/fighter/CharacterConditionStates.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/scene/Object.h"

class CharacterConditionAnimation {
public:
    CharacterConditionStates conditionState = CharacterConditionStates::Normal;
    // The fighter's action player (any feedback player will do).
    engine::Ref<engine::FeedbackPlayer> feedbackAction;

    static void describe(engine::FieldList<CharacterConditionAnimation>& f) {
        f.field("conditionState", &CharacterConditionAnimation::conditionState);
        f.field("feedbackAction", &CharacterConditionAnimation::feedbackAction);
    }
};
