/*
 * Holds what concrete layout groups share: it picks the children to arrange, stores the size
 * totals per axis and turns padding and alignment into positions. A derived group stores its
 * totals through setLayoutInputForAxis, which the size getters then report, and places children
 * with startOffset and setChildAlongAxis.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& LayoutGroup::rectTransform() const { return sceneObject().getOrAddComponent<RectTransform>(); }

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    const Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        SceneObject& c = t.child(i).sceneObject();
        if (!c.activeInHierarchy()) continue;
        auto* r = c.getComponent<RectTransform>();
        if (r && !LayoutUtility::ignoresLayout(*r)) out.push_back(r);
    }
    return out;
}

void LayoutGroup::setDirty() {
    if (auto* r = getComponent<RectTransform>()) LayoutRebuilder::markLayoutForRebuild(*r);
}

void LayoutGroup::setLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::alignmentOnAxis(int axis) const {
    // The value is read as a grid three wide: the remainder is the column, the quotient the row. 5
    // gives 1.0 across and 0.5 down.
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::startOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    const float available = rectTransform().size()[axis];
    // With size 200, padding 10 and 10 and content 100 the surplus is 80, so a centred block
    // starts at 10 + 40 = 50. Oversized content makes it negative.
    const float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * alignmentOnAxis(axis);
}

void LayoutGroup::setChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.setInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, pos, size);
}

void LayoutGroup::setChildAlongAxis(RectTransform& child, int axis, float pos) {
    child.setInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, pos, child.sizeDelta()[axis]);
}

}  // namespace engine
