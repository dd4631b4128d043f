#pragma once
// The per-stack data every item gives a new stack: level 1, no rank, not equipped. A stored
// rank or sub-rank below 0 reads as 0 (the setters store what they are given).

#include "data/inventory/IEquipData.h"
#include "data/inventory/IExtendData.h"
#include "data/inventory/ISellItem.h"
#include "engine/data/Fields.h"

class ItemInstance : public IExtendData, public ISellItem, public IEquipData {
public:
    int levelItem = 1;
    int priceHistory = 0;
    int indexSlot = 0;
    int rank = 0;
    int rank1 = 0;
    bool isEquip = false;

    int IndexSlot() const override { return indexSlot; }
    void IndexSlot(int value) override { indexSlot = value; }
    int Level() const override { return levelItem; }
    void Level(int value) override { levelItem = value; }
    int Rank() const override { return rank < 0 ? 0 : rank; }
    void Rank(int value) override { rank = value; }
    int Rank1() const override { return rank1 < 0 ? 0 : rank1; }
    void Rank1(int value) override { rank1 = value; }
    bool IsEquip() const override { return isEquip; }
    void IsEquip(bool value) override { isEquip = value; }
    int Price() const override { return priceHistory; }
    void Price(int value) override { priceHistory = value; }

    static void describe(engine::FieldList<ItemInstance>& f);
};
