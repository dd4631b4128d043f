#pragma once
// The saved weekly progress of one boss-duel variant, under "BossDuelSave" followed by the
// variant number ("BossDuelSave0" for variant 0). A missing record, or one that no longer
// reads, comes back as a new record with the defaults below (the duel then rebuilds its bots).
// "CountTrigger" (one for every variant) counts the growth steps of the bots' scores this week.

#include <string>
#include <vector>

#include "battle/BotScore.h"
#include "engine/data/Fields.h"

namespace Trovek {

class BossInfoSave {
public:
    static constexpr const char* SaveKeyPrefix = "BossDuelSave";
    static constexpr const char* CountTriggerKey = "CountTrigger";

    // Week of the year of the current duel week, and day of the year of the last daily reset.
    int lastWeekBoss = 0;
    int lastDayBoss = 0;
    // The player's boss damage this week: the score.
    int damageBoss = 0;
    // Rewarded-video entries left today.
    int countADSRemain = 2;
    // The boss enemy of the day.
    std::string bossSelect = "BossSlime1";
    // The week's bots.
    std::vector<BotScore> botScores;

    static std::string SaveKey(int variant);
    static BossInfoSave Load(int variant);
    static void Save(int variant, const BossInfoSave& record);
    static int CountTrigger();
    static void CountTrigger(int value);

    static void describe(engine::FieldList<BossInfoSave>& f);
};

}  // namespace Trovek
