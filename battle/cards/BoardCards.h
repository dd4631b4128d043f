#pragma once
// Card controllers that act once on the board or the save and are not kept: a placed weapon
// up one level (UpLevelWeapon), a reroll discount for the battle (SaleRoll), a two-cell slot
// piece (AddSlot) or a level-2 weapon (AddWeapon) queued for the next offer roll, and the
// card stack's quantity as saved experience (AddExp). The board is reached through
// ICardBoard; without one the card is still taken and the miss is logged.

#include <string>

#include "data/inventory/BaseUseItemController.h"

class UpLevelWeapon : public BaseUseItemController<UpLevelWeapon> {
public:
    bool NeedUpdate() const override { return false; }
    void OnStart() override;
};

class SaleRoll : public BaseUseItemController<SaleRoll> {
public:
    float sale = 0;
    bool NeedUpdate() const override { return false; }
    void OnStart() override;
    std::string ToString() const override;
    static void describe(engine::FieldList<SaleRoll>& f);
};

class AddExp : public BaseUseItemController<AddExp> {
public:
    bool NeedUpdate() const override { return false; }
    void OnStart() override;
};

class AddSlot : public BaseUseItemController<AddSlot> {
public:
    bool NeedUpdate() const override { return false; }
    void OnStart() override;
    std::string ToString() const override { return "2"; }
};

class AddWeapon : public BaseUseItemController<AddWeapon> {
public:
    bool NeedUpdate() const override { return false; }
    void OnStart() override;
    std::string ToString() const override { return "3"; }
};
