/*
 * Saves the trail's time once at creation, then switches the renderer between that value and -1 as
 * the object is enabled and disabled.
 */
#include "combat/projectiles/TrailRendererHelper.h"

#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"

void TrailRendererHelper::onCreate() {
    mTrail = getComponent<engine::TrailRenderer>();
    // Must be read before onEnable writes -1, or that -1 would be restored later as the configured
    // time.
    if (engine::TrailRenderer* trail = mTrail.get()) mTime = trail->time;
}

void TrailRendererHelper::onEnable() {
    engine::TrailRenderer* trail = mTrail.get();
    if (!trail) return;
    trail->clear();
    trail->time = -1;
    startRoutine(RestoreTime());
}

void TrailRendererHelper::onDisable() {
    if (engine::TrailRenderer* trail = mTrail.get()) trail->time = -1;
}

engine::Routine TrailRendererHelper::RestoreTime() {
    co_await engine::WaitForEndOfFrame{};
    // Fetched again because the trail may be gone after the wait.
    if (engine::TrailRenderer* trail = mTrail.get()) trail->time = mTime;
}

// Both are found on the object when it is created, never configured.
void TrailRendererHelper::describe(engine::FieldList<TrailRendererHelper>&) {}

ENGINE_KIND(TrailRendererHelper);
