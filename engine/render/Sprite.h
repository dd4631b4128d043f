#pragma once
// A sprite: a named rectangle of a texture with a pivot, and optionally the alpha of its
// pixels so that images can ignore touches on transparent parts. An asset (kind "Sprite"):
// owned by the asset database or whoever created it; hold it through Ref.

#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

template <class T>
class FieldList;

class Sprite final : public Asset {
public:
    // An empty sprite (zero size), for content to fill.
    Sprite() : Sprite("Sprite", 0.0f, 0.0f) {}
    // rect: the sprite's area in texture pixels; pivot: in pixels from the rect's bottom left.
    Sprite(std::string name, Rect rect, Vector2 pivot, float pixelsPerUnit = 100.0f);
    // A sprite of this pixel size pivoted at its centre.
    Sprite(std::string name, float width, float height);

    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Left, bottom, right, top borders in pixels (nine-slice images).
    Vector4 border;

    // The size an image shows it at when it takes the sprite's native size.
    Vector2 nativeSize() const { return rect_.size(); }
    // Local bounds of a sprite renderer showing it, in world units.
    Bounds bounds() const;

    // Alpha per pixel, rows from the bottom, width × height values in 0..1 (the rect's size).
    void setPixelAlpha(int width, int height, std::vector<float> alpha);
    bool readable() const { return !alpha_.empty(); }
    // Alpha at a point given in fractions of the rect (0..1 each); 1 when not readable,
    // 0 outside the rect.
    float alphaAt(const Vector2& uv) const;

    // Content gives "alphaWidth" × "alphaHeight" values in "alpha"; a mismatch drops them
    // (logged) and the sprite counts as opaque.
    void onAfterLoad() override;
    static void describe(FieldList<Sprite>& f);

private:
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
    int alphaWidth_ = 0;
    int alphaHeight_ = 0;
    std::vector<float> alpha_;
};

}  // namespace engine
