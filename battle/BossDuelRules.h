#pragma once
// The rules of the weekly boss duel that need no screen: the week's countdown, the bots of a
// new week and their scores, the player's rank among them, the rank's reward and the daily
// and weekly resets of a variant's record. The duel's screens (home/) call these; tests read
// them directly.
//
// Scores are the records' ints: sums and products are made in 64 bits from float parts that
// are clamped before they are truncated, and the result is clamped to the int range (a bot
// also to its maximum), so no week of growth overflows.

#include <cstdint>
#include <string>
#include <vector>

#include "battle/BossInfoSave.h"
#include "battle/BossModeConfig.h"
#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"
#include "engine/math/Vector2.h"

namespace Trovek {

class BossDuelRules {
public:
    static constexpr int BotCount = 50;
    static constexpr int DailyTickets = 2;
    static constexpr int DailyVideos = 2;
    // The rank of a player no bot scores below.
    static constexpr int NoRank = 999;

    // To 00:00 of the next Monday; a Monday at 00:00 has 7 days left.
    static engine::TimeSpan TimeLeftToNextWeek(engine::DateTime now);
    // Days, hours and minutes from one whole day on, else hours, minutes and seconds.
    static std::string TimeLeftText(engine::TimeSpan left);

    // The configScore entry of a chapter (counted from 1): the chapter itself while it is
    // below the table's length, else the last entry; -1 for an empty table.
    static int ScoreScaleIndex(int chapter, std::size_t length);

    // The 50 bots of a new week: a shuffled copy of the names (a bot past the names is
    // named "Bot" and its position + 1), random parts drawn per position band.
    static std::vector<BotScore> MakeBots(const std::vector<std::string>& names);
    // Every bot's currentScore for the scale (x, y) after countTrigger growth steps; the
    // first three get Index 0, 1, 2.
    static void CalculatorScore(std::vector<BotScore>& bots, engine::Vector2 scale, int countTrigger);
    static int BotScoreAt(int position, const BotScore& bot, float c, float d, int countTrigger);

    // The position of the first bot, by score from high to low, whose score is below the
    // damage (equal scores stay ahead); NoRank when there is none.
    static int OwnRank(const std::vector<BotScore>& bots, int damage);

    // The rank's row of rewardTops, the last row past the table; null for an empty table.
    static const BossModeConfig::RewardTop* RewardOfRank(const BossModeConfig& config, int rank);
    // Gems, then the row's item; a line whose item the content lacks is left out (logged).
    static std::vector<ItemWithQuantity> RewardLines(const BossModeConfig::RewardTop& row);

    // The variant's configuration; null (logged once per call) when it is not configured.
    static const BossModeConfig* Variant(int variant);

    static int ClampToInt(std::int64_t value);
    // A duel's damage (truncated) added to a score, clamped to 0 .. the int range.
    static int AddDamage(int score, double damage);
    // Truncated toward zero; NaN gives 0 and values past the int range its ends.
    static int TruncateToInt(float value);

    // A new day of the year (the year is not compared) since the record's last reset.
    static bool IsNewDay(const BossInfoSave& record, engine::DateTime now);
    // A new week of the year since the record's duel week.
    static bool IsNewWeek(const BossInfoSave& record, int weekOfYear);
    // A finished week with a score: what the weekly reward is for.
    static bool HasWeekToReward(const BossInfoSave& record, int weekOfYear);
    // The saved bots are missing or damaged.
    static bool BotsMissing(const BossInfoSave& record);
    // The new week of the record: week number, no score, new bots.
    static void StartWeek(BossInfoSave& record, int weekOfYear, const BossModeConfig& config);
};

}  // namespace Trovek
