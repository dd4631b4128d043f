#pragma once
// Moves a jump projectile along an arc from where it starts to its target (plus `offset`),
// in `timeJump` seconds of scaled frame time, then ends it (hitting a live target when its
// projectile hits on destroy). The end point follows a moving target; a target that dies
// in flight leaves its last known point. A jump of no time (0, negative or not finite)
// lands at once.

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {
template <class T>
class FieldList;
}

class ProjectileMoveJump : public engine::Component {
public:
    float height = 5;
    float timeJump = 1;
    engine::Vector3 cachePoint;   // the previous position
    engine::Vector3 targetPoint;
    engine::Vector3 startPoint;
    engine::Ref<engine::SceneObject> target;
    bool isJumping = false;
    float currentDuration = 0;
    engine::Vector3 offset;       // added to the target's position

    void Move(engine::SceneObject* target);

    // A point of the arc at fraction t (not clamped): h high at t = 0.5, on the ends at 0 and
    // 1. Ends at about the same height arc straight up; others bend across the path.
    static engine::Vector3 SampleParabola(const engine::Vector3& start, const engine::Vector3& end, float h, float t);

    void onUpdate() override;

    static void describe(engine::FieldList<ProjectileMoveJump>& f);

private:
    engine::Vector3 EndPoint();
    engine::Vector3 lastEnd_;
};
