#pragma once
// Alpha, interactivity and pointer blocking for an object and everything below it. Groups
// multiply down the hierarchy until one ignores its parents.

#include "engine/scene/Component.h"

namespace engine {

template <class T>
class FieldList;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    // False: nothing below receives pointer hits (touches pass through to what lies under).
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Whether every enabled group from `object` up (to the first that ignores its parents)
    // allows interaction / lets pointer hits land.
    static bool allowsInteraction(const SceneObject& object);
    static bool allowsRaycasts(const SceneObject& object);
    // Product of the alphas of the enabled groups from `object` up.
    static float effectiveAlpha(const SceneObject& object);

    void onCreate() override;
    void onDestroy() override;

    static void describe(FieldList<CanvasGroup>& f);
};

}  // namespace engine
