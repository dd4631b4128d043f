#pragma once
// A modifier as configured in items, effects, boosters and buff cards; Clone makes the
// applied modifier for a source.

#include <memory>
#include <string>

#include "data/ObjectKey.h"
#include "data/stats/StatCalculatorLayer.h"
#include "data/stats/StatConfigSelector.h"
#include "data/stats/StatModType.h"
#include "data/stats/StatModifer.h"
#include "engine/data/Fields.h"

class StatModiferConfig {
public:
    StatConfigSelector stat;
    StatModType statModType = StatModType::Flat;
    StatCalculatorLayer order = StatCalculatorLayer::Normal();

    int Level() const { return level_; }
    void Level(int value) { level_ = value; }

    ::StatItem* StatItem() const { return stat.statItem(); }
    // The stat item's id; "" without an item.
    std::string StatID() const;

    // A new modifier sharing this configuration's amount, with its kind, order = the layer's
    // value, the given source, factor 1 and level 1 (callers set the level afterwards).
    std::shared_ptr<StatModifer> Clone(ObjectKey source) const;

    // The display number: the amount at the level, ×100 unless the kind is Flat and the stat
    // is not a percent stat (a missing stat counts as not percent).
    double GetNumberAtLevel(int level) const;
    std::string GetStringAtLevel(int level) const;
    std::string ToString() const { return GetStringAtLevel(0); }

    // As StatModifer::GetValueModified with this configuration's amount.
    double GetValueModified(float value, int level) const;

    static void describe(engine::FieldList<StatModiferConfig>& f);

private:
    int level_ = 1;
};
