#pragma once
// What a fighter's CastEffectEvent tells: the effect it cast, the node whose hit cast it (may
// be absent) and itself. For immediate use inside the callback.

#include "engine/scene/Object.h"

class Character;
class CombatNode;
class IBaseEffectController;

struct CastEffectInfo {
    IBaseEffectController* controllerEffect = nullptr;
    engine::Ref<CombatNode> weaponCause;
    engine::Ref<Character> owner;
};
