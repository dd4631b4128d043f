/*
 * Keeps the component registered with UISystem from creation to destruction.
 */
#include "engine/ui/CanvasRenderer.h"

#include "engine/ui/UISystem.h"

namespace engine {

void CanvasRenderer::onCreate() { UISystem::get().addPart(*this); }
void CanvasRenderer::onDestroy() { UISystem::get().removePart(*this); }

}  // namespace engine
