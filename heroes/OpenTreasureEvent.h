#pragma once
// Event-bus record: open a reward package `quantity` times on the chest-opening screen, which
// grants the drops and reveals them. Without a package the pre-rolled `items` are only shown
// (their grant is the raiser's).

#include <functional>
#include <string>
#include <vector>

#include "data/inventory/ItemPackage.h"
#include "data/inventory/ItemTreasureInfo.h"

struct OpenTreasureEvent {
    const ItemPackage* package = nullptr;
    int quantity = 1;
    std::vector<ItemTreasureInfo> items;
    std::string skin;
    std::function<void()> onClose;

    // `skin` unless blank, else the package's name entry of state "Index".
    std::string Skin() const;
};

// Event-bus record raised after a chapter chest is claimed.
struct ClaimChestEvent {};
