#pragma once
// Action step: creates an ability object on the spot for the step's node (instantData), hangs
// it by parentSpace and triggers it by triggerMode.
//   WORLD   the scene root
//   LOCAL   the step's node
//   OWNER   the player's own "Action" object (not the fighter)
//   TARGET  the step's target fighter; the scene root without one
// The object keeps its world placement when it is moved, then its local position is moved by
// the ability set-up's offsetPosition. A node-space object loses the node's reference, and a
// parent that holds references (a node, a fighter) takes one, so the object lives as long as
// that parent keeps it.
//
// An ability that went to the owner's own ability module (owner space) carries no pooled-object
// behaviour: the module placed it and owns its life, so it is left where it is, no reference
// moves, and it is only triggered. The step warns about it once.
//
// The instantData record is shared by the prototype and all its clones. Nothing happens
// without a node, data or a created ability. An ability whose own steps create and trigger it
// again at once would never end: such a chain stops after MaxDepth abilities with an error.

#include <memory>

#include "combat/actions/ActionEnums.h"
#include "combat/actions/GameAction.h"
#include "combat/actions/InstantAbilityData.h"
#include "engine/data/Fields.h"

class InstantAndTriggerAbility : public GameActionOf<InstantAndTriggerAbility> {
public:
    static constexpr int MaxDepth = 8;

    std::shared_ptr<InstantAbilityData> instantData = std::make_shared<InstantAbilityData>();
    CombatSpace parentSpace = CombatSpace::WORLD;
    TriggerAbilityMode triggerMode = TriggerAbilityMode::Normal;

    void CustomPlayFeedback(const engine::Vector3& position, float intensity) override;
    void DeepCopy(InstantAndTriggerAbility& instance) override;

    static void describe(engine::FieldList<InstantAndTriggerAbility>& f);

private:
    engine::Transform* Parent() const;

    bool warnedOwnerSpace_ = false;
};
