#pragma once
// Event-bus record: one claimed reward line and the screen position (pixels, z unused) it was
// shown at. The HUD flies it to the counter of its item; a line without a counter flies
// nowhere.

#include "data/inventory/ItemWithQuantity.h"
#include "engine/math/Vector3.h"

struct ClaimRewardEvent {
    engine::Vector3 position;
    ItemWithQuantity reward;
};
