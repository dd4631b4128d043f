#pragma once
// Per-stack data that says whether the stack is worn; an inventory with an owner equips
// such stacks when they enter it or when it is prepared.

class IEquipData {
public:
    virtual ~IEquipData() = default;

    virtual bool IsEquip() const = 0;
    virtual void IsEquip(bool value) = 0;
};
