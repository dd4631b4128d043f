/*
 * Works out a week of the boss duel: the rivals' scores, the player's rank and the reward for it.
 * StartWeek() rolls each bot's random numbers once, and CalculatorScore() later derives scores
 * from them and a step count, so scores can be recomputed without new rolls. OwnRank() sets the
 * player's damage against those scores, and the rank picks a reward row that becomes item lines.
 * Nothing is kept here between calls; the record passed in carries the week, so a finished week
 * must be rewarded before the next one is started.
 */
#include "battle/BossDuelRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/GameConfig.h"
#include "data/GameDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/ArrayExtension.h"
#include "framework/TimeSpanExtensions.h"

namespace Trovek {

namespace {

// The limits, in pairs, between which a bot's start, step and maximum are rolled.
struct Band {
    int startFrom, startTo, stepFrom, stepTo, maxFrom, maxTo;
};

// Bot positions 0, 1, 2, 3..9 and 10..49.
const Band& bandOf(int position) {
    static const Band bands[] = {{0, 500, 27000, 30000, 27000, 30000},
                                 {0, 500, 25000, 26000, 25000, 26000},
                                 {0, 500, 20000, 21000, 20000, 21000},
                                 {0, 500, 10000, 20000, 12000, 20000},
                                 {0, 5000, 1, 1000, 6000, 12000}};
    return bands[position < 3 ? position : position < 10 ? 3 : 4];
}

}  // namespace

engine::TimeSpan BossDuelRules::TimeLeftToNextWeek(engine::DateTime now) {
    const int day = static_cast<int>(now.dayOfWeek());
    // Days until the next day numbered 1: day 3 gives 5 and day 0 gives 1. Day 1 itself gives 0,
    // which is raised to 7, so the countdown restarts at a full week instead of showing none left.
    int k = (8 - day) % 7;
    if (k == 0) k = 7;
    return now.date().addDays(k) - now;
}

std::string BossDuelRules::TimeLeftText(engine::TimeSpan left) {
    return left.days() >= 1 ? TimeSpanExtensions::ToStringDHM(left) : TimeSpanExtensions::ToStringHMS(left);
}

// A chapter outside the table, negative ones included, takes the last entry: chapter 7 of 5
// entries gives 4. An empty table gives -1, which must not be used as an index.
int BossDuelRules::ScoreScaleIndex(int chapter, std::size_t length) {
    if (length == 0) return -1;
    if (chapter >= 0 && static_cast<std::size_t>(chapter) < length) return chapter;
    return static_cast<int>(length) - 1;
}

// Shuffles a copy, so the configured names keep their order and no entry is used twice. When names
// run out, the bot at position i is called "Bot" and i + 1.
std::vector<BotScore> BossDuelRules::MakeBots(const std::vector<std::string>& names) {
    std::vector<std::string> shuffled = names;
    ArrayExtension::Shuffle(shuffled);
    std::vector<BotScore> bots(BotCount);
    for (int i = 0; i < BotCount; ++i) {
        BotScore& bot = bots[static_cast<std::size_t>(i)];
        const Band& band = bandOf(i);
        bot.randomStart = static_cast<float>(engine::Random::range(band.startFrom, band.startTo));
        bot.randomStep = static_cast<float>(engine::Random::range(band.stepFrom, band.stepTo));
        bot.randomMax = static_cast<float>(engine::Random::range(band.maxFrom, band.maxTo));
        bot.name = static_cast<std::size_t>(i) < shuffled.size() ? shuffled[static_cast<std::size_t>(i)]
                                                                 : "Bot" + std::to_string(i + 1);
        bot.avatarIndex = engine::Random::range(0, 4);
        bot.Index = i;
    }
    return bots;
}

// Casting a float outside the int range is undefined, so the ends are handled first. The bound is
// 2147483648 because a float cannot hold 2147483647 exactly.
int BossDuelRules::TruncateToInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int BossDuelRules::ClampToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int BossDuelRules::AddDamage(int score, double damage) {
    // Written as a negated test so that NaN also lands here and adds nothing; a negative score is
    // raised to 0.
    if (!(damage > 0)) return std::max(score, 0);
    const double total = static_cast<double>(std::max(score, 0)) + std::trunc(damage);
    // The sum is made in double and capped before the cast, so it cannot wrap. A score of 100 with
    // damage 12.9 gives 112.
    if (total >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(total);
}

// A start plus countTrigger steps, held at a maximum. For position 0 with c 1000, d 5, s 200 and t
// and m 28000, the start is 12200, the step 3400 and the maximum 46000. Three triggers give 22400;
// ten would give 46200 and are held at 46000.
int BossDuelRules::BotScoreAt(int position, const BotScore& bot, float c, float d, int countTrigger) {
    const float s = bot.randomStart, t = bot.randomStep, m = bot.randomMax;
    float start = 0, step = 0, maximum = 0;
    // Groups positions exactly as bandOf() does; change both together, or the rolled numbers no
    // longer suit the formula.
    switch (position < 3 ? position : position < 10 ? 3 : 4) {
        case 0:
            start = 2 * c + 10000 + s;
            step = (d * c + c + t) / 10;
            maximum = d * c + 3 * c + 10000 + m;
            break;
        case 1:
            start = 2 * c + 5000 + s;
            step = (d * c + c + t) / 10;
            maximum = d * c + 3 * c + 5000 + m;
            break;
        case 2:
            start = 2 * c + 8000 + s;
            step = (d * c + c + t) / 10;
            maximum = d * c + 3 * c + 8000 + m;
            break;
        case 3:
            start = c + s;
            step = (c + t) / 5;
            maximum = 2 * c + m;
            break;
        default:
            start = c / 5 + s;
            step = c / 10 + t;
            maximum = c + m;
            break;
    }
    // 64 bits: a long week of growth steps must not wrap.
    const std::int64_t score =
        std::int64_t{TruncateToInt(start)} + std::int64_t{countTrigger} * std::int64_t{TruncateToInt(step)};
    if (score < 0) return 0;
    return ClampToInt(std::min<std::int64_t>(score, TruncateToInt(maximum)));
}

// The place in the list, not the bot's Index, picks the formula, so the list must still be in the
// order MakeBots() made. Sorting it first would give bots the wrong formulas.
void BossDuelRules::CalculatorScore(std::vector<BotScore>& bots, engine::Vector2 scale, int countTrigger) {
    for (std::size_t i = 0; i < bots.size(); ++i)
        bots[i].currentScore = BotScoreAt(static_cast<int>(i), bots[i], scale.x, scale.y, countTrigger);
    for (std::size_t i = 0; i < bots.size() && i < 3; ++i) bots[i].Index = static_cast<int>(i);
}

// The zero-based rank is the number of bots scoring at least the damage, so a tie goes to the bot.
// Against 900, 500, 500 and 100, damage 500 ranks 3 and damage 50 gets NoRank. Only a copy of the
// scores is sorted, which leaves the bots in place.
int BossDuelRules::OwnRank(const std::vector<BotScore>& bots, int damage) {
    std::vector<int> scores;
    scores.reserve(bots.size());
    for (const BotScore& bot : bots) scores.push_back(bot.currentScore);
    std::stable_sort(scores.begin(), scores.end(), std::greater<>());
    for (std::size_t i = 0; i < scores.size(); ++i)
        if (scores[i] < damage) return static_cast<int>(i);
    return NoRank;
}

// A rank outside the table gets the last row; only an empty table gives null. The pointer leads
// into the configuration's own list and lasts no longer than that list is left unchanged.
const BossModeConfig::RewardTop* BossDuelRules::RewardOfRank(const BossModeConfig& config, int rank) {
    if (config.rewardTops.empty()) return nullptr;
    if (rank < 0 || static_cast<std::size_t>(rank) >= config.rewardTops.size()) return &config.rewardTops.back();
    return &config.rewardTops[static_cast<std::size_t>(rank)];
}

// The gem line comes first, then the row's own currency. An amount of zero makes no line, and a
// missing currency drops only its own line, so the result may be empty.
std::vector<ItemWithQuantity> BossDuelRules::RewardLines(const BossModeConfig::RewardTop& row) {
    std::vector<ItemWithQuantity> lines;
    const GameDatabase* database = GameDatabase::Instance().get();
    const auto add = [&](const char* id, int quantity) {
        auto* item = database ? database->GetItem<RPG::Scripts::Inventory::BaseItem>(id, "Currency") : nullptr;
        if (!item) {
            engine::Log::error(std::string("BossDuel: the content has no currency \"") + id +
                               "\"; its reward is left out");
            return;
        }
        if (quantity > 0) lines.emplace_back(item, quantity);
    };
    add("Gem", row.gem);
    add(BossModeConfig::RewardTop::ItemID(row.rewardType), row.quantity);
    return lines;
}

// An index out of range and an empty entry both log an error and give null, which callers must
// test for.
const BossModeConfig* BossDuelRules::Variant(int variant) {
    const GameConfig* config = GameConfig::Instance().get();
    if (!config || variant < 0 || static_cast<std::size_t>(variant) >= config->bossModeConfigs.size() ||
        !config->bossModeConfigs[static_cast<std::size_t>(variant)]) {
        engine::Log::error("BossDuel: boss-duel variant " + std::to_string(variant) + " is not configured");
        return nullptr;
    }
    return config->bossModeConfigs[static_cast<std::size_t>(variant)].get();
}

bool BossDuelRules::IsNewDay(const BossInfoSave& record, engine::DateTime now) {
    // Tests for a difference, not for a later day, because the day of the year falls back to 1 at
    // New Year.
    return record.lastDayBoss != now.dayOfYear();
}

bool BossDuelRules::IsNewWeek(const BossInfoSave& record, int weekOfYear) { return record.lastWeekBoss != weekOfYear; }

// Ask this before StartWeek(), which stores the new week and clears the damage, after which the
// answer is false.
bool BossDuelRules::HasWeekToReward(const BossInfoSave& record, int weekOfYear) {
    return IsNewWeek(record, weekOfYear) && record.damageBoss > 0;
}

bool BossDuelRules::BotsMissing(const BossInfoSave& record) {
    // Only the first bot is looked at; an unnamed one marks the whole list as not yet made.
    return record.botScores.empty() || record.botScores.front().name.empty();
}

// Overwrites last week's damage and rivals, so the player's rank for that week can no longer be
// worked out afterwards.
void BossDuelRules::StartWeek(BossInfoSave& record, int weekOfYear, const BossModeConfig& config) {
    record.lastWeekBoss = weekOfYear;
    record.damageBoss = 0;
    record.botScores = MakeBots(config.botName);
}

}  // namespace Trovek
