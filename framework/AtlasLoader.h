#pragma once
// The sprites under one resource path (see SpriteResources), by name. A later sprite of a
// name already held replaces the earlier one.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

class AtlasLoader {
public:
    std::map<std::string, engine::Ref<engine::Sprite>, std::less<>> spriteDic;

    AtlasLoader() = default;
    explicit AtlasLoader(std::string_view path) { loadSprite(path); }

    // Adds every sprite under the path; none there is logged as an error naming the path.
    void loadSprite(std::string_view path);
    // The sprite of that name; null, with an error line naming it, when it is not held.
    engine::Sprite* getAtlas(std::string_view name) const;
    int atlasCount() const { return static_cast<int>(spriteDic.size()); }
};
