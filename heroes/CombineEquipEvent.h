#pragma once
// Event-bus record raised after a merge, once the merged stack is saved: the slot widgets
// showing that item look for it again.

#include <string>

struct CombineEquipEvent {
    int newRank = 0;  // not filled
    std::string item;
};
