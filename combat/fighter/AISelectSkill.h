#pragma once
// Action of an enemy brain: on entry picks one of the enemy's abilities by its health band
// and doubles the enemy's speed; on exit takes the doubling back.
//
// Entry: TriggerAbility = false; r = current "Health" / maximum "Health". Every binding whose
// band holds r (both ends included, so two touching bands are both candidates) is a
// candidate, and one is drawn uniformly. With no candidate (bands leaving r uncovered, a
// maximum of 0, no health, no enemy) nothing changes: the ability stays, no multiplier is
// pushed, and so none is removed on exit. An index outside the enemy's abilities leaves
// `ability` absent.

#include <vector>

#include "combat/fighter/SelectSkillBindingHP.h"
#include "engine/data/Fields.h"
#include "engine/fsm/DecisionAction.h"

class AbilityController;
class CharacterMovement;

class AISelectSkill : public engine::DecisionAction {
public:
    std::vector<SelectSkillBindingHP> selectConfig;
    engine::Ref<AbilityController> ability;
    float rangeAbility = 0;
    // Nothing in the game sets it; a brain's wiring may.
    bool TriggerAbility = false;

    void onEnterState() override;
    void onExitState() override;

    static void describe(engine::FieldList<AISelectSkill>& f);

private:
    // The movement the multiplier went to, so exit takes it back from the same one.
    engine::Ref<CharacterMovement> boosted_;
};
