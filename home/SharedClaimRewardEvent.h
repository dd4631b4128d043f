#pragma once
// A shared event carrying a claimed reward line and its screen position, kept for raising by
// hand: RaiseBusEvent puts the stored line on the event bus as a ClaimRewardEvent, so the HUD
// flies it to its counter. Nothing in the game's own rules raises it.

#include "engine/core/EventBus.h"
#include "engine/data/Fields.h"
#include "engine/state/SharedEvent.h"
#include "home/ClaimRewardEvent.h"

class SharedClaimRewardEvent : public engine::SharedEvent<ClaimRewardEvent> {
public:
    engine::Vector3 position;
    ItemWithQuantity reward;

    void RaiseBusEvent() const { engine::EventBus::Raise(ClaimRewardEvent{position, reward}); }

    static void describe(engine::FieldList<SharedClaimRewardEvent>& f);
};
