#pragma once
// A currency counter of the HUD as the battle sees it. The HUD counters belong to the home
// layer, above the battle, so the battle cannot name their type: they implement this and
// the battle finds the enabled ones among the loaded scenes.

#include <string>

namespace engine {
class Transform;
}

namespace Trovek {

class IHudCounter {
public:
    virtual ~IHudCounter() = default;
    // The id of the item counted ("Coin", "Star", ...); empty when none is set.
    virtual std::string CountedItemID() const = 0;
    // The icon a flying item aims at, and the HUD object flights are made under.
    virtual engine::Transform* FlyTarget() const = 0;
    virtual engine::Transform* FlightLayer() const = 0;
    // Plays the counter's add animation; with `counter` it counts up, else it jumps.
    virtual void AddAnimation(bool counter) = 0;
};

}  // namespace Trovek
