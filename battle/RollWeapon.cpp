/*
 * Chooses the rate entry for the current battle mode and deals the board's offers from it.
 * GetWeapon first hands out a promised slot piece, then takes from the front of a shared pool,
 * which it refills from the weights of GetTargetRatePerWave once it is empty. Both methods are
 * const, yet GetWeapon changes the pool and SlotRandom, which are static and so shared by the
 * whole process. Offers left in the pool are dealt before new rates have any effect.
 */
#include "battle/RollWeapon.h"

#include <string>

#include "battle/BossModeConfig.h"
#include "battle/DungeonMineConfig.h"
#include "data/GameConfig.h"
#include "data/GlobalVariables.h"
#include "data/TrovekUtility.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/scene/World.h"
#include "framework/ArrayExtension.h"

namespace Trovek {

namespace {

// Without a loaded hub the battle counts as a normal one.
BattleMode currentMode() {
    const GlobalVariables* hub = GlobalVariables::Instance().get();
    return hub ? hub->battleMode() : BattleMode::Normal;
}

const RatePerWave& fallback(const std::string& why) {
    // Static because callers receive a reference, which must outlive this call.
    static const RatePerWave none;
    engine::Log::error("RollWeapon: " + why + "; the default rates are used");
    return none;
}

using Sabrel::UI::Battle::InteractableObjectType;

// The chapter's table entry; past the table the last one (logged); null when the chapter is
// negative or the table empty.
const RatePerChapter* chapterEntry(const std::vector<RatePerChapter>& table, int chapter) {
    if (chapter < 0 || table.empty()) {
        engine::Log::error("RollWeapon: no rates for chapter index " + std::to_string(chapter));
        return nullptr;
    }
    if (chapter >= static_cast<int>(table.size())) {
        engine::Log::error("RollWeapon: chapter index " + std::to_string(chapter) + " is past the " +
                           std::to_string(table.size()) + " of the table; the last one is used");
        return &table.back();
    }
    return &table[static_cast<size_t>(chapter)];
}

void append(std::vector<InteractableObjectType>& list, int value) {
    // Drops values outside 0 to Slot3, among them the -1 that a draw from an empty table gives, so
    // the cast below yields a type in range.
    if (value >= 0 && value <= static_cast<int>(InteractableObjectType::Slot3))
        list.push_back(static_cast<InteractableObjectType>(value));
}

// What one battle leaves for the next belongs to the world it ran in.
[[maybe_unused]] const bool poolReset = (engine::World::onReset([] { RollWeapon::pool.clear(); }), true);

}  // namespace

const std::vector<RatePerChapter>& RollWeapon::DropWeaponRateProp() const {
    if (currentMode() != BattleMode::Mine) return DropWeaponRate;
    // An empty table with static lifetime, so the returned reference stays valid when no mine
    // configuration is loaded.
    static const std::vector<RatePerChapter> none;
    const DungeonMineConfig* mine = DungeonMineConfig::Instance().get();
    return mine ? mine->DropWeaponRateModeMine : none;
}

const RatePerWave& RollWeapon::GetTargetRatePerWave(int chapter, int wave) const {
    const BattleMode mode = currentMode();
    if (mode == BattleMode::Boss) {
        const GameConfig* config = GameConfig::Instance().get();
        const int variant = TrovekUtility::VarientBoss();
        // The index is checked before the entry is read, and the entry itself may be null; each of
        // these cases ends in the default rates.
        if (!config || variant < 0 || variant >= static_cast<int>(config->bossModeConfigs.size()) ||
            !config->bossModeConfigs[static_cast<size_t>(variant)])
            return fallback("no boss-duel variant " + std::to_string(variant));
        return config->bossModeConfigs[static_cast<size_t>(variant)]->rateDropWeapon;
    }
    // The mine level replaces the caller's chapter and indexes the mine's own table, which
    // DropWeaponRateProp returns in this mode.
    if (mode == BattleMode::Mine) chapter = TrovekUtility::LevelChallenge();

    const RatePerChapter* rates = chapterEntry(DropWeaponRateProp(), chapter);
    if (!rates) return fallback("no rates for chapter index " + std::to_string(chapter));
    const std::vector<RatePerWave>& entries = rates->RatePerWave;
    if (entries.empty()) return fallback("chapter index " + std::to_string(chapter) + " has no rate entries");
    // Walks down to the nearest entry at or below the wave, whatever order the entries have. With
    // entries from 0, 3 and 6, wave 5 tries 5, then 4, then finds the one from 3. Of two entries
    // with the same wave the earlier wins.
    for (int w = wave; w >= 0; --w)
        for (const RatePerWave& entry : entries)
            if (entry.waveIndexFrom == w) return entry;
    return entries.front();
}

InteractableObjectType RollWeapon::GetWeapon(const InteractableObjectTransferData& data,
                                             RequireRewardVideo& require) const {
    require = RequireRewardVideo::None;
    const RatePerWave& rate = GetTargetRatePerWave(data.Chapter, data.Scenario);
    // SlotRandom says only that a piece is due; its size comes from the current entry's slot. It
    // is cleared before returning, so the promise is kept once.
    if (data.index == 0 && SlotRandom >= 1) {
        SlotRandom = 0;
        return rate.slot == 1 ? InteractableObjectType::Slot1 : InteractableObjectType::Slot2;
    }
    if (pool.empty()) {
        // The duel weighs from its variant but sizes the refill from the chapter's table.
        const int chapter = currentMode() == BattleMode::Mine ? TrovekUtility::LevelChallenge() : data.Chapter;
        const RatePerChapter* found = chapterEntry(DropWeaponRateProp(), chapter);
        // A copy, so a chapter without an entry can refill with the default sizes.
        const RatePerChapter entry = found ? *found : RatePerChapter{};
        // An empty table draws nothing rather than throwing; the refill's fallback covers it.
        const auto draw = [&rate] { return rate.rateWeapon.elements.empty() ? -1 : rate.rateWeapon.PickValue(); };
        // With poolSize 10 and countSlot3 1, three draws are shuffled, one piece is added behind
        // them, and 10 - 1 - 3 = 6 more draws go in front, 10 in all. The shuffle comes first so
        // that it cannot move the 3-cell pieces away from the end.
        for (int i = 0; i < 3; ++i) append(pool, draw());
        ArrayExtension::Shuffle(pool);
        for (int i = 0; i < entry.countSlot3; ++i) {
            if (data.Scenario >= 4) pool.push_back(InteractableObjectType::Slot3);
            else append(pool, draw());
        }
        // Draws above WeaponEpic are dropped and not repeated, so a refill can end up smaller than
        // poolSize. Inserting at the front keeps the 3-cell pieces last. A poolSize of countSlot3
        // + 3 or less skips the loop.
        for (int i = 0; i < entry.poolSize - entry.countSlot3 - 3; ++i) {
            const int v = draw();
            if (v >= 0 && v <= static_cast<int>(InteractableObjectType::WeaponEpic))
                pool.insert(pool.begin(), static_cast<InteractableObjectType>(v));
        }
        // front() on an empty vector is undefined, so at least one offer must be in the pool from
        // here on.
        if (pool.empty()) {
            engine::Log::error("RollWeapon: the rates of chapter index " + std::to_string(chapter) +
                               " refilled no offer; a common weapon is dealt");
            pool.push_back(InteractableObjectType::WeaponCommon);
        }
    }
    const InteractableObjectType type = pool.front();
    pool.erase(pool.begin());
    if (type == InteractableObjectType::Slot3) require = RequireRewardVideo::Require;
    return type;
}

void RollWeapon::describe(engine::FieldList<RollWeapon>& f) { f.field("DropWeaponRate", &RollWeapon::DropWeaponRate); }

}  // namespace Trovek

ENGINE_KIND(Trovek::RollWeapon);
