/*
 * Finds a sprite by exact name in a linear scan, so the order loadAll returns decides between
 * sprites that share a name.
 */
#include "framework/ResourceExtension.h"

#include <string>

#include "engine/core/Log.h"
#include "framework/SpriteResources.h"

engine::Sprite* ResourceExtension::LoadAtlas(std::string_view atlas, std::string_view spritename) {
    for (engine::Sprite* s : SpriteResources::current().loadAll(atlas))
        if (s->name() == spritename) return s;
    engine::Log::error("ResourceExtension.LoadAtlas: no sprite \"" + std::string(spritename) + "\" under \"" +
                       std::string(atlas) + "\"");
    return nullptr;
}
