/*
 * Binds the list of reward rules to the "rewards" field.
 */
#include "home/DailyRewardConfig.h"

void DailyRewardConfig::describe(engine::FieldList<DailyRewardConfig>& f) {
    f.field("rewards", &DailyRewardConfig::rewards);
}
