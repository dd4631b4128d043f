/*
 * Keeps the lists of canvases, graphics and per-object parts that components enter and leave, and
 * runs two frame steps: canvas placement at the start, marked layout rebuilds late. Canvas and
 * part edits advance the shared partsEdits count. refreshCanvases compares it and hierarchyEdits
 * with the values stored beside roots_ to tell whether the kept roots still hold.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/scene/HierarchyEdits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void UISystem::addCanvas(Canvas& canvas) {
    ++partsEdits;
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}
void UISystem::removeCanvas(Canvas& canvas) {
    ++partsEdits;
    std::erase(canvases_, &canvas);
}

void UISystem::addGraphic(Graphic& graphic) {
    // registrySlot_ is the graphic's index in graphics_, negative while unregistered, so a
    // repeated add is ignored and removal needs no search.
    if (graphic.registrySlot_ >= 0) return;
    graphic.registrySlot_ = static_cast<int>(graphics_.size());
    graphics_.push_back(&graphic);
}

void UISystem::removeGraphic(Graphic& graphic) {
    const int slot = graphic.registrySlot_;
    if (slot < 0) return;
    // Keep enable order: shift the tail down (lists are a few hundred long).
    graphics_.erase(graphics_.begin() + slot);
    // Removing slot 1 of four moves the graphics at 2 and 3 down to 1 and 2; with a stale slot, a
    // later removal would erase the wrong one.
    for (size_t i = static_cast<size_t>(slot); i < graphics_.size(); ++i) graphics_[i]->registrySlot_ = static_cast<int>(i);
    graphic.registrySlot_ = -1;
}

namespace {

// Returns whether the part is of kind T, not whether the slot changed, so the caller's || chain
// stops at the matching kind. A second part of a kind leaves the first in place.
template <class T>
bool assign(T*& slot, Component& part, bool add) {
    // The cast needs the part's derived type intact: called from a base destructor, it would no
    // longer recognise the part.
    T* t = dynamic_cast<T*>(&part);
    if (!t) return false;
    if (add && !slot) slot = t;
    else if (!add && slot == t) slot = nullptr;
    return true;
}

void update(UIParts& p, Component& part, bool add) {
    if (assign(p.canvas, part, add)) {
        p.canvases += add ? 1 : -1;
        return;
    }
    assign(p.group, part, add) || assign(p.mask, part, add) ||
        assign(p.raycaster, part, add) || assign(p.renderer, part, add);
}

}  // namespace

void UISystem::addPart(Component& part) {
    ++partsEdits;
    update(parts_[&part.sceneObject()], part, true);
}

void UISystem::removePart(Component& part) {
    ++partsEdits;
    auto it = parts_.find(&part.sceneObject());
    if (it == parts_.end()) return;
    update(it->second, part, false);
    const UIParts& p = it->second;
    // Tests the canvas count rather than the pointer, which can be null while another canvas
    // remains on the object.
    if (!p.canvases && !p.group && !p.mask && !p.raycaster && !p.renderer) parts_.erase(it);
}

void UISystem::refreshCanvases() {
    if (canvases_.empty()) return;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const auto unchanged = [this] { return rootsHierarchy_ == hierarchyEdits && rootsParts_ == partsEdits; };
    if (unchanged()) {
        // A nested canvas would return at once: only the roots are placed.
        for (size_t k = 0; k < roots_.size(); ++k) {
            canvases_[roots_[k]]->refreshPlacement(*this, w, h);
            if (unchanged()) continue;
            // A placement changed the nesting: the rest go as the full pass would.
            rootsHierarchy_ = 0;
            // Continues right after the root just placed, nested canvases included: with roots 0
            // and 3 of five, a change while placing 0 sends 1 to 4 through here.
            for (size_t i = roots_[k] + 1; i < canvases_.size(); ++i) canvases_[i]->refreshPlacement(*this, w, h);
            return;
        }
        return;
    }
    roots_.clear();
    // Taken before any placement, so an edit made during the pass shows as a difference instead of
    // being stored as already seen.
    const uint64_t hierarchy = hierarchyEdits, parts = partsEdits;
    // Inactive canvases keep no parent (see Canvas::parentCanvas): with one the roots are not kept.
    bool keep = true;
    for (size_t i = 0; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i];
        if (keep && !c->sceneObject().activeInHierarchy()) keep = false;
        if (keep && !c->parentCanvas(*this)) roots_.push_back(i);
        c->refreshPlacement(*this, w, h);
        if (hierarchyEdits != hierarchy || partsEdits != parts) keep = false;
    }
    // Storing 0 marks the roots as not found, so the next frame makes the full pass again.
    rootsHierarchy_ = keep ? hierarchy : 0;
    rootsParts_ = parts;
}

void UISystem::onPhase(FramePhase phase) {
    if (phase == FramePhase::BeginFrame) refreshCanvases();
    else if (phase == FramePhase::LateUpdate) LayoutRebuilder::rebuildMarked();
}

}  // namespace engine
