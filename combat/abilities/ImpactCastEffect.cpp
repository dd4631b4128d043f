/*
 * Evaluates a cast's chance on the stats behind a combat root and forwards a blackboard to the
 * cast's effect.
 */
#include "combat/abilities/ImpactCastEffect.h"

#include "combat/nodes/CombatRoot.h"
#include "data/stats/StatHolder.h"
#include "engine/data/Fields.h"

float ImpactCastEffect::GetChance(CombatRoot* root) {
    return static_cast<float>(chance.GetValue(root ? root->StatHolder() : nullptr));
}

void ImpactCastEffect::BlackBoard(IBlackBoard* value) {
    _blackBoard = value;
    // Null stops here, so the effect keeps the blackboard it already has.
    if (value && effect) effect->BlackBoard(value);
}

void ImpactCastEffect::describe(engine::FieldList<ImpactCastEffect>& f) {
    f.field("chance", &ImpactCastEffect::chance);
    f.field("effect", &ImpactCastEffect::effect);
    f.field("Level", &ImpactCastEffect::Level);
}
