/*
 * Parses the text cells of a sheet row and turns the row into a spawn loop. Two parsers of
 * different strictness share the trimming: the offset takes 0 for a bad part, while a list of
 * whole numbers is refused as a whole. The field names listed at the end are what LevelReader
 * compares with the header cells of a sheet.
 */
#include "battle/LevelEntity.h"

#include <charconv>
#include <string_view>

namespace Trovek {

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Lenient: a part that is not a number gives 0.
float leniently(std::string_view text) {
    text = trimmed(text);
    // std::from_chars rejects a leading plus sign, so it is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number has to use up the whole part: "3m" gives 0, not 3.
    return error == std::errc() && end == text.data() + text.size() ? value : 0.0f;
}

}  // namespace

std::optional<std::vector<int>> LevelEntity::WholeNumbers(std::string_view list) {
    std::vector<int> values;
    for (;;) {
        const size_t comma = list.find(',');
        std::string_view part = trimmed(list.substr(0, comma));
        if (!part.empty() && part.front() == '+') part.remove_prefix(1);
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // An empty part fails too, so "" and "50,30," are refused, as are "1.5" and a number too
        // large for int; "50, +30" gives 50 and 30.
        if (part.empty() || error != std::errc() || end != part.data() + part.size()) return std::nullopt;
        values.push_back(value);
        if (comma == std::string_view::npos) return values;
        list.remove_prefix(comma + 1);
    }
}

SpawnLoopInfo LevelEntity::ToSpawnInfo() const {
    SpawnLoopInfo loop;
    float parts[3] = {0, 0, 0};
    std::string_view rest = Offset;
    for (float& part : parts) {
        const size_t comma = rest.find(',');
        part = leniently(rest.substr(0, comma));
        // The parts not reached keep their 0: "2,5" becomes (2, 5, 0).
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    loop.offset = {parts[0], parts[1], parts[2]};
    loop.lengthSpawn = static_cast<float>(Length);
    loop.startDelay = static_cast<float>(DelayStart);
    loop.intervalTime = {static_cast<float>(IntervalTime), static_cast<float>(IntervalTimeTo)};
    loop.delayLoop = {static_cast<float>(DelayLoop), static_cast<float>(DelayLoopTo)};
    // The casts cut toward zero, so 2.9 becomes 2.
    loop.countLoop = static_cast<int>(Loop);
    loop.spawnCount = static_cast<int>(Quantity);
    loop.cycleCount = static_cast<int>(CycleCount);
    loop.randomEnemy = ProbabilityEnemy(Enemy, 1);
    return loop;
}

// A header cell must equal one of these names exactly; a changed name would leave its column
// unmatched and the member at its default.
void LevelEntity::describe(engine::FieldList<LevelEntity>& f) {
    f.field("WaveIndex", &LevelEntity::WaveIndex);
    f.field("Length", &LevelEntity::Length);
    f.field("DelayStart", &LevelEntity::DelayStart);
    f.field("DelayLoop", &LevelEntity::DelayLoop);
    f.field("DelayLoopTo", &LevelEntity::DelayLoopTo);
    f.field("Loop", &LevelEntity::Loop);
    f.field("Enemy", &LevelEntity::Enemy);
    f.field("CycleCount", &LevelEntity::CycleCount);
    f.field("IntervalTime", &LevelEntity::IntervalTime);
    f.field("IntervalTimeTo", &LevelEntity::IntervalTimeTo);
    f.field("Offset", &LevelEntity::Offset);
    f.field("Quantity", &LevelEntity::Quantity);
    f.field("RateWeapon", &LevelEntity::RateWeapon);
    f.field("RollCard", &LevelEntity::RollCard);
    f.field("RateRankCard", &LevelEntity::RateRankCard);
    f.field("Slot", &LevelEntity::Slot);
}

}  // namespace Trovek
