/*
 * Keeps sprites in one flat list and finds them by path, scanning the whole list on each load;
 * nothing rejects a path that is already there, so one path can yield several sprites.
 */
#include "framework/SpriteResources.h"

#include "engine/core/Error.h"

engine::Sprite& SpriteResources::add(std::string path, std::unique_ptr<engine::Sprite> sprite) {
    if (!sprite) throw engine::ArgumentError("SpriteResources: no sprite to add under \"" + path + "\"");
    engine::Sprite& ref = *sprite;
    entries_.push_back(Entry{std::move(path), std::move(sprite)});
    return ref;
}

std::vector<engine::Sprite*> SpriteResources::loadAll(std::string_view path) const {
    std::vector<engine::Sprite*> out;
    for (const Entry& e : entries_) {
        const std::string_view p = e.path;
        // The "/" test keeps "Atlas2/Items" from being found under "Atlas"; the size test comes
        // first so that the index stays in range.
        const bool under = p.size() > path.size() && p.substr(0, path.size()) == path && p[path.size()] == '/';
        if (p == path || under) out.push_back(e.sprite.get());
    }
    return out;
}
