#pragma once
// Raised on the event bus for every enemy a spawn loop makes.

#include "engine/scene/Object.h"

class Character;

namespace Trovek {

struct AddMoreCharacterEvent {
    engine::Ref<Character> character;
};

}  // namespace Trovek
