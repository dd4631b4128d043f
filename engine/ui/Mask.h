#pragma once
// Clips everything below its object to its rectangle: outside it nothing below draws or
// receives pointer hits. Its graphic is the one on its own object, looked up rather than
// stored, so a copied mask always uses its copy's graphic. Configured: showMaskGraphic.

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic;
class RectTransform;
template <class T>
class FieldList;


class Mask : public Component {
public:
    bool showMaskGraphic = true;

    // Whether a point in the mask object's local space lies inside the mask.
    bool contains(const Vector2& localPoint) const;
    RectTransform* rectTransform() const;
    // The graphic on the mask's object (what shows the mask when showMaskGraphic); null when none.
    Graphic* graphic() const;

    void onCreate() override;
    void onDestroy() override;

    static void describe(FieldList<Mask>& f);
};

}  // namespace engine
