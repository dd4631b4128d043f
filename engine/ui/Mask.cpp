/*
 * Keeps each mask registered with the UISystem from creation to destruction, disabled or not, and
 * tests points against its rectangle.
 */
#include "engine/ui/Mask.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

RectTransform* Mask::rectTransform() const { return getComponent<RectTransform>(); }
Graphic* Mask::graphic() const { return getComponent<Graphic>(); }

// Without a RectTransform the mask contains no point.
bool Mask::contains(const Vector2& localPoint) const {
    RectTransform* r = rectTransform();
    return r && r->rect().contains(localPoint);
}

void Mask::onCreate() { UISystem::get().addPart(*this); }
void Mask::onDestroy() { UISystem::get().removePart(*this); }

}  // namespace engine
