/*
 * Lets the saved record decide whether a tap raises the hub's showDaily event or shows the lock's
 * toast.
 */
#include "home/DailyRewardButton.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/GlobalVariables.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/state/SharedEvent.h"

void DailyRewardButton::Open() {
    auto hub = GlobalVariables::Instance();
    const GameData* record = hub ? hub->Record() : nullptr;
    const GAME_FEATURE feature = GAME_FEATURE::DAILY_LOGIN;
    // A feature still listed in WaittingIntroFeature counts as locked even when unlocked, and so
    // does a missing record.
    const bool waiting = record && std::find(record->WaittingIntroFeature.begin(), record->WaittingIntroFeature.end(),
                                             feature) != record->WaittingIntroFeature.end();
    if (!record || !record->IsFeatureUnlocked(feature) || waiting) {
        if (LockFeature* lock = lockFeature.get()) lock->ShowToast();
        return;
    }
    // The hub cannot be null here, because the record was read through it.
    if (engine::SharedEvent<>* open = hub->showDaily.get()) open->raise();
    else engine::Log::error("DailyRewardButton: the hub has no showDaily event");
}

void DailyRewardButton::describe(engine::FieldList<DailyRewardButton>& f) {
    f.field("lockFeature", &DailyRewardButton::lockFeature);
}

ENGINE_KIND(DailyRewardButton);
