#pragma once
// Raised on the event bus for one hit of the hero on the duel boss: the health the boss lost
// by that hit (not the total).

namespace Trovek {

struct DamageBossEvent {
    double damage = 0;
};

}  // namespace Trovek
