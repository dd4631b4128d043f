#pragma once
// One movement slot of the battle: what an enemy's movement asks for, read and consumed by
// the battle's batch move. Plain values, so the whole table is one block.

#include "engine/math/Vector3.h"

namespace Trovek {

struct Agent {
    // Where the enemy wants to walk.
    engine::Vector3 direction;
    // Step asked for since the last batch move; the move takes it and clears it.
    engine::Vector3 deltaPosition;
    // Collision radius for pushing enemies apart.
    float radius = 0;
    // Speed factor of a forward step; 0 for a standing enemy.
    float speed = 0;
    bool filled = false;
};

}  // namespace Trovek
