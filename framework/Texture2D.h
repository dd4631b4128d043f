#pragma once
// A named texture of a pixel size. The engine keeps no textures of its own (sprites carry
// their rectangles), so this is only the handle the texture cache holds.

#include <string>

#include "engine/scene/Object.h"

class Texture2D final : public engine::Object {
public:
    Texture2D(std::string name, int width, int height)
        : engine::Object(std::move(name)), width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_;
    int height_;
};
