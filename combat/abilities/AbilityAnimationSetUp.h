#pragma once
// The per-state action lists of an ability: each non-empty list becomes the feedback player
// of that state on every ability built from the item.

#include <memory>
#include <vector>

#include "combat/abilities/StateAbility.h"

class GameAction;

namespace engine {
template <class T>
class FieldList;
}

class StateAnimationConfig {
public:
    std::vector<std::shared_ptr<GameAction>> actions;

    static void describe(engine::FieldList<StateAnimationConfig>& f);
};

class AbilityAnimationSetUp {
public:
    // Stored; nothing reads it.
    StateAbility state = StateAbility::None;
    std::shared_ptr<StateAnimationConfig> prepareState = std::make_shared<StateAnimationConfig>();
    std::shared_ptr<StateAnimationConfig> cooldownState = std::make_shared<StateAnimationConfig>();
    std::shared_ptr<StateAnimationConfig> playingState = std::make_shared<StateAnimationConfig>();
    std::shared_ptr<StateAnimationConfig> readyState = std::make_shared<StateAnimationConfig>();

    static void describe(engine::FieldList<AbilityAnimationSetUp>& f);
};
