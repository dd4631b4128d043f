/*
 * Flies a body along a parabola, one step per frame, and ends its projectile on landing. Move
 * records the start and arms the jump; each update then asks for the current end point, samples
 * the arc, turns the body along its step and checks for landing.
 */
#include "combat/projectiles/ProjectileMoveJump.h"

#include <cmath>

#include "combat/projectiles/Projectile.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

ENGINE_KIND(ProjectileMoveJump);

using engine::Vector3;

// Without a target the jump heads for targetPoint, which must therefore be set before this call.
// lastEnd_ is filled at once, so a target lost before the first update still leaves an end point.
void ProjectileMoveJump::Move(engine::SceneObject* t) {
    cachePoint = startPoint = transform().position();
    target = t;
    lastEnd_ = t ? t->transform().position() + offset : targetPoint;
    isJumping = true;
    currentDuration = 0;
}

Vector3 ProjectileMoveJump::EndPoint() {
    if (target) lastEnd_ = target->transform().position() + offset;
    return lastEnd_;
}

Vector3 ProjectileMoveJump::SampleParabola(const Vector3& start, const Vector3& end, float h, float t) {
    const Vector3 p = start + (end - start) * t;
    const float k = 2 * t - 1;
    // k runs from -1 to 1, so the lift is 0 at both ends. With h = 5, t = 0.25 gives k = -0.5 and
    // a lift of 3.75.
    const float lift = (1 - k * k) * h;
    // On a level path d and level are parallel and their cross product vanishes, leaving no bend
    // direction, hence the plain up vector.
    if (std::fabs(start.y - end.y) < 0.1f) return p + Vector3::up() * lift;
    const Vector3 d = end - start;
    const Vector3 level = end - Vector3(start.x, end.y, start.z);
    const Vector3 r = Vector3::cross(d, level);
    Vector3 u = Vector3::cross(r, d);
    // The double cross product points downwards on a climbing path; the flip keeps the arc on the
    // upper side.
    if (end.y > start.y) u = -u;
    return p + u.normalized() * lift;
}

void ProjectileMoveJump::onUpdate() {
    if (!isJumping) return;
    const Vector3 end = EndPoint();
    Vector3 position;
    bool landed = false;
    // Written as a negation so that NaN also lands at once; it also keeps a zero time out of the
    // division below.
    if (!(timeJump > 0) || !std::isfinite(timeJump)) {
        position = end;
        landed = true;
    } else {
        currentDuration += engine::Time::deltaTime();
        position = SampleParabola(startPoint, end, height, currentDuration / timeJump);
        landed = currentDuration >= timeJump;
    }
    transform().position(position);
    const Vector3 step = position - cachePoint;
    // A step of a millionth of a unit or less gives no usable direction, so the body keeps its
    // facing.
    if (step.sqrMagnitude() > 1e-12f) transform().lookAt(position + step, Vector3::up());
    cachePoint = position;
    if (landed) {
        // Cleared before the projectile ends, so a body used again stays idle until the next Move.
        isJumping = false;
        if (auto* p = getComponent<Projectile>()) p->DestroyObject(false);
    }
}

void ProjectileMoveJump::describe(engine::FieldList<ProjectileMoveJump>& f) {
    f.field("height", &ProjectileMoveJump::height);
    f.field("timeJump", &ProjectileMoveJump::timeJump);
    f.field("offset", &ProjectileMoveJump::offset);
}
