/*
 * Combines the sizes that an object's layout elements report into one value per axis. Each query
 * scans the components, lets the highest priority with a usable value win, and gives zero when
 * none answers. Axis 0 reads widths, any other value heights. The preferred size is raised to the
 * minimum, so callers never get a preferred size below it.
 */
#include "engine/ui/LayoutElement.h"

#include <limits>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

template <class F>
float layoutProperty(const RectTransform& rect, F&& read, float fallback) {
    float best = fallback;
    int bestPriority = std::numeric_limits<int>::min();
    const SceneObject& o = rect.sceneObject();
    for (size_t i = 0; i < o.componentCount(); ++i) {
        Component& c = o.componentAt(i);
        auto* e = dynamic_cast<ILayoutElement*>(&c);
        if (!e || !c.isActiveAndEnabled()) continue;
        const int p = e->layoutPriority();
        if (p < bestPriority) continue;
        const float v = read(*e);
        // A negative value is skipped before bestPriority rises, so an element that leaves a size
        // open does not block lower ones: −1 at priority 1 and 50 at priority 0 give 50.
        if (v < 0.0f) continue;
        if (p > bestPriority) {
            best = v;
            bestPriority = p;
        } else if (v > best) {
            // Equal priorities take the larger value: 30 and 50 give 50, whatever the component
            // order.
            best = v;
        }
    }
    return best;
}

}  // namespace

float LayoutUtility::getMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? layoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : layoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::getPreferredSize(const RectTransform& rect, int axis) {
    const float min = getMinSize(rect, axis);
    const float pref = axis == 0 ? layoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                                 : layoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
    return pref > min ? pref : min;
}

float LayoutUtility::getFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? layoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : layoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

bool LayoutUtility::ignoresLayout(const RectTransform& rect) {
    for (LayoutElement* e : rect.sceneObject().getComponents<LayoutElement>())
        if (e->isActiveAndEnabled() && e->ignoreLayout) return true;
    return false;
}

}  // namespace engine
