#pragma once
// Event-bus record: a short message for the HUD to show as a toast for 2 s of game time.
// Rich-text tags (<color="red">Coins</color>) stay in the text; the toast's text parses them.

#include <string>

struct ShowToastEvent {
    std::string toastString;
};
