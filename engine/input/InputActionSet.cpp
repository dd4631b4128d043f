/*
 * Keeps a list of actions with unique names and switches them on or off in the order they were
 * added.
 */
#include "engine/input/InputActionSet.h"

namespace engine {

InputAction& InputActionSet::addAction(std::string name) {
    if (InputAction* a = findAction(name)) return *a;
    // Each action is allocated on its own, so references and pointers handed out stay valid when
    // the vector grows.
    actions_.push_back(std::make_unique<InputAction>(std::move(name)));
    return *actions_.back();
}

InputAction* InputActionSet::findAction(std::string_view name) const {
    for (const auto& a : actions_)
        if (a->name() == name) return a.get();
    return nullptr;
}

void InputActionSet::enable() {
    for (auto& a : actions_) a->enable();
}

void InputActionSet::disable() {
    for (auto& a : actions_) a->disable();
}

bool InputActionSet::enabled() const {
    if (actions_.empty()) return false;
    for (const auto& a : actions_)
        if (!a->enabled()) return false;
    return true;
}

}  // namespace engine
