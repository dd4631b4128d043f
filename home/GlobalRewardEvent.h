#pragma once
// Event-bus record: open the global reward popup with these lines.
//
// With a grant placement, the popup owns the grant: it keeps the lines (each line's rank
// raised to its item's base rank) as a pending reward in the save record at once, shows
// them again at the next start until claimed, and on the claim grants them once through
// GameManager::ClaimReward with that placement, in the same write that clears them. A loop
// that raises such an event moves its own state (counters, times, claimed flags) when it
// raises it; its claimAction then holds only what follows the grant, and must not grant.
//
// Without a placement nothing is saved or granted by the popup: claimAction is the whole
// claim (the merge result, the mine wheel).
//
// claimAction may be empty; it runs once, on the claim, 0.02 s of real time after the tap,
// after this event's grant.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/inventory/ItemWithQuantity.h"

struct GlobalRewardEvent {
    std::string title;
    std::function<void()> claimAction;
    std::vector<ItemWithQuantity> items;
    std::optional<std::string> placement;
};
