#pragma once
// Per-stack data of an inventory stack (level, rank, sub-rank, slot index, equipped flag).
// Stacks own it and it is saved with them, so every concrete kind registers (ENGINE_KIND)
// and declares base<IExtendData>(); a saved and reloaded stack keeps its kind.

class IExtendData {
public:
    virtual ~IExtendData() = default;

    virtual int IndexSlot() const = 0;
    virtual void IndexSlot(int value) = 0;
    virtual int Level() const = 0;
    virtual void Level(int value) = 0;
    virtual int Rank() const = 0;
    virtual void Rank(int value) = 0;
    // The sub-rank.
    virtual int Rank1() const = 0;
    virtual void Rank1(int value) = 0;
    virtual bool IsEquip() const = 0;
    virtual void IsEquip(bool value) = 0;
};
