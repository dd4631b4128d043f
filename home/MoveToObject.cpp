/*
 * Moves a highlight along x to a target and hides it again, with a delayed jump on the first call
 * and a tween on later ones. Both paths finish in callbacks, which hold Refs instead of raw
 * pointers because the objects may be gone by then.
 */
#include "home/MoveToObject.h"

#include <chrono>

#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

void MoveToObject::MoveToObjectTarget(engine::RectTransform* target) {
    if (!target) return;
    sceneObject().setActive(true);
    // Stops a slide still running under this object's id, so that two tweens don't drive x at the
    // same time.
    engine::Tweens::kill(sceneObject());
    engine::Ref<MoveToObject> self(this);
    engine::Ref<engine::RectTransform> goal(target);
    if (first) {
        first = false;
        engine::World::current().afterWallClock(std::chrono::milliseconds(100), [self, goal] {
            MoveToObject* mover = self.get();
            engine::RectTransform* to = goal.get();
            if (!mover || !to) return;
            engine::Vector3 at = mover->transform().position();
            at.x = to->transform().position().x;
            mover->transform().position(at);
            mover->sceneObject().setActive(false);
        });
        return;
    }
    // localMoveX takes a local x, so the target's world position is converted into the parent's
    // space. Without a parent, local and world x are the same.
    const engine::Transform* parent = transform().parent();
    const float x =
        parent ? parent->inverseTransformPoint(target->transform().position()).x : target->transform().position().x;
    engine::Tweens::localMoveX(transform(), x, SlideSeconds).id(sceneObject()).onComplete([self] {
        if (MoveToObject* mover = self.get()) mover->sceneObject().setActive(false);
    });
}

void MoveToObject::describe(engine::FieldList<MoveToObject>& f) { f.field("first", &MoveToObject::first); }

ENGINE_KIND(MoveToObject);
