#pragma once
// The battle HUD, a scene singleton of the battle scene. Only the operations the battle
// controller calls exist yet, and they show nothing: the HUD itself (wave and kill progress,
// health bars, stat panel, boss warning, the board's opening) is built on this later.

#include "engine/data/Fields.h"
#include "framework/Singleton.h"

namespace Trovek {

class BattleManager : public Singleton<BattleManager> {
public:
    // Shows the boss warning for 1.5 s of game time.
    virtual void ShowBoss() {}
    // Redraws the hero's health and shield bars.
    virtual void UpdateHPBar() {}
    // Resets the wave's kill progress after a revive.
    virtual void Revive() {}
    // Opens (or, in a boss duel, restarts) the weapon board.
    virtual void BeginBattle() {}

    static void describe(engine::FieldList<BattleManager>& f);
};

}  // namespace Trovek
