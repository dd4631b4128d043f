#pragma once
// How a status effect (damage included) reaches a fighter:
//   CastEffect (caster side): nothing on a missing or dead target; a harmful effect is dodged
//     when the target's "Dodge" beats a draw in [0, 1] (the dodge text shows); the controller
//     is a free pooled one made from the same prototype (the last in the pool), else a clone,
//     else the prototype itself (kinds that do not clone and end at once); the cast's and the
//     item's actions, level, item and causes are set; CastEffectEvent; then ApplyEffect.
//   ApplyEffect (target side): nothing on a dead target; a harmful effect lighter than the
//     fighter's blocking weight is ignored; the same item on the same channel merges into the
//     running effect (kinds that clone; the others act at their start, so each hit gets its
//     own wrapper); otherwise a free wrapper that already carries this controller, or a new
//     one (kept in the effect pool for good), is placed under the fighter, started and spread;
//     an effect that ends at once is stopped in the same call.
//   RangeAreaEffect: a range effect cast by a node spreads once (copies never spread again) to
//     every other living fighter in its radius on the cause node's target layers, each fighter
//     once however many colliders it has; harmful copies may be dodged.
// These are the fighter's operations, kept beside it rather than on it.
#include "combat/nodes/IImpactSetup.h"

class Character;
class CombatNode;
class EffectController;
class IBaseEffectController;

class EffectApplication {
public:
    static void CastEffect(Character& caster, Character* affected, IEffectInstance& effectInstance,
                           CombatNode* weaponCause, int level);
    static void ApplyEffect(Character& target, std::shared_ptr<IBaseEffectController> controller);
    static void RangeAreaEffect(EffectController& wrapper);
    // A draw against the fighter's "Dodge"; the dodge text shows when it dodges.
    static bool Dodged(Character& target);
};
