#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void UISystem::addCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}
void UISystem::removeCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UISystem::addGraphic(Graphic& graphic) {
    if (graphic.registrySlot_ >= 0) return;
    graphic.registrySlot_ = static_cast<int>(graphics_.size());
    graphics_.push_back(&graphic);
}

void UISystem::removeGraphic(Graphic& graphic) {
    const int slot = graphic.registrySlot_;
    if (slot < 0) return;
    // Keep enable order: shift the tail down (lists are a few hundred long).
    graphics_.erase(graphics_.begin() + slot);
    for (size_t i = static_cast<size_t>(slot); i < graphics_.size(); ++i) graphics_[i]->registrySlot_ = static_cast<int>(i);
    graphic.registrySlot_ = -1;
}

void UISystem::refreshCanvases() {
    for (size_t i = 0; i < canvases_.size(); ++i) canvases_[i]->refreshPlacement();
}

void UISystem::onPhase(FramePhase phase) {
    if (phase == FramePhase::BeginFrame) refreshCanvases();
    else if (phase == FramePhase::LateUpdate) LayoutRebuilder::rebuildMarked();
}

}  // namespace engine
