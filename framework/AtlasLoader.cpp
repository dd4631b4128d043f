/*
 * Fills a map of sprites by name from resource paths and looks them up, logging an error on a
 * miss.
 */
#include "framework/AtlasLoader.h"

#include "engine/core/Log.h"
#include "framework/SpriteResources.h"

void AtlasLoader::loadSprite(std::string_view path) {
    const auto sprites = SpriteResources::current().loadAll(path);
    if (sprites.empty()) {
        engine::Log::error("AtlasLoader: the provided base-atlas sprite does not exist: " + std::string(path));
        return;
    }
    for (engine::Sprite* s : sprites) spriteDic[s->name()] = s;
}

engine::Sprite* AtlasLoader::getAtlas(std::string_view name) const {
    auto at = spriteDic.find(name);
    // A held name whose handle gives null falls through to the same error as an unknown name.
    if (at != spriteDic.end())
        if (engine::Sprite* s = at->second.get()) return s;
    engine::Log::error("AtlasLoader: the provided atlas does not exist: " + std::string(name));
    return nullptr;
}
