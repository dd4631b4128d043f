#pragma once
// Action step: sets triggerStart on play and triggerStop on stop, on the weapon model's
// animator (targetWeapon) or else the owner's, when that animator has the parameter; and, with
// targetGraphic, on the ability graphic's animator without a parameter test. The animators and
// the parameter tests are resolved at initialisation.

#include <string>

#include "combat/actions/GameAction.h"
#include "engine/data/Fields.h"
#include "engine/animation/Animator.h"

class RPGOwnerAnimationTrigger : public GameActionOf<RPGOwnerAnimationTrigger> {
public:
    bool targetWeapon = false;
    std::string triggerStart;
    std::string triggerStop;
    bool targetGraphic = false;
    bool hastStartParameter = false;
    bool hasStopParameter = false;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Animator> animatorGraphic;

    void Initialization(engine::FeedbackPlayer& owner, int index) override;
    void CustomPlayFeedback(const engine::Vector3& position, float intensity) override;
    void CustomStopFeedback(const engine::Vector3& position, float intensity) override;
    void DeepCopy(RPGOwnerAnimationTrigger& instance) override;

    static void describe(engine::FieldList<RPGOwnerAnimationTrigger>& f);

private:
    void Set(const std::string& trigger, bool hasParameter);
};
