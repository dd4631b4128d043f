#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

class ImageExtension {
public:
    // With a zero maximum size only the sprite is set. Otherwise: the sprite is set; with no
    // sprite the image's object is deactivated; with one the image takes the sprite's native
    // size and is fitted into the maximum keeping its aspect (the full maximum height, else,
    // when that is too wide, the full maximum width), both sides truncated to whole units.
    // The image's own scale is left as it was. A sprite with no width or height keeps its
    // native size (a warning is logged) instead of dividing by zero.
    static void SetSprite(engine::Image& image, engine::Sprite* sprite, const engine::Vector2& maxSize);
};
