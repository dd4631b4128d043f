#pragma once
// A hit about to be applied, as the attacker's early-damage hook and a node's damage callback
// see it. For immediate use.
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

class Character;
class CombatRoot;

class DamageEvent {
public:
    engine::Ref<Character> affectedCharacter;
    engine::Ref<engine::SceneObject> damageObject;
    engine::Ref<CombatRoot> weapon;
    engine::Ref<Character> CharacterCause;
    bool isCritical = false;
    double damage = 0;
};
