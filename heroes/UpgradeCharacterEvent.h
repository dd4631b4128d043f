#pragma once
// Event-bus record of a level raised by the info panel's own upgrade: the hero kind and its new
// level. Nothing listens to it, and the scene leaves that upgrade unbound.

class CharacterItem;

struct UpgradeCharacterEvent {
    CharacterItem* charItem = nullptr;
    int level = 0;
};
