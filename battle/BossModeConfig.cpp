/*
 * Describes a variant's settings to the engine field by field, and maps reward types to item IDs.
 * The boss weights and the reward rows have lists of their own, which the fields bossConfig and
 * rewardTops of the whole configuration build on.
 */
#include "battle/BossModeConfig.h"

#include "battle/RatePerChapter.h"

namespace Trovek {

// Both members are inherited from the ProbabilityElement base but listed for this type.
void ProbabilityBossElement::describe(engine::FieldList<ProbabilityBossElement>& f) {
    f.field("value", &ProbabilityBossElement::value);
    f.field("weight", &ProbabilityBossElement::weight);
}

void ProbabilityBoss::describe(engine::FieldList<ProbabilityBoss>& f) { f.field("elements", &ProbabilityBoss::elements); }

const char* BossModeConfig::RewardTop::ItemID(RewardType type) {
    switch (type) {
        case RewardType::KeyGold: return "Key3";
        case RewardType::KeySilver: return "Key2";
        case RewardType::Coin: return "Coin";
    }
    // Reached only by a number outside the enum: 3 cast to RewardType matches no case and gives an
    // empty ID.
    return "";
}

void BossModeConfig::RewardTop::describe(engine::FieldList<RewardTop>& f) {
    f.field("gem", &RewardTop::gem);
    f.field("rewardType", &RewardTop::rewardType);
    f.field("quantity", &RewardTop::quantity);
}

void BossModeConfig::describe(engine::FieldList<BossModeConfig>& f) {
    f.field("ticket", &BossModeConfig::ticket);
    f.field("rateDropWeapon", &BossModeConfig::rateDropWeapon);
    f.field("bossMap", &BossModeConfig::bossMap);
    f.field("bossConfig", &BossModeConfig::bossConfig);
    f.field("configScore", &BossModeConfig::configScore);
    f.field("botName", &BossModeConfig::botName);
    f.field("rewards", &BossModeConfig::rewards);
    f.field("rewardTops", &BossModeConfig::rewardTops);
    f.field("filePath", &BossModeConfig::filePath);
}

}  // namespace Trovek
