#pragma once
// Textures kept by whoever made them, found again by name.

#include <string_view>
#include <vector>

#include "framework/Texture2D.h"

class CacheTexture2D {
public:
    void addTexture(Texture2D* texture) { _cacheTexture.emplace_back(texture); }
    // The first texture still alive with that name; null when none.
    Texture2D* getTextureByName(std::string_view name) const {
        for (const auto& t : _cacheTexture)
            if (Texture2D* texture = t.get(); texture && texture->name() == name) return texture;
        return nullptr;
    }

private:
    std::vector<engine::Ref<Texture2D>> _cacheTexture;
};
