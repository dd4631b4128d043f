/*
 * Loads a duel variant's rewards and bot names from two CSV sheets. Load() finds the folder and
 * reads both files, and Import() checks them row by row into local lists that replace the
 * variant's own only at the end. Each failure leaves by an exception that names the sheet's file
 * or folder, so a normal return means both lists were replaced.
 */
#include "battle/BossDuelReader.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "battle/BossModeConfig.h"
#include "engine/data/DataError.h"

namespace Trovek {

namespace {

// Rows are counted from 1 as a spreadsheet shows them; row 0 means the sheet as a whole and leaves
// the row out of the message.
[[noreturn]] void fail(const BossDuelReader::Sheet& sheet, std::size_t row, const std::string& message) {
    throw engine::DataError(sheet.file, "sheet " + sheet.name + (row ? ", row " + std::to_string(row) : ""), message);
}

// A number cell, truncated toward zero; refuses text, and values past the int range.
int whole(const BossDuelReader::Sheet& sheet, std::size_t row, const char* column, const std::string& cell) {
    // Spaces and tabs are trimmed by hand because from_chars does not skip them. A blank cell
    // becomes empty text and is refused below.
    std::size_t first = cell.find_first_not_of(" \t");
    std::size_t last = cell.find_last_not_of(" \t");
    const std::string text = first == std::string::npos ? std::string() : cell.substr(first, last - first + 1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be reached, or "12abc" would pass as 12. The finite test is needed because
    // from_chars accepts "inf" and "nan".
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        fail(sheet, row, std::string("column ") + column + ": \"" + cell + "\" is not a number");
    // Truncating comes before the range test, so "12.9" gives 12 and 2147483647.9 still fits. The
    // test must precede the cast, which is undefined outside the int range.
    const double truncated = std::trunc(value);
    if (truncated < -2147483648.0 || truncated > 2147483647.0)
        fail(sheet, row, std::string("column ") + column + ": \"" + cell + "\" is out of range");
    return static_cast<int>(truncated);
}

BossDuelReader::Sheet read(const std::filesystem::path& folder, const char* name) {
    const std::filesystem::path file = folder / (std::string(name) + ".csv");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw engine::DataError(file.string(), {}, "the sheet cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return {name, file.string(), CSVParser::ParseCSV(text.str())};
}

}  // namespace

std::filesystem::path BossDuelReader::SheetFolder(const std::filesystem::path& dataFolder,
                                                  const BossModeConfig& config) {
    return dataFolder / std::filesystem::path(config.filePath).stem();
}

void BossDuelReader::Load(const std::filesystem::path& dataFolder, BossModeConfig& config) {
    const std::filesystem::path folder = SheetFolder(dataFolder, config);
    // With an error code, is_directory reports a failure as false instead of throwing its own
    // exception, so the caller sees a DataError.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        throw engine::DataError(folder.string(), {}, "there is no folder of duel sheets here");
    Import(read(folder, RewardSheet), read(folder, NameSheet), config);
}

void BossDuelReader::Import(const Sheet& rewards, const Sheet& names, BossModeConfig& config) {
    if (rewards.rows.size() < static_cast<std::size_t>(Ranks) + 1)
        fail(rewards, 0,
             "a header and " + std::to_string(Ranks) + " rank rows are needed, the sheet has " +
                 std::to_string(rewards.rows.size()) + " rows");
    std::vector<BossModeConfig::RewardTop> tops;
    // Starts at 1 to pass over the header. Rank 1 is rows[1], which messages call row 2, hence r +
    // 1. Rows past rank 50 are ignored.
    for (std::size_t r = 1; r <= static_cast<std::size_t>(Ranks); ++r) {
        const CSVParser::Row& cells = rewards.rows[r];
        if (cells.size() < 3) fail(rewards, r + 1, "gem, rewardType and quantity are needed");
        BossModeConfig::RewardTop top;
        top.gem = whole(rewards, r + 1, "gem", cells[0]);
        const int type = whole(rewards, r + 1, "rewardType", cells[1]);
        // Checked before the cast, so no reward type outside the three known ones is stored.
        if (type < 0 || type > 2) fail(rewards, r + 1, "rewardType " + std::to_string(type) + " is not 0, 1 or 2");
        top.rewardType = static_cast<RewardType>(type);
        top.quantity = whole(rewards, r + 1, "quantity", cells[2]);
        if (top.gem < 0 || top.quantity < 0) fail(rewards, r + 1, "a reward cannot be negative");
        tops.push_back(top);
    }
    if (names.rows.size() < static_cast<std::size_t>(Names))
        fail(names, 0,
             std::to_string(Names) + " name rows are needed, the sheet has " + std::to_string(names.rows.size()));
    std::vector<std::string> bots;
    // This sheet has no header, so the first name is rows[0]. A name of blanks is refused, but an
    // accepted one keeps its outer spaces.
    for (std::size_t r = 0; r < static_cast<std::size_t>(Names); ++r) {
        const CSVParser::Row& cells = names.rows[r];
        if (cells.empty() || cells[0].find_first_not_of(" \t") == std::string::npos) fail(names, r + 1, "no bot name");
        bots.push_back(cells[0]);
    }
    // Nothing above writes to the variant, so a throw from either sheet leaves its old lists
    // whole. Keep new checks above this point.
    config.rewardTops = std::move(tops);
    config.botName = std::move(bots);
}

}  // namespace Trovek
