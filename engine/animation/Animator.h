#pragma once
// Drives named parameters and per-layer states from a controller asset, headless. Every
// enabled animator on an active object is updated by the world's AnimatorSystem once per
// frame, after the per-frame steps (FramePhase::Update), in creation order: on each layer
// the first transition that holds switches the state (from normalised time 0), then the
// states' normalised times advance, then the move handlers on its object get the frame's
// root motion (without one, an animator that applies root motion moves its own transform).
//
// Parameters are found by name or by hash (stringToHash of the name). Unknown names and
// hashes, and a type that does not match, are harmless: setting does nothing, getting
// gives false or 0. Bools and triggers read and write each other; a trigger stays set until
// a transition uses it or it is reset. Without a controller nothing is found and every
// state reads as absent.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentListStamp.h"

namespace engine {

class AnimatorMoveHandler;

struct AnimatorStateInfo {
    bool valid = false;  // false without a controller or a state on that layer
    std::string name;
    int nameHash = 0;
    float normalizedTime = 0.0f;  // passes so far: 1.5 is half way through the second
    float length = 0.0f;
    bool loop = false;
    bool isName(std::string_view n) const { return valid && name == n; }
};

template <class T>
class FieldList;

// Configured: speed, applyRootMotion, useUnscaledTime, controller (kind "Animator").
class Animator final : public Component {
public:
    Animator();

    // A stable 32-bit id of a name (FNV-1a).
    static int stringToHash(std::string_view name);

    float speed = 1.0f;
    bool applyRootMotion = false;
    bool useUnscaledTime = false;

    // Assigning resets every parameter to its default and every layer to its default state.
    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    void controller(std::shared_ptr<AnimatorController> c);
    bool hasController() const { return controller_ != nullptr; }

    // ---- Parameters ----
    // The controller's parameters in order; empty without a controller.
    const std::vector<AnimatorParameter>& parameters() const;
    int parameterCount() const { return static_cast<int>(parameters().size()); }
    bool hasParameter(std::string_view name) const { return find(stringToHash(name), name) >= 0; }

    void setFloat(std::string_view name, float value) { setFloatAt(find(stringToHash(name), name), value); }
    void setFloat(int hash, float value) { setFloatAt(find(hash), value); }
    float getFloat(std::string_view name) const { return getFloatAt(find(stringToHash(name), name)); }
    float getFloat(int hash) const { return getFloatAt(find(hash)); }
    void setInteger(std::string_view name, int value) { setIntAt(find(stringToHash(name), name), value); }
    void setInteger(int hash, int value) { setIntAt(find(hash), value); }
    int getInteger(std::string_view name) const { return getIntAt(find(stringToHash(name), name)); }
    int getInteger(int hash) const { return getIntAt(find(hash)); }
    void setBool(std::string_view name, bool value) { setBoolAt(find(stringToHash(name), name), value); }
    void setBool(int hash, bool value) { setBoolAt(find(hash), value); }
    bool getBool(std::string_view name) const { return getBoolAt(find(stringToHash(name), name)); }
    bool getBool(int hash) const { return getBoolAt(find(hash)); }
    void setTrigger(std::string_view name) { setTriggerAt(find(stringToHash(name), name), true); }
    void setTrigger(int hash) { setTriggerAt(find(hash), true); }
    void resetTrigger(std::string_view name) { setTriggerAt(find(stringToHash(name), name), false); }
    void resetTrigger(int hash) { setTriggerAt(find(hash), false); }
    void resetAllTriggers();

    // ---- States ----
    int layerCount() const;
    bool hasState(int layer, std::string_view stateName) const;
    // Switches at once to the state, on the given layer or (layer -1) the first layer that
    // has it, from a normalised time. False, and nothing changes, when no layer has it.
    bool play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    bool play(int stateHash, int layer = -1, float normalizedTime = 0.0f);
    AnimatorStateInfo currentState(int layer = 0) const;

    // ---- Root motion of the last update ----
    Vector3 deltaPosition() const { return deltaPosition_; }
    Quaternion deltaRotation() const { return Quaternion::identity(); }

    // One update by dt seconds (the animator system calls it).
    void update(float dt);

    uint64_t creationOrder() const { return order_; }
    // A configured controller is taken as if assigned (parameters and states from it).
    void onAfterLoad() override { controller(controller_); }
    void onEnable() override;
    void onDisable() override;

    static void describe(FieldList<Animator>& f);

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct LayerState {
        int state = -1;
        float normalizedTime = 0.0f;
    };

    int find(int hash, std::string_view name = {}) const;
    AnimatorParameterType typeAt(int index) const;
    void setFloatAt(int index, float v);
    float getFloatAt(int index) const;
    void setIntAt(int index, int v);
    int getIntAt(int index) const;
    void setBoolAt(int index, bool v);
    bool getBoolAt(int index) const;
    void setTriggerAt(int index, bool v);
    int stateIndex(int layer, int hash) const;
    void resolveTransitions();
    bool resolvedStillHolds() const;
    void takeTransitions();
    void takeTransitionsByName();

    // The transitions that may leave each state, with parameter and target found once at
    // assignment, in the controller's order. A controller grown or shrunk since is asked by
    // name as before.
    struct Route {
        int parameter;
        int target;
        bool value;
    };
    // Sizes in bytes, as the controller's lists held them when the routes were found: told
    // apart without a division.
    struct LayerRoutes {
        size_t statesBytes;
        size_t transitionsBytes;
        size_t first;  // routeFirst_[first + s + 1] starts state s's routes (s -1: none)
    };

    // What every frame reads comes first, next to the public settings, so an update touches
    // as few lines of the animator as it can.
    // The routes found nothing to take, and no state, bool or trigger has changed since: they
    // would find nothing again. Most animators sit in one state for many frames.
    bool settled_ = false;
    std::shared_ptr<AnimatorController> controller_;
    std::vector<LayerState> layers_;
    std::vector<LayerRoutes> layerRoutes_;
    size_t parametersBytes_ = 0;
    Vector3 deltaPosition_;
    // The move handlers on the object, renewed when its component list changes.
    std::vector<std::pair<Ref<Component>, AnimatorMoveHandler*>> moveHandlers_;
    ComponentListStamp handlersSeen_;
    // Read when a transition may be taken or a value is set.
    std::vector<Value> values_;
    std::vector<int> hashes_;  // hash of each parameter's name, by index
    std::vector<Route> routes_;
    std::vector<uint32_t> routeFirst_;
    uint64_t order_ = 0;
};

}  // namespace engine
