#pragma once
// What the ability module reads of a weapon configuration of the battle's board (the item of
// a board stack): its level and the stat configurations it shares with every level of the
// same weapon, besides its id and its blackboard.

#include <memory>
#include <vector>

#include "framework/IBlackBoard.h"

class StatConfig;

class IAbilityWeapon : public IBlackBoard {
public:
    // 0 for a root weapon, 1 to 3 for its higher levels.
    virtual int Level() const = 0;
    virtual const std::vector<std::shared_ptr<StatConfig>>& StatConfigs() const = 0;
};
