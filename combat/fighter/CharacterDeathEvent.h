#pragma once
// Raised on the event bus by the battle when a fighter other than the hero dies.

#include "engine/scene/Object.h"

class Character;

struct CharacterDeathEvent {
    engine::Ref<Character> character;
};
