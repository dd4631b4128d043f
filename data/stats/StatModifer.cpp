/*
 * Computes a modifier's own scaled amount and, separately, the result of applying an amount to a
 * given value.
 */
#include "data/stats/StatModifer.h"

double StatModifer::Value() const {
    return value ? value->GetValueLevel(Level) * static_cast<double>(Factor) : 0.0;
}

// Uses the level passed in; the modifier's Level and Factor play no part here.
double StatModifer::GetValueModified(float v, int level) const {
    return GetValueModified(statModType, value ? value->GetValueLevel(level) : 0.0, v);
}

double StatModifer::GetValueModified(StatModType type, double amount, float v) {
    // With amount 0.5 and v 10, Flat gives 10.5, PercentAdd 15 and any other kind, an unset one
    // included, 5.
    switch (type) {
        case StatModType::Flat: return amount + v;
        case StatModType::PercentAdd: return amount * v + v;
        default: return static_cast<double>(static_cast<float>(amount) * v);
    }
}

void StatModifer::describe(engine::FieldList<StatModifer>& f) {
    f.field("value", &StatModifer::value);
    f.field("statModType", &StatModifer::statModType);
    f.field("order", &StatModifer::order);
    f.field("Factor", &StatModifer::Factor);
    f.field("Level", &StatModifer::Level);
}
