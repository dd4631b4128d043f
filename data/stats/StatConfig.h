#pragma once
// A stat's base value as configured on a fighter kind, an ability or a weapon.
// `limitValue` and `maxValue` are configured but read by nothing; `percent` only decides the
// kind of modifier an ability made on the spot adds to its root's stat.

#include <memory>
#include <string>

#include "data/ProgressValue.h"
#include "data/stats/RPGValue.h"
#include "data/stats/StatItem.h"
#include "engine/data/Fields.h"

class StatConfig {
public:
    std::string StatID;
    // Cached stat item of StatID (run-time only).
    mutable engine::Ref<StatItem> _statItem;
    std::shared_ptr<ProgressValue> valueConfig = std::make_shared<ProgressValue>();
    bool percent = false;
    bool limitValue = false;
    RPGValue maxValue;

    StatConfig() = default;
    StatConfig(std::string statID, std::shared_ptr<ProgressValue> value)
        : StatID(std::move(statID)), valueConfig(std::move(value)) {}

    // The cached item while it matches StatID, else the stat collection's item (cached).
    StatItem* statItem() const;
    // valueConfig at the level; 0 without one.
    double GetValueAtLevel(int levelCharacter) const {
        return valueConfig ? valueConfig->GetValueLevel(levelCharacter) : 0.0;
    }

    static void describe(engine::FieldList<StatConfig>& f);
};
