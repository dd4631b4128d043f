#pragma once
// What buff cards ask of the weapon board: a reroll discount, pieces and weapon levels queued
// for the next offer roll, and a level up of a placed weapon. The board registers itself while
// it is enabled; with none registered the cards that need it log and do nothing.

#include "engine/scene/Object.h"

namespace Trovek {

class ICardBoard {
public:
    // The board's offer type of a two-cell slot piece.
    static constexpr int Slot2 = 4;

    virtual ~ICardBoard() = default;
    // The reroll price is multiplied by 1 - the discount; this adds to it for the battle.
    virtual void AddSale(float sale) = 0;
    virtual void QueueAddMore(int interactableObjectType) = 0;
    virtual void QueueWeaponLevel(int level) = 0;
    // Weapons placed on the board (in the board's order) and the level up of one of them,
    // which leaves a weapon at its top level unchanged.
    virtual int PlacedWeaponCount() const = 0;
    virtual void UpgradePlacedWeapon(int index) = 0;

    static ICardBoard* Current() { return current_.get(); }
    // The board's component registers; the handle reads absent once it is gone.
    static void Register(ICardBoard* board) { current_ = board; }
    static void Unregister(ICardBoard* board) {
        if (current_.get() == board) current_ = nullptr;
    }

private:
    inline static engine::Ref<ICardBoard> current_;
};

}  // namespace Trovek
