#pragma once
// A user-interface image: a sprite (optional), a tint, a type (simple, sliced, tiled,
// filled) and a fill amount for filled images. With an alpha hit threshold above 0 and a
// sprite that carries pixel alpha, only pixels at least that opaque take pointer hits.

#include "engine/data/EnumNames.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic, public ILayoutElement {
public:
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;
    // 0 takes hits everywhere in the rectangle; 1 only on fully opaque pixels.
    float alphaHitTestMinimumThreshold = 0.0f;

    Sprite* sprite() const { return sprite_.get(); }
    void sprite(Sprite* value);
    // 0..1; values outside are clamped.
    float fillAmount() const { return fillAmount_; }
    void fillAmount(float value);

    // Sizes the rectangle to the sprite's pixel size; nothing without a sprite.
    void setNativeSize();

    bool isRaycastLocationValid(const Vector2& localPoint) const override;

    // Layout: a simple or filled image prefers its sprite's size.
    float minWidth() const override { return 0.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredWidth() const override;
    float preferredHeight() const override;
    float flexibleWidth() const override { return -1.0f; }
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

    // A configured fill amount is clamped like a set one.
    void onAfterLoad() override;
    static void describe(FieldList<Image>& f);

private:
    Ref<Sprite> sprite_;
    float fillAmount_ = 1.0f;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ImageType, Simple, Sliced, Tiled, Filled);
ENGINE_ENUM_NAMES(engine::FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360);
