/*
 * Resolves an operand to a number, from its constant or from a stat read on a container.
 */
#include "data/stats/RPGValueBase.h"

#include "data/stats/IStatContainer.h"

double RPGValueBase::GetValue(IStatContainer* container) {
    if (mode == RPGValueMode::Constant) return constantValue;
    if (container) statContainer.reset(container);
    else container = statContainer.get();
    if (!container) return constantValue;
    const StatItem* item = statSelect.statItem.get();
    return item ? container->GetStatValue(item->ID) : 0.0;
}

// Replaces the remembered container even when root is null, whereas GetValue keeps the old one on
// null.
void RPGValueBase::Init(IStatContainer* root) { statContainer.reset(root); }

void RPGValueBase::describe(engine::FieldList<RPGValueBase>& f) {
    f.field("constantValue", &RPGValueBase::constantValue);
    f.field("statSelect", &RPGValueBase::statSelect);
    f.field("mode", &RPGValueBase::mode);
}
