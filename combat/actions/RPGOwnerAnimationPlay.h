#pragma once
// Action step: the owner fighter's animator plays a state drawn uniformly from animState,
// from its start. An empty list plays nothing.

#include <string>
#include <vector>

#include "combat/actions/GameAction.h"
#include "engine/data/Fields.h"

class RPGOwnerAnimationPlay : public GameActionOf<RPGOwnerAnimationPlay> {
public:
    // Carried; playing does not read them.
    bool targetWeapon = false;
    bool targetGraphic = false;
    std::vector<std::string> animState;

    void Initialization(engine::FeedbackPlayer& owner, int index) override { GameAction::Initialization(owner, index); }
    void CustomPlayFeedback(const engine::Vector3& position, float intensity) override;
    void DeepCopy(RPGOwnerAnimationPlay& instance) override;

    static void describe(engine::FieldList<RPGOwnerAnimationPlay>& f);
};
