#pragma once
// A pooled body's line back to its pool's search start. The body is watched from its enable to
// its next disable, which every way of freeing it runs (a turn-off, a disable, a move under an
// inactive parent, a destruction): there it lowers the start to its own place, so the search can
// pass over watched bodies for good and still hand out the same body as a search from the front.
#include <cstddef>
#include <memory>

struct PoolSlotWatch {
    bool on = false;
    // Shared with the pool, so a body outliving its pool (the pools are emptied at a battle's
    // end) writes to a cell no one reads.
    std::shared_ptr<size_t> lowest;
    size_t slot = 0;

    void enabled() { on = true; }
    void disabled() {
        on = false;
        if (lowest && *lowest > slot) *lowest = slot;
    }
};
