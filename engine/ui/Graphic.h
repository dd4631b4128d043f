#pragma once
// Base of the drawn user-interface elements (images, texts): a colour, whether it takes
// pointer hits, and the hit test itself. A graphic belongs to the nearest enabled canvas
// above it (itself included) and needs a RectTransform on its object to have an area.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class CanvasRenderer;
class RectTransform;

template <class T>
class FieldList;

// Configured: color, raycastTarget (kind "Graphic", and the kinds of derived graphics).
class Graphic : public Component {
public:
    bool raycastTarget = true;

    virtual Color color() const { return color_; }
    virtual void color(const Color& value) { color_ = value; }
    float alpha() const { return color().a; }
    void alpha(float value) {
        Color c = color();
        c.a = value;
        color(c);
    }

    RectTransform* rectTransform() const;
    // The nearest enabled canvas on this object or above it.
    Canvas* canvas() const;
    // Added on first use.
    CanvasRenderer& canvasRenderer();

    // Whether a point in this object's local space counts as a hit on this graphic
    // (images test their sprite's alpha here). The rectangle test is done already.
    virtual bool isRaycastLocationValid(const Vector2& localPoint) const;

    // Asks the layout above this graphic to run again.
    void setLayoutDirty();

    void onEnable() override;
    void onDisable() override;

    static void describe(FieldList<Graphic>& f);

private:
    friend class UISystem;
    Color color_ = Color::white();
    int registrySlot_ = -1;
    mutable Ref<RectTransform> rect_;
};

}  // namespace engine
