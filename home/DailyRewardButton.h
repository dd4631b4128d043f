#pragma once
// The home menu's daily-reward button: a tap opens the seven-day box (the hub's showDaily) once
// the daily login feature is unlocked and presented, and otherwise shows its lock's
// "Unlock at chapter ..." toast.

#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"
#include "home/LockFeature.h"

class DailyRewardButton : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Ref<LockFeature> lockFeature;

    void Open();
    void onPointerClick(engine::PointerEventData&) override { Open(); }

    static void describe(engine::FieldList<DailyRewardButton>& f);
};
