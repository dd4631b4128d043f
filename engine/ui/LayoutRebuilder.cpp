/*
 * Finds the rectangle from which a layout change must be solved, queues it and runs the layout
 * pass over its subtree. The queue is the UISystem's list of marked layouts: marking adds a root
 * to it, and rebuildMarked drains it. An immediate rebuild runs the same pass but leaves the queue
 * alone, so a marked root is still rebuilt later.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// Most objects hold neither interface; the kept lists say so without a cast per component.
bool hasController(const SceneObject& o) {
    if (o.getComponents<ILayoutController>().empty()) return false;
    for (size_t i = 0; i < o.componentCount(); ++i) {
        Component& c = o.componentAt(i);
        if (dynamic_cast<ILayoutController*>(&c) && c.isActiveAndEnabled()) return true;
    }
    return false;
}

RectTransform& layoutRoot(RectTransform& rect) {
    RectTransform* root = &rect;
    for (RectTransform* p = rect.parentRect(); p; p = p->parentRect()) {
        // The first parent without an active controller ends the climb, even if a controller sits
        // further up. With no controller directly above, the rectangle is its own root.
        if (!hasController(p->sceneObject())) break;
        root = p;
    }
    return *root;
}

template <class I, class F>
void each(SceneObject& o, F&& f) {
    if (o.getComponents<I>().empty()) return;
    for (size_t i = 0; i < o.componentCount(); ++i) {
        Component& c = o.componentAt(i);
        if (auto* x = dynamic_cast<I*>(&c); x && c.isActiveAndEnabled()) f(*x);
    }
}

// Needs visit to reach parents before their children: walked backwards the list gives children
// first, forwards parents first. Widths are placed before heights are calculated, so a height that
// depends on the width sees the final one.
void rebuild(RectTransform& root) {
    std::vector<SceneObject*> order;
    root.sceneObject().visit(
        [&](SceneObject& o) {
            order.push_back(&o);
            return true;
        },
        false);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        each<ILayoutElement>(**it, [](ILayoutElement& e) { e.calculateLayoutInputHorizontal(); });
    for (SceneObject* o : order) each<ILayoutController>(*o, [](ILayoutController& c) { c.setLayoutHorizontal(); });
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        each<ILayoutElement>(**it, [](ILayoutElement& e) { e.calculateLayoutInputVertical(); });
    for (SceneObject* o : order) each<ILayoutController>(*o, [](ILayoutController& c) { c.setLayoutVertical(); });
}

}  // namespace

void LayoutRebuilder::markLayoutForRebuild(RectTransform& rect) {
    auto& marked = UISystem::get().markedLayouts();
    Ref<RectTransform> root(&layoutRoot(rect));
    // Several changes under one root leave one entry, so it is rebuilt once per pass.
    if (std::find(marked.begin(), marked.end(), root) == marked.end()) marked.push_back(root);
}

void LayoutRebuilder::markParentLayout(RectTransform& child) {
    RectTransform* p = child.parentRect();
    if (p && hasController(p->sceneObject())) markLayoutForRebuild(*p);
}

bool LayoutRebuilder::isMarked(const RectTransform& rect) {
    auto& marked = UISystem::get().markedLayouts();
    Ref<RectTransform> r(const_cast<RectTransform*>(&rect));
    return std::find(marked.begin(), marked.end(), r) != marked.end();
}

void LayoutRebuilder::forceRebuildLayoutImmediate(RectTransform& rect) { rebuild(layoutRoot(rect)); }

void LayoutRebuilder::rebuildMarked() {
    auto& marked = UISystem::get().markedLayouts();
    // Rebuilding can mark again (sizes change); those wait for the next pass.
    std::vector<Ref<RectTransform>> batch;
    // The loop needs a list of its own too, because a push_back during it could invalidate its
    // iterators.
    batch.swap(marked);
    // A root that is gone or inactive by now is dropped together with its mark.
    for (auto& r : batch)
        if (RectTransform* rt = r.get(); rt && rt->sceneObject().activeInHierarchy()) rebuild(*rt);
}

}  // namespace engine
