#pragma once
// One chance-gated cast of an impact: the chance is evaluated on the stats of the node's root
// and compared with a draw in [0, 1].

#include <memory>

#include "combat/abilities/EffectInstance.h"
#include "combat/nodes/IImpactSetup.h"
#include "data/stats/RPGValue.h"
#include "engine/scene/Object.h"
#include "framework/IBlackBoard.h"

class CombatRoot;

class ImpactCastEffect : public IImpactCastEffect {
public:
    RPGValue chance{1};
    std::shared_ptr<::EffectInstance> effect;
    // Carried; the cast always uses level 1.
    int Level = 1;
    engine::Ref<IBlackBoard> _blackBoard;

    // The chance on the root's stat container (unbound without a root).
    float GetChance(CombatRoot* root) override;
    IEffectInstance* EffectInstance() override { return effect.get(); }

    IBlackBoard* BlackBoard() const { return _blackBoard.get(); }
    void BlackBoard(IBlackBoard* value);

    static void describe(engine::FieldList<ImpactCastEffect>& f);
};
