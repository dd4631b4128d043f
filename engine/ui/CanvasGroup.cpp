/*
 * Answers what the groups above an object permit by climbing from it to the root. The three static
 * queries differ only in the visitor they give walkGroups().
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// The visitor returns false to end the climb early. Disabled groups are skipped, so their
// ignoreParentGroups has no effect.
template <class F>
void walkGroups(const SceneObject& object, F&& visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (CanvasGroup* g : t->sceneObject().getComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!visit(*g) || g->ignoreParentGroups) return;
        }
    }
}

}  // namespace

bool CanvasGroup::allowsInteraction(const SceneObject& object) {
    bool ok = true;
    // The assignment is also the return value, so the first refusal stops the walk.
    walkGroups(object, [&](CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::allowsRaycasts(const SceneObject& object) {
    bool ok = true;
    walkGroups(object, [&](CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

// Alphas of 0.5 and 0.5 give 0.25.
float CanvasGroup::effectiveAlpha(const SceneObject& object) {
    float a = 1.0f;
    walkGroups(object, [&](CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

void CanvasGroup::onCreate() { UISystem::get().addPart(*this); }
void CanvasGroup::onDestroy() { UISystem::get().removePart(*this); }

}  // namespace engine
