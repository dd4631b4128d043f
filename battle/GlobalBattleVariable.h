#pragma once
// What the battle leaves for everyone else to read while it runs.

#include "engine/scene/Object.h"

class Character;

namespace Trovek {

class GlobalBattleVariable {
public:
    // The hero fighter of the running battle, set when the battle builds it and never
    // cleared; a weak handle, so it reads absent once that fighter is gone with its scene.
    inline static engine::Ref<Character> MainPlayer;
};

}  // namespace Trovek
