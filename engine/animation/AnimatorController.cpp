/*
 * Builds a controller by appending to its public lists, each call returning the controller so that
 * calls chain. Here a layer comes into being with its first state, so a layer's first state has to
 * be added before its transitions.
 */
#include "engine/animation/AnimatorController.h"

#include <string>

#include "engine/core/Error.h"

namespace engine {

AnimatorController& AnimatorController::addParameter(std::string name, AnimatorParameterType type) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = type;
    parameters.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::addState(int layerIndex, std::string name, float length, bool loop) {
    if (layerIndex < 0 || layerIndex > static_cast<int>(layers.size()))
        throw IndexOutOfRange("animator layer " + std::to_string(layerIndex));
    // With two layers, index 2 makes "Layer 2" and index 3 has already thrown, so layers are added
    // without gaps.
    if (layerIndex == static_cast<int>(layers.size())) {
        AnimatorLayer layer;
        layer.name = "Layer " + std::to_string(layerIndex);
        layers.push_back(std::move(layer));
    }
    AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    layers[static_cast<size_t>(layerIndex)].states.push_back(std::move(s));
    return *this;
}

AnimatorController& AnimatorController::addTransition(int layerIndex, std::string from, std::string to, std::string parameter,
                                                      bool value) {
    if (layerIndex < 0 || layerIndex >= static_cast<int>(layers.size()))
        throw IndexOutOfRange("animator layer " + std::to_string(layerIndex));
    // The names are stored unchecked, so a state or parameter may be added after the transition
    // that names it.
    layers[static_cast<size_t>(layerIndex)].transitions.push_back({std::move(from), std::move(to), std::move(parameter), value});
    return *this;
}

}  // namespace engine
