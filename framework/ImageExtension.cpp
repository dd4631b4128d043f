/*
 * Puts a sprite on an image and, given a maximum size, fits the image inside it. The scale is set
 * to one during sizing and put back on the last line, so code added in between must not return
 * early.
 */
#include "framework/ImageExtension.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

void ImageExtension::SetSprite(engine::Image& image, engine::Sprite* sprite, const engine::Vector2& maxSize) {
    image.sprite(sprite);
    if (maxSize.x == 0.0f && maxSize.y == 0.0f) return;
    if (!sprite) {
        image.sceneObject().setActive(false);
        return;
    }
    engine::Transform& transform = image.transform();
    const engine::Vector3 scale = transform.localScale();
    transform.localScale(engine::Vector3::one());
    image.setNativeSize();

    const engine::Vector2 native = sprite->nativeSize();
    engine::RectTransform* rect = image.rectTransform();
    if (native.x <= 0.0f || native.y <= 0.0f) {
        engine::Log::warning("ImageExtension.SetSprite: the sprite \"" + sprite->name() +
                             "\" has no area; it keeps its native size");
    } else if (rect) {
        float height = std::trunc(maxSize.y);
        // Tries the full height first. A 200 x 100 sprite in a 100 x 80 maximum gives width 160,
        // which is too wide, so the width becomes 100 and the height 100 * 100 / 200 = 50.
        float width = std::trunc(native.x * maxSize.y / native.y);
        if (width > maxSize.x) {
            width = std::trunc(maxSize.x);
            height = std::trunc(native.y * maxSize.x / native.x);
        }
        rect->setSizeWithCurrentAnchors(engine::RectAxis::Horizontal, width);
        rect->setSizeWithCurrentAnchors(engine::RectAxis::Vertical, height);
    }
    transform.localScale(scale);
}
