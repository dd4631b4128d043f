/*
 * Keeps unordered lists in which a listed component stores its own index in sceneSlot_, so joining
 * and leaving need no search. Both first check that the entry at that index points back to the
 * component, so a stale index never touches another component's entry.
 */
#include "engine/render/SceneRenderers.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"

namespace engine {

namespace {

uint64_t nextSerial() {
    static uint64_t serial = 0;
    // Counting starts at 1, so the 0 an Entry defaults to is never handed out.
    return ++serial;
}

}  // namespace

template <class T>
void SceneRenderers::join(std::vector<Entry<T>>& list, T& c) {
    int& slot = c.sceneSlot_;
    if (slot >= 0 && static_cast<size_t>(slot) < list.size() && list[static_cast<size_t>(slot)].component == &c) return;
    slot = static_cast<int>(list.size());
    list.push_back({&c, nextSerial()});
}

template <class T>
void SceneRenderers::leave(std::vector<Entry<T>>& list, T& c) {
    int& slot = c.sceneSlot_;
    if (slot < 0 || static_cast<size_t>(slot) >= list.size() || list[static_cast<size_t>(slot)].component != &c) {
        slot = -1;
        return;
    }
    const size_t at = static_cast<size_t>(slot);
    // The last entry fills the gap, serial included, and its component learns the new index:
    // leaving slot 1 of 4 moves entry 3 to 1.
    if (at + 1 != list.size()) {
        list[at] = list.back();
        list[at].component->sceneSlot_ = slot;
    }
    list.pop_back();
    slot = -1;
}

void SceneRenderers::add(Renderer& r) { join(renderers_, r); }
void SceneRenderers::remove(Renderer& r) { leave(renderers_, r); }
void SceneRenderers::add(TextMesh& t) { join(texts_, t); }
void SceneRenderers::remove(TextMesh& t) { leave(texts_, t); }
void SceneRenderers::add(Camera& c) { join(cameras_, c); }
void SceneRenderers::remove(Camera& c) { leave(cameras_, c); }

}  // namespace engine
