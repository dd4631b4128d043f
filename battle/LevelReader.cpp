/*
 * Turns CSV sheets into chapter waves and weapon rates. Load finds and parses the files, then
 * hands them to Import, which uses a SheetReader per sheet to turn rows into LevelEntity values
 * and to report faults by row. Import edits copies of the zones and the rate table and stores both
 * only after the last sheet, so an exception on the way leaves the caller's data as it was. In a
 * zone that already exists only the waves are replaced; its name, map and chest steps stay.
 */
#include "battle/LevelReader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "battle/LevelData.h"
#include "battle/LevelEntity.h"
#include "battle/RollWeapon.h"
#include "engine/data/DataError.h"

namespace Trovek {

namespace {

constexpr size_t SheetNamePrefix = 5;

// The chapter number at the end of a sheet name; 0 when it is not a number.
int chapterOf(const std::string& sheet) {
    // "Level12" gives 12; "Level" is too short and "Level1,2" holds two numbers, so both give 0,
    // which Import refuses.
    if (sheet.size() <= SheetNamePrefix) return 0;
    const auto number = LevelEntity::WholeNumbers(std::string_view(sheet).substr(SheetNamePrefix));
    return number && number->size() == 1 ? number->front() : 0;
}

class SheetReader {
public:
    explicit SheetReader(const LevelReader::Sheet& sheet) : sheet_(sheet) {}

    // Row 0 stands for the sheet as a whole and is left out of the message. Any other index is
    // shown counted from 1, so the first row under the header appears as row 2.
    [[noreturn]] void fail(size_t row, const std::string& message) const {
        throw engine::DataError(sheet_.file, "sheet " + sheet_.name + (row ? ", row " + std::to_string(row + 1) : ""),
                                message);
    }

    std::vector<LevelEntity> rows() const {
        if (sheet_.rows.empty()) fail(0, "the sheet has no rows");
        const CSVParser::Row& header = sheet_.rows.front();
        std::vector<const engine::FieldInfo*> columns;
        for (size_t c = 0; c < std::min(header.size(), size_t(LevelReader::ColumnCount)); ++c) {
            const engine::FieldInfo* match = nullptr;
            for (const auto& field : engine::descriptionOf<LevelEntity>().fields())
                if (field->name() == header[c]) match = field.get();
            // An unknown header is kept as null so that column positions still line up with the
            // cells of each row.
            columns.push_back(match);
        }
        std::vector<LevelEntity> out;
        for (size_t r = 1; r < sheet_.rows.size(); ++r) {
            const CSVParser::Row& cells = sheet_.rows[r];
            LevelEntity entity;
            for (size_t c = 0; c < std::min(cells.size(), columns.size()); ++c) {
                // A blank cell, or one under an unknown header, leaves the member at its default.
                if (cells[c].empty() || !columns[c]) continue;
                try {
                    CSVParser::SetValue(entity, *columns[c], cells[c]);
                } catch (const engine::Error&) {
                    fail(r, "column " + columns[c]->name() + ": \"" + cells[c] + "\" is not a number");
                }
            }
            out.push_back(std::move(entity));
        }
        return out;
    }

    // Whole numbers only, each part of a comma-separated list.
    IntProbability weights(const std::string& text, const char* column, size_t row) const {
        const auto values = LevelEntity::WholeNumbers(text);
        // An empty cell is not a list either, so both weight columns must be filled in the first
        // row of each wave.
        if (!values) fail(row, std::string("column ") + column + ": \"" + text + "\" is not a list of whole numbers");
        return IntProbability(*values);
    }

private:
    // Held by reference, so the sheet must outlive the reader.
    const LevelReader::Sheet& sheet_;
};

}  // namespace

void LevelReader::Load(const std::filesystem::path& dataFolder, LevelData& levels, RollWeapon& rates) const {
    const std::filesystem::path folder = dataFolder / filePath;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        throw engine::DataError(folder.string(), {}, "there is no folder of level sheets here");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".csv") files.push_back(entry.path());
    // Directory order is unspecified; sorting fixes which fault is reported first, and whose waves
    // remain when two sheets name the same chapter.
    std::sort(files.begin(), files.end());
    if (files.empty()) throw engine::DataError(folder.string(), {}, "the folder holds no .csv sheets");

    std::vector<Sheet> sheets;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw engine::DataError(file.string(), {}, "the sheet cannot be read");
        std::ostringstream text;
        text << in.rdbuf();
        sheets.push_back(Sheet{file.stem().string(), file.string(), CSVParser::ParseCSV(text.str())});
    }
    Import(sheets, levels, rates);
}

void LevelReader::Import(const std::vector<Sheet>& sheets, LevelData& levels, RollWeapon& rates) {
    std::vector<LevelElementData> zones = levels.zones;
    std::vector<RatePerChapter> table = rates.DropWeaponRate;
    for (const Sheet& sheet : sheets) {
        const SheetReader reader(sheet);
        const int chapter = chapterOf(sheet.name);
        if (chapter < 1) reader.fail(0, "the sheet's name gives no chapter number (from its sixth character on)");
        // A sheet for chapter 12 over 10 zones grows the zones to 12, leaving chapter 11 empty
        // unless it has its own sheet. Both resizes come before the references below are taken,
        // because a resize could invalidate them.
        if (zones.size() < static_cast<size_t>(chapter)) zones.resize(static_cast<size_t>(chapter));
        if (table.size() < static_cast<size_t>(chapter)) table.resize(static_cast<size_t>(chapter));

        // Grouped by wave, rows kept in sheet order; the first row of a group is its row.
        std::map<double, std::vector<std::pair<size_t, LevelEntity>>> waves;
        const std::vector<LevelEntity> rows = reader.rows();
        // These rows lack the header, so r + 1 is the row's index in the sheet, as fail expects.
        for (size_t r = 0; r < rows.size(); ++r) waves[rows[r].WaveIndex].emplace_back(r + 1, rows[r]);

        LevelElementData& zone = zones[static_cast<size_t>(chapter - 1)];
        std::vector<RatePerWave>& entries = table[static_cast<size_t>(chapter - 1)].RatePerWave;
        zone.waves.clear();
        size_t j = 0;
        for (const auto& [index, group] : waves) {
            WaveInfo wave;
            for (const auto& row : group) wave.spawnLoopInfos.push_back(row.second.ToSpawnInfo());
            zone.waves.push_back(std::move(wave));

            const auto& [row, first] = group.front();
            RatePerWave rate;
            rate.waveIndexFrom = static_cast<int>(first.WaveIndex);
            rate.rateWeapon = reader.weights(first.RateWeapon, "RateWeapon", row);
            rate.rollCard = first.RollCard != 0;
            rate.rateRankCard = reader.weights(first.RateRankCard, "RateRankCard", row);
            rate.slot = static_cast<int>(first.Slot);
            // With 5 old entries and 3 waves, entries 0 to 2 are replaced while 3 and 4 stay.
            if (j < entries.size()) entries[j] = std::move(rate);
            else entries.push_back(std::move(rate));
            ++j;
        }
    }
    levels.zones = std::move(zones);
    rates.DropWeaponRate = std::move(table);
}

}  // namespace Trovek
