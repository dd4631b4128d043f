#pragma once

#include <string_view>

#include "engine/render/Sprite.h"

class SpriteExtends {
public:
    // Nothing is looked up: always null.
    static engine::Sprite* loadSprite(std::string_view) { return nullptr; }
};
