/*
 * Finds one material through the renderer, keeps it, and sets its texture offset from absolute
 * time, so uneven frames add no drift.
 */
#include "framework/ui/UVscroll.h"

#include <vector>

#include "engine/data/Kinds.h"
#include "engine/time/Time.h"

void UVscroll::onStart() { rend = getComponent<engine::Renderer>(); }

void UVscroll::onUpdate() {
    // Tried again on each update until the renderer exists and materialId is within its list.
    if (!material_) {
        engine::Renderer* renderer = rend.get();
        if (!renderer || materialId < 0) return;
        const std::vector<engine::Material*> own = renderer->materials();
        if (static_cast<size_t>(materialId) >= own.size()) return;
        material_ = own[static_cast<size_t>(materialId)];
    }
    const float t = static_cast<float>(engine::Time::time());
    // At time 3 a speed of 0.5 gives an offset of 1.5.
    material_->mainTextureOffset({t * scrollSpeedX, t * scrollSpeedY});
}

void UVscroll::describe(engine::FieldList<UVscroll>& f) {
    f.field("materialId", &UVscroll::materialId);
    f.field("scrollSpeedX", &UVscroll::scrollSpeedX);
    f.field("scrollSpeedY", &UVscroll::scrollSpeedY);
}

ENGINE_KIND(UVscroll);
