#pragma once
// Action step: sets the animator bool boolName to value on play and, with revertValueOnStop,
// to its opposite on stop; on the weapon model's animator (targetWeapon) or else the owner's,
// only when that animator has the parameter (resolved at initialisation).

#include <string>

#include "combat/actions/GameAction.h"
#include "engine/data/Fields.h"
#include "engine/animation/Animator.h"

class RPGOwnerAnimationBool : public GameActionOf<RPGOwnerAnimationBool> {
public:
    bool targetWeapon = false;
    std::string boolName;
    bool value = false;
    bool revertValueOnStop = false;
    bool hasBoolParameter = false;
    engine::Ref<engine::Animator> animator;

    void Initialization(engine::FeedbackPlayer& owner, int index) override;
    void CustomPlayFeedback(const engine::Vector3& position, float intensity) override;
    void CustomStopFeedback(const engine::Vector3& position, float intensity) override;
    void DeepCopy(RPGOwnerAnimationBool& instance) override;

    static void describe(engine::FieldList<RPGOwnerAnimationBool>& f);

private:
    void Set(bool to);
};
