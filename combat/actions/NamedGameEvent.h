#pragma once
// A named game event on the event bus, with one parameter of each common kind. Nothing in
// the game listens to it.

#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

struct NamedGameEvent {
    std::string EventName;
    int IntParameter = 0;
    engine::Vector2 Vector2Parameter{};
    engine::Vector3 Vector3Parameter{};
    bool BoolParameter = false;
    std::string StringParameter;
};
