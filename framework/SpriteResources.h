#pragma once
// Sprites reachable by resource path, as a packed atlas or a folder of sprites would be:
// a sprite registered under "Atlas/Items" is found by loading "Atlas/Items" or "Atlas". The
// engine has no resource folders, so a front end (or a test) registers what it ships here.
// One table per world; it owns its sprites, which live as long as the world.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/World.h"

class SpriteResources final : public engine::WorldSystem {
public:
    static SpriteResources& current() { return engine::World::current().system<SpriteResources>(); }

    engine::Sprite& add(std::string path, std::unique_ptr<engine::Sprite> sprite);
    // Every sprite whose path is `path` or lies under it ("path/..."), in the order added.
    std::vector<engine::Sprite*> loadAll(std::string_view path) const;

private:
    struct Entry {
        std::string path;
        std::unique_ptr<engine::Sprite> sprite;
    };
    std::vector<Entry> entries_;
};
