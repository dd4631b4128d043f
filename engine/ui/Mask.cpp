#include "engine/ui/Mask.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Mask::rectTransform() const { return getComponent<RectTransform>(); }

bool Mask::contains(const Vector2& localPoint) const {
    RectTransform* r = rectTransform();
    return r && r->rect().contains(localPoint);
}

}  // namespace engine
