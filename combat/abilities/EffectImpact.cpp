/*
 * Spreads a blackboard over the actions and casts of one impact and lends the casts out as
 * interface pointers. Each cast passes the blackboard on to its own effect.
 */
#include "combat/abilities/EffectImpact.h"

#include "combat/actions/GameAction.h"
#include "engine/data/Fields.h"

void EffectImpact::BlackBoard(IBlackBoard* value) {
    _blackBoard = value;
    // Null is stored here but not passed down, so the entries below keep the blackboard they had.
    if (!value) return;
    for (const auto& action : actions)
        if (action) action->BlackBoard(value);
    for (const auto& cast : effects)
        if (cast) cast->BlackBoard(value);
    for (const auto& cast : selfEffects)
        if (cast) cast->BlackBoard(value);
}

namespace {
// The result borrows from the shared pointers and is valid only while they live. Empty slots are
// dropped, so positions can differ from those in casts.
std::vector<IImpactCastEffect*> Views(const std::vector<std::shared_ptr<ImpactCastEffect>>& casts) {
    std::vector<IImpactCastEffect*> out;
    out.reserve(casts.size());
    for (const auto& cast : casts)
        if (cast) out.push_back(cast.get());
    return out;
}
}  // namespace

std::vector<IImpactCastEffect*> EffectImpact::Effects() { return Views(effects); }

std::vector<IImpactCastEffect*> EffectImpact::SelfEffects() { return Views(selfEffects); }

void EffectImpact::describe(engine::FieldList<EffectImpact>& f) {
    f.field("nodeID", &EffectImpact::nodeID);
    f.field("effects", &EffectImpact::effects);
    f.field("selfEffects", &EffectImpact::selfEffects);
    f.field("actions", &EffectImpact::actions);
}
