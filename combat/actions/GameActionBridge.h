#pragma once
// The feedback step that carries one GameAction in a feedback player's list and forwards
// every call to it. Without an action it reads 0 duration and no channel and plays nothing.

#include <memory>

#include "combat/actions/GameAction.h"
#include "engine/feedback/FeedbackStep.h"

namespace engine {
template <class T>
class FieldList;
}

class GameActionBridge : public engine::FeedbackStep {
public:
    std::shared_ptr<GameAction> action;

    GameActionBridge() = default;
    explicit GameActionBridge(std::shared_ptr<GameAction> carried) : action(std::move(carried)) {}

    bool HasChannel() const override;
    float FeedbackDuration() const override;
    void FeedbackDuration(float seconds) override;
    // The step's own binding first, then the action's.
    void Initialization(engine::FeedbackPlayer& owner, int index) override;
    // The step's own stop handling, then the action's Stop.
    void Stop(const engine::Vector3& position, float intensity) override;
    // Only the action's play.
    void CustomPlayFeedback(const engine::Vector3& position, float intensity) override;
    // The step's own custom stop, then the action's.
    void CustomStopFeedback(const engine::Vector3& position, float intensity) override;

    static void describe(engine::FieldList<GameActionBridge>& f);
};
