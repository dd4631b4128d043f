#pragma once

#include <string_view>

#include "engine/render/Sprite.h"

class ResourceExtension {
public:
    // The first sprite named `spritename` among those under the resource path `atlas`
    // (see SpriteResources); null, with an error line, when there is none.
    static engine::Sprite* LoadAtlas(std::string_view atlas, std::string_view spritename);
};
