#pragma once
// Action step: raises the named game event gameEvent on the event bus, every other parameter
// zero or empty.

#include <string>

#include "combat/actions/GameAction.h"
#include "engine/data/Fields.h"

class RaiseGameEvent : public GameActionOf<RaiseGameEvent> {
public:
    std::string gameEvent;

    void CustomPlayFeedback(const engine::Vector3& position, float intensity) override;
    void DeepCopy(RaiseGameEvent& instance) override { instance.gameEvent = gameEvent; }

    static void describe(engine::FieldList<RaiseGameEvent>& f);
};
