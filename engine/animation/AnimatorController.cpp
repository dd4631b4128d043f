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
    if (layerIndex == static_cast<int>(layers.size())) layers.push_back({"Layer " + std::to_string(layerIndex), {}, 0});
    AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    layers[static_cast<size_t>(layerIndex)].states.push_back(std::move(s));
    return *this;
}

}  // namespace engine
