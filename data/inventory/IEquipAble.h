#pragma once
// Marker of items that are worn: an inventory with an owner equips their stacks.

class IEquipAble {
public:
    virtual ~IEquipAble() = default;
};
