#pragma once
// What a combat node does on impact at one depth of its tree: effects cast on the target,
// effects cast on the owner, and actions played at the hit point. Writing a blackboard passes
// it down to every action and every cast below, so all of them look named objects up in the
// item that configured them.

#include <cstdint>
#include <memory>
#include <vector>

#include "combat/abilities/ImpactCastEffect.h"
#include "combat/nodes/IImpactSetup.h"
#include "engine/scene/Object.h"
#include "framework/IBlackBoard.h"

namespace engine {
template <class T>
class FieldList;
}

class EffectImpact : public IEffectImpact {
public:
    uint32_t nodeID = 0;  // the node depth this applies to
    std::vector<std::shared_ptr<ImpactCastEffect>> effects;
    std::vector<std::shared_ptr<ImpactCastEffect>> selfEffects;
    GameActionList actions;
    engine::Ref<IBlackBoard> _blackBoard;

    IBlackBoard* BlackBoard() const { return _blackBoard.get(); }
    void BlackBoard(IBlackBoard* value);

    uint32_t NodeID() const override { return nodeID; }
    std::vector<IImpactCastEffect*> Effects() override;
    std::vector<IImpactCastEffect*> SelfEffects() override;
    const GameActionList& Actions() const override { return actions; }

    static void describe(engine::FieldList<EffectImpact>& f);
};
