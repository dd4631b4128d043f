#pragma once
// A widget's looks by named state (a reward cell normal or special, a chest claimed, locked
// or ready). Each state lists what it sets when entered: objects switched on or off,
// graphics tinted and images given a sprite (an animation is an object it shows whose
// player starts when enabled). Triggers move between states along transitions; a screen may also force a state.
//
//   trigger(name)  the first transition (in list order) whose trigger is `name` and whose
//                  `from` is the current state, or empty for any state, enters its `to`
//                  state; false when none applies or its `to` names no state
//   setState(name) enters the named state; false (nothing changes) when there is none
// Entering a state applies its settings in the order above, every time, also when it is
// already the current state (a forced state always shows right); onStateChanged is raised
// only when the state changes, after the settings. Everything happens inside the call,
// whether or not the object is active, so a view bound while hidden shows right when it
// appears. At its creation the machine enters `initialState` (else its first state) unless
// a state was entered before. Unknown trigger and state names are harmless.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic;
class Image;
class SceneObject;

template <class T>
class FieldList;

struct VisualStateObject {
    Ref<SceneObject> object;
    bool active = true;

    static void describe(FieldList<VisualStateObject>& f);
};

struct VisualStateColor {
    Ref<Graphic> graphic;
    Color color = Color::white();

    static void describe(FieldList<VisualStateColor>& f);
};

struct VisualStateSprite {
    Ref<Image> image;
    Ref<Sprite> sprite;

    static void describe(FieldList<VisualStateSprite>& f);
};

struct VisualState {
    std::string name;
    std::vector<VisualStateObject> objects;
    std::vector<VisualStateColor> colors;
    std::vector<VisualStateSprite> sprites;

    static void describe(FieldList<VisualState>& f);
};

struct VisualTransition {
    std::string from;  // empty: any state
    std::string trigger;
    std::string to;

    static void describe(FieldList<VisualTransition>& f);
};

// Configured: states, transitions, initialState (kind "VisualStateMachine"); references
// inside a template point at the copy's own objects.
class VisualStateMachine : public Component {
public:
    std::vector<VisualState> states;
    std::vector<VisualTransition> transitions;
    std::string initialState;
    Signal<const std::string&> onStateChanged;

    // Empty before any state was entered.
    const std::string& currentState() const { return current_; }
    bool hasState(std::string_view name) const { return find(name) != nullptr; }

    bool trigger(std::string_view name);
    bool setState(std::string_view name);

    void onCreate() override;

    static void describe(FieldList<VisualStateMachine>& f);

private:
    const VisualState* find(std::string_view name) const;
    void enter(const VisualState& state);

    std::string current_;
};

}  // namespace engine
