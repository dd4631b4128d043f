/*
 * Switches a widget between named looks. trigger picks a state through the transitions and
 * setState picks it by name; both, like onCreate, end in enter, which applies the settings and
 * then updates current_.
 */
#include "engine/ui/VisualStateMachine.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

// The result points into `states` and is good only until that list changes. With duplicate names
// the first wins.
const VisualState* VisualStateMachine::find(std::string_view name) const {
    for (const VisualState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

bool VisualStateMachine::trigger(std::string_view name) {
    for (const VisualTransition& t : transitions) {
        if (t.trigger != name || (!t.from.empty() && t.from != current_)) continue;
        const VisualState* to = find(t.to);
        // The first matching transition decides: if its target is unknown, later ones with the
        // same trigger are not tried.
        if (!to) return false;
        enter(*to);
        return true;
    }
    return false;
}

bool VisualStateMachine::setState(std::string_view name) {
    const VisualState* state = find(name);
    if (!state) return false;
    enter(*state);
    return true;
}

void VisualStateMachine::enter(const VisualState& state) {
    // Settings may run code (enable hooks) that changes the list; work on a copy.
    const VisualState s = state;
    for (const VisualStateObject& o : s.objects)
        if (SceneObject* object = o.object.get()) object->setActive(o.active);
    for (const VisualStateColor& c : s.colors)
        if (Graphic* graphic = c.graphic.get()) graphic->color(c.color);
    for (const VisualStateSprite& p : s.sprites)
        if (Image* image = p.image.get()) image->sprite(p.sprite.get());
    if (current_ == s.name) return;
    // Set before the signal, so handlers that ask currentState() already get the new name.
    current_ = s.name;
    onStateChanged.invoke(current_);
}

void VisualStateMachine::onCreate() {
    if (!current_.empty() || states.empty()) return;
    const VisualState* first = find(initialState);
    enter(first ? *first : states.front());
}

}  // namespace engine
