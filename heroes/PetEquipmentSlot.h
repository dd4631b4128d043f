#pragma once
// The widget of one pet slot: shows the worn pet whose stack's slot index is indexSlot.

#include <vector>

#include "heroes/BaseEquipmentSlot.h"

class PetEquipmentSlot : public BaseEquipmentSlot {
public:
    inline static std::vector<engine::Ref<PetEquipmentSlot>> equipmentSlot;

    int indexSlot = 0;

    static void describe(engine::FieldList<PetEquipmentSlot>& f);

protected:
    bool Holds(const ::SlotInventory& stack) const override;
    void Register(bool enabled) override;
};
