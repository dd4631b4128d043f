#pragma once
// Designer-configured action steps are polymorphic records held by shared pointer; the nodes,
// effects and health only hand lists of them to the action players.
#include <memory>
#include <vector>

class GameAction;

using GameActionList = std::vector<std::shared_ptr<GameAction>>;
