/*
 * Turns pointer positions into hits, and hits into handler calls. raycastAll() tests the
 * registered graphics and sorts the hits front to back; pointerTarget() takes the first, or tries
 * the physics world when there is none. Each pressed pointer has an entry in pointers_:
 * pointerDown() makes it, pointerMove() updates it and may begin a drag, and pointerUp() or
 * cancelAll() takes it out before release() sends the closing events.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// A hit with the keys that order it; only the result part leaves raycastAll().
struct Candidate {
    RaycastResult result;
    bool overlay = false;
    float cameraDepth = 0.0f;
    std::vector<int> path;  // scene index, then sibling indices from the top: drawing order
};

// What an object's ancestors (and the object itself) say about hits below them: whether a
// canvas hides it, which canvas it draws on and sorts with, whether a canvas group lets hits
// through and whether a mask cuts the pointer off. Groups and masks are only looked at up to
// the nearest canvas that overrides sorting.
struct HitState {
    bool hidden = false;
    bool blocked = false;
    bool masked = false;
    Canvas* nearest = nullptr;
    Canvas* root = nullptr;
    const Canvas* sorting = nullptr;
    bool raycaster = false;
    Camera* camera = nullptr;
};

// Works out each object's state from its parent's and remembers it, so graphics under the same
// ancestors share the climb. The masked flag depends on the screen point, so an instance serves
// one point only.
class HitStates {
public:
    HitStates(UISystem& ui, const Vector2& screen) : ui_(ui), screen_(screen) {}

    const HitState& of(const SceneObject& o) {
        auto it = memo_.find(&o);
        if (it != memo_.end()) return it->second;
        Transform* parent = o.transform().parent();
        // The parent's state is copied, so what this object changes reaches its descendants but
        // not its siblings.
        HitState s = parent ? of(parent->sceneObject()) : HitState();
        if (const UIParts* p = ui_.parts(o)) apply(o, *p, s);
        return memo_.emplace(&o, s).first->second;
    }

private:
    void apply(const SceneObject& o, const UIParts& p, HitState& s) {
        if (Canvas* c = p.canvas) {
            if (!c->enabled()) {
                // Nothing further down clears this flag, not even a canvas that overrides sorting.
                s.hidden = true;  // a disabled canvas hides everything below it
            } else {
                s.nearest = c;
                s.raycaster = p.raycaster && p.raycaster->enabled();
                // The topmost enabled canvas becomes the root, and its camera serves everything
                // below.
                if (!s.root) {
                    s.root = c;
                    s.camera = c->eventCamera();
                }
                if (!s.sorting || c->overrideSorting) s.sorting = c;
                // Drops what groups and masks above had decided. This has to come before the group
                // and mask steps, so that those on the canvas's own object still count.
                if (c->overrideSorting) {
                    s.blocked = false;
                    s.masked = false;
                }
            }
        }
        if (CanvasGroup* g = p.group; g && g->enabled()) {
            // A group that ignores its parents replaces the inherited answer, so it can let hits
            // through again below a blocking group. Otherwise one refusal anywhere above is
            // enough.
            if (g->ignoreParentGroups) s.blocked = !g->blocksRaycasts;
            else s.blocked = s.blocked || !g->blocksRaycasts;
        }
        // Once masked, further masks cannot change the answer and are skipped. A mask without a
        // rectangle, or one the pointer cannot be projected onto, cuts everything off.
        if (Mask* m = p.mask; m && m->enabled() && !s.masked) {
            RectTransform* mr = m->rectTransform();
            Vector2 local;
            s.masked = !mr || !RectTransformUtility::screenPointToLocalPointInRectangle(*mr, screen_, s.camera, local) ||
                       !m->contains(local);
        }
        (void)o;
    }

    UISystem& ui_;
    Vector2 screen_;
    std::unordered_map<const SceneObject*, HitState> memo_;
};

// Collected from the object upwards, then reversed. The third child of the first root in scene 0
// gives {0, 0, 2}. A parent's path is a prefix of its child's, so the child compares as drawn
// later.
std::vector<int> drawPath(const SceneObject& o) {
    std::vector<int> path;
    for (const Transform* t = &o.transform(); t; t = t->parent()) path.push_back(t->siblingIndex());
    int sceneIndex = 0;
    const auto scenes = World::current().loadedScenes();
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == o.transform().root().sceneObject().scene()) sceneIndex = static_cast<int>(i);
    path.push_back(sceneIndex);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

std::vector<RaycastResult> EventSystem::raycastAll(const Vector2& screen) {
    UISystem& ui = UISystem::get();
    // Root canvases must be in place first, because the tests below read their transforms.
    ui.refreshCanvases();
    std::vector<Candidate> hits;
    const std::vector<Graphic*> graphics = ui.graphics();  // handlers never run inside the test
    HitStates states(ui, screen);
    for (Graphic* g : graphics) {
        if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        const SceneObject& object = g->sceneObject();
        const UIParts* own = ui.parts(object);
        CanvasRenderer* cr = own ? own->renderer : nullptr;
        if (cr && cr->cull) continue;
        const HitState& st = states.of(object);
        // A non-null nearest canvas also means that root and sorting are set, which the code below
        // relies on. The raycaster that counts is the one on the nearest enabled canvas.
        if (st.hidden || st.blocked || st.masked || !st.nearest || !st.raycaster) continue;
        Canvas& root = *st.root;
        Camera* camera = st.camera;
        // Without a camera there is no ray to send at a world-space canvas.
        if (root.renderMode() == RenderMode::WorldSpace && !camera) continue;
        Vector3 world;
        if (!RectTransformUtility::screenPointToWorldPointInRectangle(*rt, screen, camera, world)) continue;
        const Vector3 s = g->transform().lossyScale();
        if (s.x == 0.0f || s.y == 0.0f) continue;  // scaled flat: no inside
        const Vector3 lp = g->transform().inverseTransformPoint(world);
        const Vector2 local(lp.x, lp.y);
        // The projected point may lie anywhere on the rectangle's plane, so the bounds are tested
        // here in the graphic's own space.
        if (!rt->rect().contains(local)) continue;
        // The clip rectangle is in the root canvas's space, so the world point is converted again
        // rather than reusing the local one.
        if (cr && cr->enabled() && cr->hasRectClipping()) {
            const Vector3 p = root.transform().inverseTransformPoint(world);
            if (!cr->clipRect().contains({p.x, p.y})) continue;
        }
        if (!g->isRaycastLocationValid(local)) continue;

        Candidate c;
        c.result.object = Ref<SceneObject>(&g->sceneObject());
        c.result.graphic = Ref<Graphic>(g);
        c.result.camera = Ref<Camera>(camera);
        c.result.screenPosition = screen;
        c.result.worldPosition = world;
        c.result.distance = camera ? Vector3::distance(camera->transform().position(), world) : 0.0f;
        c.result.sortingOrder = st.sorting->sortingOrder;
        c.overlay = camera == nullptr && root.renderMode() != RenderMode::WorldSpace;
        c.cameraDepth = camera ? camera->depth : std::numeric_limits<float>::max();
        c.path = drawPath(g->sceneObject());
        hits.push_back(std::move(c));
    }
    // Front first: overlays, then higher camera depth, then higher sorting order, then later
    // drawing. The path arguments are swapped to get descending order, so {0, 1, 0} comes ahead of
    // its parent {0, 1}.
    std::sort(hits.begin(), hits.end(), [](const Candidate& a, const Candidate& b) {
        if (a.overlay != b.overlay) return a.overlay;
        if (a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
        if (a.result.sortingOrder != b.result.sortingOrder) return a.result.sortingOrder > b.result.sortingOrder;
        return std::lexicographical_compare(b.path.begin(), b.path.end(), a.path.begin(), a.path.end());
    });
    std::vector<RaycastResult> out;
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(std::move(h.result));
    return out;
}

// Returns an empty result when there is no main camera or the ray meets nothing. The reach is the
// depth between the clip planes: near 1 and far 101 give 100.
RaycastResult EventSystem::raycastWorld(const Vector2& screen) {
    RaycastResult out;
    Camera* camera = Camera::main();
    if (!camera) return out;
    const Ray ray = camera->screenPointToRay(screen);
    RaycastHit hit;
    const float reach = camera->farClipPlane - camera->nearClipPlane;
    if (!Physics::raycast(ray.origin, ray.direction, hit, reach, static_cast<uint32_t>(camera->cullingMask))) return out;
    out.object = Ref<SceneObject>(&hit.collider->sceneObject());
    out.collider = Ref<Collider>(hit.collider);
    out.camera = Ref<Camera>(camera);
    out.screenPosition = screen;
    out.worldPosition = hit.point;
    out.worldNormal = hit.normal;
    out.distance = hit.distance;
    return out;
}

// Any user-interface hit wins over the world, however near the collider is.
RaycastResult EventSystem::pointerTarget(const Vector2& screen) {
    auto hits = raycastAll(screen);
    return hits.empty() ? raycastWorld(screen) : hits.front();
}

// Looks at the user interface only; colliders are not considered.
SceneObject* EventSystem::objectAt(const Vector2& screen) {
    auto hits = raycastAll(screen);
    return hits.empty() ? nullptr : hits.front().object.get();
}

// Null unless the pointer is currently pressed.
const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

// Moving from A to B under a shared Panel exits A and enters B, while Panel hears nothing. With no
// shared ancestor both walks go up to the root. Exit handlers still see the old object in
// pointerEnter, enter handlers the new one.
void EventSystem::updateHover(PointerEventData& data, SceneObject* hit) {
    SceneObject* old = data.pointerEnter.get();
    if (old == hit) return;
    // Exit from the old object up to (not including) the first ancestor shared with the new.
    auto shared = [](SceneObject* a, SceneObject* b) -> Transform* {
        if (!a || !b) return nullptr;
        for (Transform* t = &a->transform(); t; t = t->parent())
            if (b->transform().isChildOf(*t)) return t;
        return nullptr;
    };
    Transform* common = shared(old, hit);
    for (Transform* t = old ? &old->transform() : nullptr; t && t != common; t = t->parent())
        ExecuteEvents::execute<IPointerExitHandler>(&t->sceneObject(), [&](IPointerExitHandler& h) { h.onPointerExit(data); });
    data.pointerEnter = Ref<SceneObject>(hit);
    for (Transform* t = hit ? &hit->transform() : nullptr; t && t != common; t = t->parent())
        ExecuteEvents::execute<IPointerEnterHandler>(&t->sceneObject(), [&](IPointerEnterHandler& h) { h.onPointerEnter(data); });
}

void EventSystem::pointerDown(const Vector2& screen, int pointerId) {
    if (!enabled) return;
    // A second press with the same id first finishes the earlier one at its last position, so its
    // handlers get their release.
    if (pointers_.count(pointerId)) pointerUp(pointers_[pointerId].position, pointerId);
    PointerEventData& data = pointers_[pointerId];
    data = PointerEventData();
    data.pointerId = pointerId;
    data.position = screen;
    data.pressPosition = screen;
    data.pointerCurrentRaycast = pointerTarget(screen);
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    SceneObject* hit = data.pointerCurrentRaycast.object.get();
    updateHover(data, hit);
    // Called for every press, also when nothing was hit.
    InputField::pressed(hit);

    data.eligibleForClick = true;
    // The press belongs to the object that took the pointer down, or failing that to the nearest
    // one that handles clicks. release() compares this object with the click handler under the
    // pointer.
    SceneObject* pressed =
        ExecuteEvents::executeHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.onPointerDown(data); });
    if (!pressed) pressed = ExecuteEvents::getEventHandler<IPointerClickHandler>(hit);
    data.pointerPress = Ref<SceneObject>(pressed);
    data.rawPointerPress = Ref<SceneObject>(hit);
    // The drag target is settled at the press; later moves use it even when the pointer has left
    // the object.
    SceneObject* drag = ExecuteEvents::getEventHandler<IDragHandler>(hit);
    data.pointerDrag = Ref<SceneObject>(drag);
    if (drag)
        ExecuteEvents::execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.onInitializePotentialDrag(data); });
}

void EventSystem::pointerMove(const Vector2& screen, int pointerId) {
    if (!enabled) return;
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) {
        // Only pressed pointers are tracked; hovering is for a front end with a mouse.
        return;
    }
    PointerEventData& data = it->second;
    data.delta = screen - data.position;
    data.position = screen;
    data.pointerCurrentRaycast = pointerTarget(screen);
    updateHover(data, data.pointerCurrentRaycast.object.get());

    SceneObject* drag = data.pointerDrag.get();
    // Without a drag target, a move updates only position, raycast and hover.
    if (!drag) return;
    if (!data.dragging) {
        const float moved = (data.position - data.pressPosition).sqrMagnitude();
        // Squared lengths are compared, which saves a root. With a threshold of 10, a move of (6,
        // 8) gives 100 against 100 and starts the drag. The distance is measured from the press,
        // so slow movement adds up.
        if (data.useDragThreshold && moved < dragThreshold * dragThreshold) return;
        data.dragging = true;
        data.eligibleForClick = false;  // a drag is never also a click
        ExecuteEvents::execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.onBeginDrag(data); });
    }
    // When one object takes both press and drag it stays pressed, and gets its pointer up from
    // release() instead.
    if (SceneObject* pressed = data.pointerPress.get(); pressed && pressed != drag) {
        // The drag took over: the pressed object is released without a click.
        ExecuteEvents::execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.onPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // Read again because the handlers just called may have changed it.
    if (SceneObject* d = data.pointerDrag.get())
        ExecuteEvents::execute<IDragHandler>(d, [&](IDragHandler& h) { h.onDrag(data); });
}

// Sends pointer up, click, drop, end drag and hover exit, in that order. With allowClick false,
// click and drop are left out, but the press and the drag are still closed.
void EventSystem::release(PointerEventData& data, bool allowClick) {
    SceneObject* pressed = data.pointerPress.get();
    SceneObject* over = data.pointerCurrentRaycast.object.get();
    ExecuteEvents::execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.onPointerUp(data); });
    // The click handler is looked up from what is now under the pointer, so letting go over a
    // child of the pressed button still clicks, while sliding off it does not.
    if (allowClick && pressed && data.eligibleForClick &&
        ExecuteEvents::getEventHandler<IPointerClickHandler>(over) == pressed) {
        data.clickCount = 1;
        ExecuteEvents::execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.onPointerClick(data); });
    }
    // Comes before the drag fields are cleared, so a drop handler can read from the event what was
    // dragged.
    if (allowClick && data.dragging && data.pointerDrag)
        ExecuteEvents::executeHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.onDrop(data); });
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    if (data.dragging)
        if (SceneObject* d = data.pointerDrag.get())
            ExecuteEvents::execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.onEndDrag(data); });
    data.dragging = false;
    data.pointerDrag = nullptr;
    // A lifted finger hovers over nothing.
    updateHover(data, nullptr);
}

void EventSystem::pointerUp(const Vector2& screen, int pointerId) {
    if (!enabled) return;
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    // A release at a new position counts as a move first, so the target, hover and drag are up to
    // date.
    if (screen != it->second.position) pointerMove(screen, pointerId);
    // Handlers run by that move may have removed the entry, so the old iterator is not reused.
    it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    // The entry is copied and erased before any event goes out, so a handler that presses or
    // releases the same id does not disturb this release.
    PointerEventData data = it->second;
    pointers_.erase(it);
    release(data, true);
}

// Unlike the pointer calls, this works while the system is disabled, so open presses and drags can
// still be closed.
void EventSystem::cancelAll() {
    // The entries are moved out first, so handlers that touch pointers_ do not disturb the loop;
    // clear() gives the moved-from container a known empty state.
    auto all = std::move(pointers_);
    pointers_.clear();
    for (auto& [id, data] : all) release(data, false);
}

}  // namespace engine
