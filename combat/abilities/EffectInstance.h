#pragma once
// A status effect as configured on an impact: its item, the prototype controller and extra
// actions played when it starts.

#include <memory>
#include <vector>

#include "combat/nodes/IImpactSetup.h"
#include "engine/scene/Object.h"
#include "framework/IBlackBoard.h"

namespace engine {
template <class T>
class FieldList;
}

class EffectItem;
class IBaseEffectController;

class EffectInstance : public IEffectInstance {
public:
    engine::Ref<EffectItem> effect;
    std::shared_ptr<IBaseEffectController> effectController;
    GameActionList actionOnEffect;
    engine::Ref<IBlackBoard> _blackBoard;

    IBlackBoard* BlackBoard() const { return _blackBoard.get(); }
    void BlackBoard(IBlackBoard* value);

    EffectItem* Effect() const override;
    IBaseEffectController* EffectController() const override { return effectController.get(); }
    const GameActionList& ActionOnEffect() const override { return actionOnEffect; }

    static void describe(engine::FieldList<EffectInstance>& f);
};
