#include "battle/RollWeapon.h"

#include <string>

#include "battle/BossModeConfig.h"
#include "battle/DungeonMineConfig.h"
#include "data/GameConfig.h"
#include "data/GlobalVariables.h"
#include "data/TrovekUtility.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"

namespace Trovek {

namespace {

BattleMode currentMode() {
    const GlobalVariables* hub = GlobalVariables::Instance().get();
    return hub ? hub->battleMode() : BattleMode::Normal;
}

const RatePerWave& fallback(const std::string& why) {
    static const RatePerWave none;
    engine::Log::error("RollWeapon: " + why + "; the default rates are used");
    return none;
}

}  // namespace

const std::vector<RatePerChapter>& RollWeapon::DropWeaponRateProp() const {
    if (currentMode() != BattleMode::Mine) return DropWeaponRate;
    static const std::vector<RatePerChapter> none;
    const DungeonMineConfig* mine = DungeonMineConfig::Instance().get();
    return mine ? mine->DropWeaponRateModeMine : none;
}

const RatePerWave& RollWeapon::GetTargetRatePerWave(int chapter, int wave) const {
    const BattleMode mode = currentMode();
    if (mode == BattleMode::Boss) {
        const GameConfig* config = GameConfig::Instance().get();
        const int variant = TrovekUtility::VarientBoss();
        if (!config || variant < 0 || variant >= static_cast<int>(config->bossModeConfigs.size()) ||
            !config->bossModeConfigs[static_cast<size_t>(variant)])
            return fallback("no boss-duel variant " + std::to_string(variant));
        return config->bossModeConfigs[static_cast<size_t>(variant)]->rateDropWeapon;
    }
    if (mode == BattleMode::Mine) chapter = TrovekUtility::LevelChallenge();

    const std::vector<RatePerChapter>& table = DropWeaponRateProp();
    if (chapter < 0 || chapter >= static_cast<int>(table.size()))
        return fallback("no rates for chapter index " + std::to_string(chapter));
    const std::vector<RatePerWave>& entries = table[static_cast<size_t>(chapter)].RatePerWave;
    if (entries.empty()) return fallback("chapter index " + std::to_string(chapter) + " has no rate entries");
    for (int w = wave; w >= 0; --w)
        for (const RatePerWave& entry : entries)
            if (entry.waveIndexFrom == w) return entry;
    return entries.front();
}

void RollWeapon::describe(engine::FieldList<RollWeapon>& f) { f.field("DropWeaponRate", &RollWeapon::DropWeaponRate); }

}  // namespace Trovek

ENGINE_KIND(Trovek::RollWeapon);
