/*
 * Keeps the raycaster registered with the UI system from creation to destruction, whether enabled
 * or not.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/ui/UISystem.h"

namespace engine {

void GraphicRaycaster::onCreate() { UISystem::get().addPart(*this); }
void GraphicRaycaster::onDestroy() { UISystem::get().removePart(*this); }

}  // namespace engine
