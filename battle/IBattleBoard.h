#pragma once
// What the battle HUD asks of the weapon board when a battle starts: size the grid to the
// hero's board cells, show the open-chest button, then reset the board with its starting
// weapon. The board implements it; the HUD finds it among the loaded objects, and without one
// the battle simply has no board.

namespace Trovek {

class IBattleBoard {
public:
    virtual ~IBattleBoard() = default;
    // The grid gets `cells` open cells (the whole part of the hero's "Slot" stat).
    virtual void InitBoard(int cells) = 0;
    virtual void ActiveTreasureOnBeginBattle() = 0;
    virtual void BeginBattle() = 0;
};

}  // namespace Trovek
