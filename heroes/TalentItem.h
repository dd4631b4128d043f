#pragma once
// A talent: an equipment item held once in the main inventory, always in effect, drawn by
// tier in the talent shop. Its description is a format with {0} for its first boost.

#include "data/inventory/EquipmentItem.h"

class TalentItem : public EquipmentItem {
public:
    int tier = 0;

    static void describe(engine::FieldList<TalentItem>& f);
};
