#pragma once
// An equipment item that lists stat boosters for a class; carried data only (nothing reads
// the boosters).
#include <vector>

#include "data/inventory/EquipmentItem.h"
#include "data/stats/StatModiferConfig.h"

class ClassBuffItem : public EquipmentItem {
public:
    std::vector<StatModiferConfig> classStatsBooster;

    static void describe(engine::FieldList<ClassBuffItem>& f);
};
