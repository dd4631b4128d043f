#pragma once
// The designer-time import of the level sheets: every sheet is a chapter (its name from the
// sixth character on is the chapter number, "Level12" for chapter 12), every row a spawn
// loop of the wave given by its WaveIndex. The sheets are CSV files, one per sheet, in the
// folder `filePath` of the data folder; the first row names the columns (LevelEntity's
// fields, the first 16 cells). Nothing in the game runs it.
//
// A sheet replaces its chapter's waves: rows are grouped by WaveIndex, groups in ascending
// order, rows in sheet order. The first row of each group gives the chapter's rate entry for
// that wave, stored in the rate table at the chapter's position (entry j replaces entry j,
// the list grows when needed, later entries stay). Chapters past the last are appended to
// the level data and the rate table grows with them.
//
// All or nothing: the first fault (a missing folder, a sheet without rows or with a name that
// gives no chapter, a cell that is not a number, a weight list that is not whole numbers)
// throws engine::DataError naming the file, the sheet and the row, and nothing is changed.

#include <filesystem>
#include <string>
#include <vector>

#include "framework/CSVParser.h"

namespace Trovek {

class LevelData;
class RollWeapon;

class LevelReader {
public:
    static constexpr int ColumnCount = 16;

    struct Sheet {
        std::string name;
        // Names the sheet in messages.
        std::string file;
        CSVParser::Rows rows;
    };

    // A folder of CSV sheets, under the data folder given to Load.
    std::string filePath = "Levels";

    // Every *.csv file of dataFolder / filePath, in name order, its name without ".csv" the
    // sheet's name.
    void Load(const std::filesystem::path& dataFolder, LevelData& levels, RollWeapon& rates) const;
    static void Import(const std::vector<Sheet>& sheets, LevelData& levels, RollWeapon& rates);
};

}  // namespace Trovek
