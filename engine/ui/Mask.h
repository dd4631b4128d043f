#pragma once
// Clips everything below its object to its rectangle: outside it nothing below draws or
// receives pointer hits.

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

class Mask : public Component {
public:
    bool showMaskGraphic = true;

    // Whether a point in the mask object's local space lies inside the mask.
    bool contains(const Vector2& localPoint) const;
    RectTransform* rectTransform() const;

    void onCreate() override;
    void onDestroy() override;
};

}  // namespace engine
