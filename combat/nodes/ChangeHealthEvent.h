#pragma once
// One change of a health value: raised on the event bus and passed to the cause callbacks of
// the fighter and the weapon root that caused it. For immediate use by its receivers.
#include "engine/scene/Object.h"

class Character;
class CombatRoot;

class ChangeHealthEvent {
public:
    double previousValue = 0;
    double currentValue = 0;
    // Always 0: the difference is read from the two values.
    double changeValue = 0;
    engine::Ref<Character> characterCause;
    engine::Ref<CombatRoot> weaponCause;
};
