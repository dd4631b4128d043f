#pragma once
// For pooled objects that draw a trail: a reused object must not draw a streak from where it
// was put away. Enabling clears the trail and hides it (time -1) until the end of that frame,
// when its configured time comes back; disabling hides it.

#include "engine/render/TrailRenderer.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

class TrailRendererHelper : public engine::Component {
public:
    engine::Ref<engine::TrailRenderer> mTrail;
    float mTime = 0;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<TrailRendererHelper>& f);

private:
    engine::Routine RestoreTime();
};
