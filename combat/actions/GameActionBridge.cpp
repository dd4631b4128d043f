/*
 * Adapts a GameAction to the feedback player's step interface, so the player can run it like one
 * of its own steps. The action is bound to the same player as the bridge, which is where it gets
 * its context.
 */
#include "combat/actions/GameActionBridge.h"

#include "engine/data/Fields.h"

bool GameActionBridge::HasChannel() const { return action && action->HasChannel(); }

float GameActionBridge::FeedbackDuration() const { return action ? action->FeedbackDuration() : 0.0f; }

void GameActionBridge::FeedbackDuration(float seconds) {
    // The base GameAction ignores this value, so for an action that overrides neither accessor the
    // duration still reads 0 after setting 2.
    if (action) action->FeedbackDuration(seconds);
}

void GameActionBridge::Initialization(engine::FeedbackPlayer& owner, int index) {
    engine::FeedbackStep::Initialization(owner, index);
    if (action) action->Initialization(owner, index);
}

void GameActionBridge::Stop(const engine::Vector3& position, float intensity) {
    engine::FeedbackStep::Stop(position, intensity);
    if (action) action->Stop(position, intensity);
}

void GameActionBridge::CustomPlayFeedback(const engine::Vector3& position, float intensity) {
    // Unlike the other forwarded calls, this one runs no base step code.
    if (action) action->CustomPlayFeedback(position, intensity);
}

void GameActionBridge::CustomStopFeedback(const engine::Vector3& position, float intensity) {
    engine::FeedbackStep::CustomStopFeedback(position, intensity);
    // Separate from Stop: ActiveObject, for one, overrides only Stop, so this forwarded call does
    // not hide its object.
    if (action) action->CustomStopFeedback(position, intensity);
}

void GameActionBridge::describe(engine::FieldList<GameActionBridge>& f) {
    f.base<engine::FeedbackStep>();
    f.field("action", &GameActionBridge::action);
}

ENGINE_KIND_NAMED(GameActionBridge, "GameActionBridge");
