/*
 * Lays children out in a row or column, in two steps per axis. calcAlongAxis combines the
 * children's sizes into the group's own request; setChildrenAlongAxis then shares out the actual
 * size, using the totals stored by the first step, so an axis must be calculated before it is set.
 * Both take their figures from childSizes, which keeps the request and the placement in agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/math/Math.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// An uncontrolled child counts its own size as both minimum and preferred. Force-expand still
// gives it a flexible share of at least 1, which widens its slot but not the child.
void HorizontalOrVerticalLayoutGroup::childSizes(RectTransform& child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (!control) {
        min = child.sizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::getMinSize(child, axis);
        preferred = LayoutUtility::getPreferredSize(child, axis);
        flexible = LayoutUtility::getFlexibleSize(child, axis);
    }
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::calcAlongAxis(int axis) {
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    float totalMin = pad, totalPref = pad, totalFlex = 0.0f;
    // True for the axis across the stacking direction: width in a column, height in a row. There
    // the largest child decides; along the stack the sizes add up.
    const bool alongOther = vertical_ != (axis == 1);
    const auto children = rectChildren();
    for (RectTransform* c : children) {
        float min, pref, flex;
        childSizes(*c, axis, min, pref, flex);
        if (alongOther) {
            totalMin = std::max(min + pad, totalMin);
            totalPref = std::max(pref + pad, totalPref);
            totalFlex = std::max(flex, totalFlex);
        } else {
            totalMin += min + spacing;
            totalPref += pref + spacing;
            totalFlex += flex;
        }
    }
    // The loop added a spacing after the last child too: sizes 50 and 70 with spacing 10 sum to
    // 140, less 10 is 130. Without children there is none to take off.
    if (!alongOther && !children.empty()) {
        totalMin -= spacing;
        totalPref -= spacing;
    }
    setLayoutInputForAxis(totalMin, std::max(totalMin, totalPref), totalFlex, axis);
}

void HorizontalOrVerticalLayoutGroup::setChildrenAlongAxis(int axis) {
    const float size = rectTransform().size()[axis];
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = alignmentOnAxis(axis);
    const bool alongOther = vertical_ != (axis == 1);
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    const auto children = rectChildren();
    if (alongOther) {
        const float inner = size - pad;
        for (RectTransform* c : children) {
            float min, pref, flex;
            childSizes(*c, axis, min, pref, flex);
            // A flexible child may fill the inner room, others stop at their preferred size: with
            // inner 200, minimum 50 and preferred 120, the result is 200 or 120.
            const float required = math::clamp(inner, min, flex > 0.0f ? size : pref);
            const float start = startOffset(axis, required);
            if (control) setChildAlongAxis(*c, axis, start, required);
            else setChildAlongAxis(*c, axis, start + (required - c->sizeDelta()[axis]) * alignment);
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float flexMultiplier = 0.0f;
    const float surplus = size - totalPreferred(axis);
    // Spare room either shifts the whole block by the alignment, when no child is flexible, or is
    // split by flexible share: 60 left over a total of 3 gives 20 per unit. Padding is taken off
    // because startOffset is given the size of the content alone.
    if (surplus > 0.0f) {
        if (totalFlexible(axis) == 0.0f) pos = startOffset(axis, totalPreferred(axis) - pad);
        else if (totalFlexible(axis) > 0.0f) flexMultiplier = surplus / totalFlexible(axis);
    }
    float minMaxLerp = 0.0f;
    // Between the two totals all children grow in step: minimum 100, preferred 200 and size 150
    // put each halfway. The test avoids dividing by zero when the totals are equal.
    if (totalMin(axis) != totalPreferred(axis))
        minMaxLerp = math::clamp01((size - totalMin(axis)) / (totalPreferred(axis) - totalMin(axis)));
    for (RectTransform* c : children) {
        float min, pref, flex;
        childSizes(*c, axis, min, pref, flex);
        const float childSize = math::lerp(min, pref, minMaxLerp) + flex * flexMultiplier;
        // An uncontrolled child is only moved inside its slot: a child of 60 in a slot of 100 with
        // alignment 0.5 starts 20 in.
        if (control) setChildAlongAxis(*c, axis, pos, childSize);
        else setChildAlongAxis(*c, axis, pos + (childSize - c->sizeDelta()[axis]) * alignment);
        pos += childSize + spacing;
    }
}

}  // namespace engine
