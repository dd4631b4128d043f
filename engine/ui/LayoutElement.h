#pragma once
// Sizes a designer (or code) sets on a child for the layout of its parent; −1 leaves a value
// to the object's other layout elements. ignoreLayout takes the child out of the layout.

#include "engine/scene/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class RectTransform;
template <class T>
class FieldList;


class LayoutElement : public Component, public ILayoutElement {
public:
    bool ignoreLayout = false;
    float minWidthValue = -1.0f;
    float minHeightValue = -1.0f;
    float preferredWidthValue = -1.0f;
    float preferredHeightValue = -1.0f;
    float flexibleWidthValue = -1.0f;
    float flexibleHeightValue = -1.0f;
    int priority = 1;

    float minWidth() const override { return minWidthValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return priority; }

    static void describe(FieldList<LayoutElement>& f);
};

// Reading an object's combined layout sizes.
class LayoutUtility {
public:
    static float getMinSize(const RectTransform& rect, int axis);
    // At least the minimum size.
    static float getPreferredSize(const RectTransform& rect, int axis);
    static float getFlexibleSize(const RectTransform& rect, int axis);
    // Whether a child is left out of its parent's layout.
    static bool ignoresLayout(const RectTransform& rect);
};

}  // namespace engine
