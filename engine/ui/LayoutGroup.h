#pragma once
// Base of the layout groups: padding, child alignment and the children it lays out (direct
// children active in the hierarchy with a RectTransform that do not ignore layout). A group
// is itself a layout element: its sizes are what its children need.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;
template <class T>
class FieldList;


struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }

    static void describe(FieldList<RectOffset>& f);
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    std::vector<RectTransform*> rectChildren() const;

    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    int layoutPriority() const override { return 0; }

    // Rebuilds this group's layout in the next late phase.
    void setDirty();
    void onEnable() override { setDirty(); }
    void onDisable() override { setDirty(); }

    // Configured: padding, childAlignment (every layout group kind).
    static void describe(FieldList<LayoutGroup>& f);

protected:
    RectTransform& rectTransform() const;
    void setLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float totalMin(int axis) const { return totalMin_[axis]; }
    float totalPreferred(int axis) const { return totalPreferred_[axis]; }
    float totalFlexible(int axis) const { return totalFlexible_[axis]; }
    float alignmentOnAxis(int axis) const;
    // Where a block of `requiredSpaceWithoutPadding` starts along the axis after alignment.
    float startOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Anchors the child to the top left and places it `pos` from there along the axis.
    static void setChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void setChildAlongAxis(RectTransform& child, int axis, float pos);

private:
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

}  // namespace engine
