#pragma once
// The start of a boss-duel week for one variant, shared by the home button and the duel
// panel so that a finished week with a score is rewarded exactly once, whichever comes
// first (also after a restart over the week's end):
//
//   when the record's week is not the current one (or its bots are missing): a score of the
//   finished week raises the reward popup ("Boss Duel Reward", placement "BossDuelEnd") with
//   the rank's row (the own-rank rule on the saved bots and score); then the new week starts
//   (week number, score 0, new bots, "CountTrigger" 0). The popup's pending lines, the record
//   and the counter are written in one batch of the store, so a kill leaves all or none.
//
// Bots missing inside the current week are rebuilt without touching the score. A week with
// a score is not started while no reward popup listens (logged): its reward stays to give.

#include "battle/BossInfoSaveVariable.h"

namespace engine {
template <class T>
class SharedVariable;
}

class BossDuelWeek {
public:
    static constexpr const char* RewardTitle = "Boss Duel Reward";
    static constexpr const char* Placement = "BossDuelEnd";

    // True when a week was started (its reward, if any, raised).
    static bool StartIfNew(Trovek::BossInfoSaveVariable& record, int variant, engine::SharedVariable<int>* rankSelf);
    // The record of the variant as saved, into the variable (announced).
    static void Load(Trovek::BossInfoSaveVariable& record, int variant);
};
