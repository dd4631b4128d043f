#pragma once
// A named set of input actions switched on and off together. Plain objects (not scene
// objects): whoever creates a set owns it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"

namespace engine {

class InputActionSet {
public:
    InputActionSet() = default;
    InputActionSet(const InputActionSet&) = delete;
    InputActionSet& operator=(const InputActionSet&) = delete;
    virtual ~InputActionSet() = default;

    // Adds an action, or returns the one of that name.
    InputAction& addAction(std::string name);
    // Null when there is none of that name.
    InputAction* findAction(std::string_view name) const;

    void enable();
    void disable();
    // True while every action is enabled (and there is at least one).
    bool enabled() const;

private:
    std::vector<std::unique_ptr<InputAction>> actions_;
};

// The player's actions: a move action delivering a 2D direction.
class PlayerActionSet : public InputActionSet {
public:
    PlayerActionSet() : move_(&addAction("Move")) {}
    InputAction& move() { return *move_; }

private:
    InputAction* move_;
};

}  // namespace engine
