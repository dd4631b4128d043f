#pragma once
// An equipment item of its own kind with nothing added, so content can tell boosters apart
// from other equipment; it is equipped like any equipment item.
#include "data/inventory/EquipmentItem.h"

class BoosterItem : public EquipmentItem {
public:
    static void describe(engine::FieldList<BoosterItem>& f);
};
