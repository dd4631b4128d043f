#pragma once
// An animator controller asset: the parameters (name, type, default, in order) and the
// states and transitions of each layer. Headless, a state is a name with a length, a loop
// flag, a speed and an optional root-motion velocity; there is no pose. Animators read a
// controller when it is assigned to them. Kind "AnimatorController": content describes one
// as an asset; code may also make one and share it (shared_ptr), and an animator copied from
// a template shares its original's controller.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/data/EnumNames.h"
#include "engine/math/Vector3.h"

namespace engine {

template <class T>
class FieldList;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;

    static void describe(FieldList<AnimatorParameter>& f);
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds of one pass
    bool loop = true;
    float speed = 1.0f;
    // Local units per second the state would move its root by; zero for most states.
    Vector3 rootMotionVelocity;

    static void describe(FieldList<AnimatorState>& f);
};

// Switches a layer to `to` when the parameter holds: a trigger that is set (and is then
// reset), a bool equal to `value`. An empty `from` means from any other state.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string parameter;
    bool value = true;

    static void describe(FieldList<AnimatorTransition>& f);
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // asked in order; the first that holds wins
    int defaultState = 0;

    static void describe(FieldList<AnimatorLayer>& f);
};

class AnimatorController final : public Asset, public std::enable_shared_from_this<AnimatorController> {
public:
    explicit AnimatorController(std::string name = "Controller") : Asset(std::move(name)) {}

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    AnimatorController& addParameter(std::string name, AnimatorParameterType type);
    // Adds a layer when layerIndex is the layer count.
    AnimatorController& addState(int layerIndex, std::string name, float length = 1.0f, bool loop = true);
    AnimatorController& addTransition(int layerIndex, std::string from, std::string to, std::string parameter, bool value = true);

    static void describe(FieldList<AnimatorController>& f);
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::AnimatorParameterType, Float, Int, Bool, Trigger);
