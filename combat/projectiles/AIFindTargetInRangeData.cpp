/*
 * Supplies the default target-finder settings, binds their stat values and names their fields for
 * the engine's field list. Init() works on the record itself, so whoever shares it sees the bound
 * values too.
 */
#include "combat/projectiles/AIFindTargetInRangeData.h"

#include "engine/data/Fields.h"

// Each call makes a separate record. Fields not assigned here keep their initial values, so
// checkRange, updateContinuous and tryFindBestTarget stay false.
std::shared_ptr<AIFindTargetInRangeData> AIFindTargetInRangeData::Default() {
    auto data = std::make_shared<AIFindTargetInRangeData>();
    data->rangeRadius = RPGValue(5);
    data->targetMode = TargetMode::Nearest;
    data->autoFindTarget = true;
    data->frequency = 0.1f;
    data->limitTargetFind = RPGValue(1);
    return data;
}

void AIFindTargetInRangeData::Init(IStatContainer* statHolder) {
    // RPGValue's Init hands back a value, which has to be stored for the binding to last.
    rangeRadius = rangeRadius.Init(statHolder);
    limitTargetFind = limitTargetFind.Init(statHolder);
}

void AIFindTargetInRangeData::describe(engine::FieldList<AIFindTargetInRangeData>& f) {
    f.field("offsetPosition", &AIFindTargetInRangeData::offsetPosition);
    f.field("checkRange", &AIFindTargetInRangeData::checkRange);
    f.field("rangeRadius", &AIFindTargetInRangeData::rangeRadius);
    f.field("targetMode", &AIFindTargetInRangeData::targetMode);
    f.field("autoFindTarget", &AIFindTargetInRangeData::autoFindTarget);
    f.field("updateContinuous", &AIFindTargetInRangeData::updateContinuous);
    f.field("tryFindBestTarget", &AIFindTargetInRangeData::tryFindBestTarget);
    f.field("frequency", &AIFindTargetInRangeData::frequency);
    f.field("limitTargetFind", &AIFindTargetInRangeData::limitTargetFind);
}
