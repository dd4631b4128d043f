#pragma once
// The renderers, world texts and cameras enabled on active objects, per world, so a drawer visits
// them directly instead of walking every scene. Renderers and text meshes join in their
// enable step and leave in their disable step; a leaver's place takes the last entry, so the
// order says nothing. Every join gets a new serial (never reused, across worlds too): a
// drawer keying what it worked out about an entry by its serial knows when the entry's
// place holds another component.

#include <cstdint>
#include <vector>

#include "engine/scene/World.h"

namespace engine {

class Camera;
class Renderer;
class TextMesh;

class SceneRenderers final : public WorldSystem {
public:
    template <class T>
    struct Entry {
        T* component = nullptr;
        uint64_t serial = 0;
    };

    static SceneRenderers& instance() { return World::current().system<SceneRenderers>(); }
    // Null while nothing ever joined in the current world.
    static SceneRenderers* find() { return World::current().findSystem<SceneRenderers>(); }

    const std::vector<Entry<Renderer>>& renderers() const { return renderers_; }
    const std::vector<Entry<TextMesh>>& texts() const { return texts_; }
    const std::vector<Entry<Camera>>& cameras() const { return cameras_; }

    // Joining twice or leaving unlisted does nothing.
    void add(Renderer& renderer);
    void remove(Renderer& renderer);
    void add(TextMesh& text);
    void remove(TextMesh& text);
    void add(Camera& camera);
    void remove(Camera& camera);

private:
    template <class T> static void join(std::vector<Entry<T>>& list, T& c);
    template <class T> static void leave(std::vector<Entry<T>>& list, T& c);

    std::vector<Entry<Renderer>> renderers_;
    std::vector<Entry<TextMesh>> texts_;
    std::vector<Entry<Camera>> cameras_;
};

}  // namespace engine
