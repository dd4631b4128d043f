#pragma once
// The designer-time import of a boss-duel variant's rank rewards and bot names. The
// workbook's two sheets are CSV files in a folder of the data folder named after the
// variant's filePath without its extension ("RewardDungeon.xlsx" -> "RewardDungeon/"):
//   RewardBoss.csv  a header row, then rows 2 to 51 the rewards of ranks 1 to 50: gem,
//                   rewardType (0 KeyGold, 1 KeySilver, 2 Coin) and quantity in columns 1 to
//                   3, read as numbers and truncated;
//   BotName.csv     rows 1 to 50 the bot names in column 1.
// The import replaces rewardTops and botName. All or nothing: a missing sheet, a short one, a
// cell that is not a number, an unknown reward type, a negative amount or an empty name
// throws engine::DataError naming the file and the row, and nothing is changed. Nothing in
// the game runs it.

#include <filesystem>
#include <string>

#include "framework/CSVParser.h"

namespace Trovek {

class BossModeConfig;

class BossDuelReader {
public:
    static constexpr int Ranks = 50;
    static constexpr int Names = 50;
    static constexpr const char* RewardSheet = "RewardBoss";
    static constexpr const char* NameSheet = "BotName";

    struct Sheet {
        std::string name;
        // Names the sheet in messages.
        std::string file;
        CSVParser::Rows rows;
    };

    // The folder of the variant's sheets under the data folder.
    static std::filesystem::path SheetFolder(const std::filesystem::path& dataFolder, const BossModeConfig& config);
    static void Load(const std::filesystem::path& dataFolder, BossModeConfig& config);
    static void Import(const Sheet& rewards, const Sheet& names, BossModeConfig& config);
};

}  // namespace Trovek
