/*
 * Closes a finished boss-duel week and opens the next, or repairs a missing bot list. StartIfNew
 * works on the record inside the variable, so Load should have put the saved one there first. It
 * settles the reward before changing anything, writes everything in one commit and announces the
 * change last.
 */
#include "home/BossDuelWeek.h"

#include "battle/BossDuelRules.h"
#include "data/TrovekUtility.h"
#include "engine/core/EventBus.h"
#include "engine/core/Log.h"
#include "engine/state/SharedVariable.h"
#include "heroes/PurchaseSave.h"
#include "home/GlobalRewardEvent.h"

using Trovek::BossDuelRules;
using Trovek::BossInfoSave;

bool BossDuelWeek::StartIfNew(Trovek::BossInfoSaveVariable& variable, int variant,
                              engine::SharedVariable<int>* rankSelf) {
    const Trovek::BossModeConfig* config = BossDuelRules::Variant(variant);
    if (!config) return false;
    // A reference, so the edits below change the variable's own record without announcing it.
    BossInfoSave& record = variable.value();
    const int week = TrovekUtility::CurrentWeekOfYear();
    const bool newWeek = BossDuelRules::IsNewWeek(record, week);
    if (!newWeek && !BossDuelRules::BotsMissing(record)) return false;

    std::vector<ItemWithQuantity> lines;
    if (newWeek && BossDuelRules::HasWeekToReward(record, week)) {
        // The rank needs the old bots and score, so it is worked out before StartWeek replaces
        // them.
        const int rank = BossDuelRules::OwnRank(record.botScores, record.damageBoss);
        if (rankSelf) rankSelf->value(rank);
        // A rank without a reward row leaves the lines empty, and the week starts with no popup.
        if (const auto* row = BossDuelRules::RewardOfRank(*config, rank)) lines = BossDuelRules::RewardLines(*row);
        if (!lines.empty() && engine::EventBus::SubscriberCount<GlobalRewardEvent>() == 0) {
            engine::Log::error("BossDuel: no reward popup; the finished week of variant " + std::to_string(variant) +
                               " keeps its reward for later");
            // Nothing has been written to the record yet, so the next call finds the same week
            // still due.
            return false;
        }
    }
    PurchaseSave::Commit([&] {
        // Raised inside the commit so that whatever the popup saves joins the same batch.
        if (!lines.empty()) engine::EventBus::Raise(GlobalRewardEvent{RewardTitle, {}, lines, std::string(Placement)});
        if (newWeek) {
            BossDuelRules::StartWeek(record, week, *config);
        } else {
            // A damaged bot list inside the week: new bots, the player's score kept.
            record.botScores = BossDuelRules::MakeBots(config->botName);
        }
        PurchaseSave::Set(BossInfoSave::SaveKey(variant), record);
        // Reset in both cases, also when only the bots were rebuilt.
        PurchaseSave::Set(BossInfoSave::CountTriggerKey, 0);
    });
    // Announced after the commit, so listeners that read the store find the new week.
    variable.RaiseChanged();
    return true;
}

void BossDuelWeek::Load(Trovek::BossInfoSaveVariable& variable, int variant) {
    variable.value(BossInfoSave::Load(variant));
}
