/*
 * Checks the loaded battle tables before play and gathers the problems as data errors that name a
 * file and a path inside it. CheckLoaded() goes through levels, offer rates, the mine and the boss
 * duels, then appends the board's own check; levels of chapters and of the mine share
 * CheckLevel(). The helpers add to a common list through Report and carry on after a problem, so
 * one pass shows many of them. Check() logs the list and throws its first entry.
 */
#include "battle/BattleContentCheck.h"

#include <set>

#include "battle/BoardContentCheck.h"
#include "battle/BossModeConfig.h"
#include "battle/DungeonMineConfig.h"
#include "battle/LevelData.h"
#include "battle/RollWeapon.h"
#include "combat/fighter/CharacterItem.h"
#include "data/GameConfig.h"
#include "data/GameDatabase.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"

namespace Trovek {

namespace {

constexpr int MinimumBotNames = 50;

// Binds the file name to an error list, so the helpers pass only a path and a message. It keeps a
// reference to the list, which must outlive it; the list may grow by other means in between, as
// append() does in CheckLoaded().
class Report {
public:
    Report(std::vector<engine::DataError>& out, std::string file) : out_(out), file_(std::move(file)) {}
    void add(const std::string& path, const std::string& message) { out_.emplace_back(file_, path, message); }

private:
    std::vector<engine::DataError>& out_;
    std::string file_;
};

// Builds one more step of a path: an empty path, "zones" and 2 give "/zones/2", and calling it
// again on that result goes a level deeper.
std::string at(const std::string& path, const char* field, size_t index) {
    return path + "/" + field + "/" + std::to_string(index);
}

// Without a loaded database the set is empty, and every enemy ID checked against it is then
// reported as unknown.
std::set<std::string, std::less<>> fighterKinds() {
    std::set<std::string, std::less<>> ids;
    if (GameDatabase* database = GameDatabase::Instance().get())
        for (CharacterItem* kind : database->GetItems<CharacterItem>())
            if (kind) ids.insert(kind->ID);
    return ids;
}

// The maximum needs no sign test of its own: once the minimum is at least 0, a negative maximum is
// below it and fails the second test. Equal ends, such as 0 and 0, pass as a fixed wait.
void checkRange(Report& report, const std::string& path, const char* field, const engine::Vector2& range) {
    if (range.x < 0 || range.y < range.x)
        report.add(path + "/" + field, "a wait range needs 0 <= min <= max");
}

void checkLoop(Report& report, const SpawnLoopInfo& loop, const std::string& path,
               const std::set<std::string, std::less<>>& kinds) {
    if (loop.spawnCount < 0 || loop.cycleCount < 0 || loop.countLoop < 0)
        report.add(path, "spawnCount, cycleCount and countLoop cannot be negative");
    if (loop.startDelay < 0) report.add(path + "/startDelay", "a wait cannot be negative");
    checkRange(report, path, "intervalTime", loop.intervalTime);
    checkRange(report, path, "delayLoop", loop.delayLoop);
    // A loop that spawns nobody may leave its enemy table empty, so the table is looked at only
    // from here on. The counts and waits above are checked either way.
    if (loop.TotalEnemy() <= 0) return;
    const auto& elements = loop.randomEnemy.elements;
    if (elements.empty()) {
        report.add(path + "/randomEnemy", "the loop spawns enemies but its enemy table is empty");
        return;
    }
    // Summed in a wider type so that large weights do not overflow. Negative weights are reported
    // but left out of the sum: 3 and -2 give one error and a total of 3, while 0 and 0 give no
    // error of their own but fail the total below.
    long long total = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        const std::string element = at(path + "/randomEnemy", "elements", i);
        if (elements[i].weight < 0) report.add(element + "/weight", "a weight cannot be negative");
        else total += elements[i].weight;
        if (!kinds.count(elements[i].value.characterID))
            report.add(element + "/value/characterID", "no fighter kind \"" + elements[i].value.characterID + "\"");
    }
    if (total <= 0) report.add(path + "/randomEnemy", "the enemy table's weights add up to 0");
}

// An offer roll needs some value of 0 to 5 (a piece type) with a positive weight.
void checkRate(Report& report, const RatePerWave& rate, const std::string& path) {
    // One usable entry is enough, so the first one ends the check. An entry with a positive weight
    // but a value outside 0 to 5 does not count.
    for (const auto& e : rate.rateWeapon.elements)
        if (e.weight > 0 && e.value >= 0 && e.value <= 5) return;
    report.add(path + "/rateWeapon", "no offer type (0 to 5) has a positive weight");
}

// A table that is too short gets one error for its length, not one for each absent row. Rows
// beyond the needed number are still checked, since the loop covers the whole table.
void checkRates(Report& report, const std::vector<RatePerChapter>& table, const char* field, size_t needed,
                const char* what) {
    if (table.size() < needed)
        report.add(std::string("/") + field, "rates for " + std::to_string(table.size()) + " of " +
                                                 std::to_string(needed) + " " + what);
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].RatePerWave.empty()) report.add(at("", field, i) + "/RatePerWave", "no rate entry");
        for (size_t w = 0; w < table[i].RatePerWave.size(); ++w)
            checkRate(report, table[i].RatePerWave[w], at(at("", field, i), "RatePerWave", w));
    }
}

// The wheel pays between waves: every slice needs a prize, and some slice a chance.
void checkWheel(Report& report, const DungeonMineConfig& mine) {
    if (mine.fortuneRewards.empty()) {
        report.add("/fortuneRewards", "no wheel slices");
        return;
    }
    // Follows the rule of the enemy weights: a negative rate is reported and kept out of the sum,
    // so it cannot cancel another slice's chance.
    long long total = 0;
    for (size_t i = 0; i < mine.fortuneRewards.size(); ++i) {
        const DungeonCoinFortuneReward& slice = mine.fortuneRewards[i];
        const std::string path = at("", "fortuneRewards", i);
        if (!slice.reward.item) report.add(path + "/reward/item", "no prize item");
        if (slice.reward.quantity < 0) report.add(path + "/reward/quantity", "a prize cannot be negative");
        if (slice.rate < 0) report.add(path + "/rate", "a chance cannot be negative");
        else total += slice.rate;
    }
    if (total <= 0) report.add("/fortuneRewards", "no slice has a chance above 0");
}

std::string fileOf(const engine::Asset& asset) { return engine::AssetDatabase::current().fileOf(asset); }

// What a duel week reads by index or by id: every bot name, the ticket, the map and the
// reward rows' items.
void checkDuelRows(Report& report, const BossModeConfig& boss, const std::string& path) {
    if (!boss.ticket) report.add(path + "/ticket", "no ticket item");
    if (boss.bossMap.key().empty()) report.add(path + "/bossMap", "no map");
    // Finding no character other than a space or tab covers both an empty name and a blank one.
    for (size_t i = 0; i < boss.botName.size(); ++i)
        if (boss.botName[i].find_first_not_of(" \t") == std::string::npos)
            report.add(at(path, "botName", i), "an empty bot name");
    const GameDatabase* database = GameDatabase::Instance().get();
    // Answers false when no database is loaded, so the gem and each reward row are then reported
    // instead of a null pointer being followed.
    const auto known = [&](const char* id) {
        return database && database->GetItem<RPG::Scripts::Inventory::BaseItem>(id, "Currency") != nullptr;
    };
    // Tested once for each variant, outside the row loop, because the gem's ID does not depend on
    // the row.
    if (!known("Gem")) report.add(path + "/rewardTops", "the rank rewards' gems need the currency \"Gem\"");
    for (size_t i = 0; i < boss.rewardTops.size(); ++i) {
        const BossModeConfig::RewardTop& row = boss.rewardTops[i];
        const std::string where = at(path, "rewardTops", i);
        if (row.gem < 0 || row.quantity < 0) report.add(where, "a rank reward cannot be negative");
        const char* item = BossModeConfig::RewardTop::ItemID(row.rewardType);
        if (!known(item)) report.add(where + "/rewardType", std::string("no currency \"") + item + "\" for this reward");
    }
}

}  // namespace

// Works on a list of its own, so a single level can be checked without the loaded tables of
// levels. The path is the level's place in its file and starts each error's path. A minimum below
// 1 is raised to 1, so a level without waves is always an error.
std::vector<engine::DataError> BattleContentCheck::CheckLevel(const LevelElementData& level, const std::string& file,
                                                             const std::string& path, int minimumWaves) {
    std::vector<engine::DataError> out;
    Report report(out, file);
    const size_t needed = static_cast<size_t>(std::max(1, minimumWaves));
    if (level.waves.size() < needed)
        report.add(path + "/waves", std::to_string(level.waves.size()) + " waves; it needs at least " +
                                        std::to_string(needed));
    const auto kinds = fighterKinds();
    for (size_t w = 0; w < level.waves.size(); ++w) {
        const WaveInfo& wave = level.waves[w];
        const std::string wavePath = at(path, "waves", w);
        for (size_t l = 0; l < wave.spawnLoopInfos.size(); ++l)
            checkLoop(report, wave.spawnLoopInfos[l], at(wavePath, "spawnLoopInfos", l), kinds);
        // The total is taken over the wave, so a loop without enemies is accepted as long as the
        // wave still has some.
        if (wave.TotalEnemy() <= 0) report.add(wavePath, "a wave without enemies can never end");
    }
    return out;
}

// A table that is not loaded is skipped without an error; the checks apply to what is there.
std::vector<engine::DataError> BattleContentCheck::CheckLoaded() {
    std::vector<engine::DataError> out;
    const auto append = [&out](std::vector<engine::DataError> more) {
        out.insert(out.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    };

    // Filled from the levels and used for the rates below, so the levels must come first. It stays
    // 0 without level data, and then a rate table of any length is long enough.
    size_t chapters = 0;
    if (const LevelData* levels = LevelData::Instance().get()) {
        const std::string file = fileOf(*levels);
        Report report(out, file);
        chapters = levels->zones.size();
        if (levels->zones.empty()) report.add("/zones", "no chapters");
        for (size_t z = 0; z < levels->zones.size(); ++z) {
            const LevelElementData& zone = levels->zones[z];
            append(CheckLevel(zone, file, at("", "zones", z), 1));
            // Each chest step needs an item list of its own in the shared table: 4 steps with 3
            // lists is an error, while spare lists are not.
            if (zone.rewards.size() > levels->rewards.size())
                report.add(at("", "zones", z) + "/rewards", std::to_string(zone.rewards.size()) + " chest steps but only " +
                                                                std::to_string(levels->rewards.size()) + " item lists");
        }
    }
    if (const RollWeapon* rates = RollWeapon::Instance().get()) {
        Report report(out, fileOf(*rates));
        checkRates(report, rates->DropWeaponRate, "DropWeaponRate", chapters, "chapters");
    }
    if (const DungeonMineConfig* mine = DungeonMineConfig::Instance().get()) {
        const std::string file = fileOf(*mine);
        Report report(out, file);
        if (mine->levels.empty()) report.add("/levels", "no mine levels");
        checkWheel(report, *mine);
        // Mine levels must have enough waves to reach the mine's victory, where a chapter passes
        // with a single wave.
        for (size_t l = 0; l < mine->levels.size(); ++l)
            append(CheckLevel(mine->levels[l], file, at("", "levels", l), DungeonMineConfig::WavesToVictory));
        checkRates(report, mine->DropWeaponRateModeMine, "DropWeaponRateModeMine", mine->levels.size(), "mine levels");
    }
    if (const GameConfig* config = GameConfig::Instance().get()) {
        Report report(out, fileOf(*config));
        for (size_t v = 0; v < config->bossModeConfigs.size(); ++v) {
            const std::string path = at("", "bossModeConfigs", v);
            const BossModeConfig* boss = config->bossModeConfigs[v].get();
            if (!boss) {
                report.add(path, "no boss-duel variant");
                // The remaining checks read through the pointer, so an empty slot ends here and
                // the next variant is still checked.
                continue;
            }
            if (boss->bossConfig.elements.empty()) report.add(path + "/bossConfig", "no bosses");
            for (size_t i = 0; i < boss->bossConfig.elements.size(); ++i)
                if (!boss->bossConfig.elements[i].value)
                    report.add(at(path + "/bossConfig", "elements", i) + "/value", "no boss enemy");
            if (boss->configScore.empty()) report.add(path + "/configScore", "no score scale");
            if (boss->botName.size() < MinimumBotNames)
                report.add(path + "/botName", std::to_string(boss->botName.size()) + " bot names; a week needs " +
                                                  std::to_string(MinimumBotNames));
            if (boss->rewardTops.empty()) report.add(path + "/rewardTops", "no rank rewards");
            checkDuelRows(report, *boss, path);
            checkRate(report, boss->rateDropWeapon, path + "/rateDropWeapon");
        }
    }
    append(BoardContentCheck::CheckLoaded());
    return out;
}

// Every problem is logged before the throw, because the exception carries only the first. That is
// the earliest in the order of CheckLoaded(), so a level error comes ahead of a duel or board
// error. With no problems it returns normally.
void BattleContentCheck::Check() {
    std::vector<engine::DataError> problems = CheckLoaded();
    for (const engine::DataError& problem : problems) engine::Log::error(problem.what());
    if (!problems.empty()) throw problems.front();
}

}  // namespace Trovek
