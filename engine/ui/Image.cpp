/*
 * Handles an image's sprite, its sizes and its pixel hit test. The preferred sizes come from the
 * sprite, so changing it asks for a new layout, while setting the same one again does nothing. The
 * fill amount is clamped both when set and after loading.
 */
#include "engine/ui/Image.h"

#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::sprite(Sprite* value) {
    if (sprite_.get() == value) return;
    sprite_.reset(value);
    setLayoutDirty();
}

void Image::fillAmount(float value) { fillAmount_ = math::clamp01(value); }
void Image::onAfterLoad() { fillAmount_ = math::clamp01(fillAmount_); }

void Image::setNativeSize() {
    Sprite* s = sprite_.get();
    RectTransform* r = rectTransform();
    if (!s || !r) return;
    const Vector2 n = s->nativeSize();
    r->setSizeWithCurrentAnchors(RectAxis::Horizontal, n.x);
    r->setSizeWithCurrentAnchors(RectAxis::Vertical, n.y);
}

bool Image::isRaycastLocationValid(const Vector2& localPoint) const {
    if (alphaHitTestMinimumThreshold <= 0.0f) return true;
    if (alphaHitTestMinimumThreshold > 1.0f) return false;
    Sprite* s = sprite_.get();
    RectTransform* r = rectTransform();
    // Without readable pixels the whole rectangle counts, as if the sprite were opaque.
    if (!s || !s->readable() || !r) return true;
    const Rect rect = r->rect();
    if (rect.width <= 0.0f || rect.height <= 0.0f) return false;
    // Maps the local point to 0..1 across the rectangle: with x at -50 and width 100, a point at
    // 25 gives 0.75. The check above keeps the divisors positive.
    const Vector2 uv((localPoint.x - rect.x) / rect.width, (localPoint.y - rect.y) / rect.height);
    return s->alphaAt(uv) >= alphaHitTestMinimumThreshold;
}

// Sliced and tiled images ask only for their two side borders, since the middle can take any
// width. Without a sprite the answer is 0, which is an opinion, unlike -1.
float Image::preferredWidth() const {
    Sprite* s = sprite_.get();
    if (!s) return 0.0f;
    return type == ImageType::Sliced || type == ImageType::Tiled ? s->border.x + s->border.z : s->nativeSize().x;
}

float Image::preferredHeight() const {
    Sprite* s = sprite_.get();
    if (!s) return 0.0f;
    return type == ImageType::Sliced || type == ImageType::Tiled ? s->border.y + s->border.w : s->nativeSize().y;
}

}  // namespace engine
