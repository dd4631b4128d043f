#pragma once
// A stat reference with an amount by level (the stat part of a configured modifier).

#include <memory>
#include <string>

#include "data/ProgressValue.h"
#include "data/stats/StatItem.h"
#include "engine/data/Fields.h"

class StatConfigSelector {
public:
    std::string StatID;
    // Cached stat item of StatID (run-time only).
    mutable engine::Ref<StatItem> _statItem;
    std::shared_ptr<ProgressValue> valueConfig = std::make_shared<ProgressValue>();

    // The cached item while it matches StatID, else the stat collection's item (cached).
    StatItem* statItem() const;
    double GetValueAtLevel(int level) const { return valueConfig ? valueConfig->GetValueLevel(level) : 0.0; }

    static void describe(engine::FieldList<StatConfigSelector>& f);
};
