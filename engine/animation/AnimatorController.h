#pragma once
// An animator controller asset: the parameters (name, type, default, in order) and the
// states and transitions of each layer. Headless, a state is a name with a length, a loop
// flag, a speed and an optional root-motion velocity; there is no pose. Animators read a
// controller when it is assigned to them.

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds of one pass
    bool loop = true;
    float speed = 1.0f;
    // Local units per second the state would move its root by; zero for most states.
    Vector3 rootMotionVelocity;
};

// Switches a layer to `to` when the parameter holds: a trigger that is set (and is then
// reset), a bool equal to `value`. An empty `from` means from any other state.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string parameter;
    bool value = true;
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // asked in order; the first that holds wins
    int defaultState = 0;
};

class AnimatorController final : public Object {
public:
    explicit AnimatorController(std::string name = "Controller") : Object(std::move(name)) {}

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    AnimatorController& addParameter(std::string name, AnimatorParameterType type);
    // Adds a layer when layerIndex is the layer count.
    AnimatorController& addState(int layerIndex, std::string name, float length = 1.0f, bool loop = true);
    AnimatorController& addTransition(int layerIndex, std::string from, std::string to, std::string parameter, bool value = true);
};

}  // namespace engine
