/*
 * Gathers problems in the loaded board content into one list instead of stopping at the first.
 * CheckLoaded() first takes each weapon alone and with its parent or levels, then the demands on
 * the weapon set as a whole. Next it collects the slot sizes that the normal, mine and boss tables
 * can deal and compares them with the sizes that slot pieces offer. The open cells come last. The
 * checks only read the assets, and an empty result means none of these rules was broken.
 */
#include "battle/BoardContentCheck.h"

#include <algorithm>
#include <set>

#include "battle/BossModeConfig.h"
#include "battle/DungeonMineConfig.h"
#include "battle/LayoutControl.h"
#include "battle/RollWeapon.h"
#include "battle/SlotConfig.h"
#include "battle/SlotUnlockDefaultSO.h"
#include "battle/WeaponConfig.h"
#include "data/GameConfig.h"
#include "engine/assets/AssetDatabase.h"

namespace Trovek {

namespace {

using Sabrel::UI::Battle::InteractableObjectType;
using Sabrel::UI::Battle::SlotConfig;
using Sabrel::UI::Battle::SlotUnlockDefaultSO;
using Sabrel::UI::Battle::WeaponConfig;

// Turns an asset into its file name for each problem. It holds a reference to the caller's list,
// which must outlive it.
class Problems {
public:
    explicit Problems(std::vector<engine::DataError>& out) : out_(out) {}
    void add(const engine::Asset& asset, const std::string& entry, const std::string& message) {
        out_.emplace_back(engine::AssetDatabase::current().fileOf(asset), entry, message);
    }

private:
    std::vector<engine::DataError>& out_;
};

std::string named(const std::string& id, const char* field) { return id + "/" + field; }

// Handles two kinds of weapon: one with a parent is a level and is checked against that parent,
// one without is a root and is checked against its levels. The first three rules apply to both.
void checkWeapon(Problems& problems, const WeaponConfig& weapon) {
    if (weapon.weightInventory != 1.0f)
        problems.add(weapon, named(weapon.ID, "weightInventory"),
                     "a weapon needs weightInventory 1, so each placed copy is equipped on its own");
    if (!Sabrel::UI::Battle::IsWeaponType(weapon.Rarity))
        problems.add(weapon, named(weapon.ID, "Rarity"), "a weapon's rarity is WeaponCommon, WeaponRare or WeaponEpic");
    if (weapon.SlotCoordinate.empty())
        problems.add(weapon, named(weapon.ID, "SlotCoordinate"), "a weapon covers no cell");
    const WeaponConfig* parent = weapon.parentWeapon.get();
    if (parent) {
        const auto& levels = parent->subWeapon;
        // Compares addresses, not ids, so another asset with the same id does not count as this
        // level.
        if (std::none_of(levels.begin(), levels.end(), [&](const auto& l) { return l.get() == &weapon; }))
            problems.add(weapon, named(weapon.ID, "parentWeapon"),
                         "its parent \"" + parent->ID + "\" does not list it among its levels");
        if (!weapon.subWeapon.empty())
            problems.add(weapon, named(weapon.ID, "subWeapon"), "only a root weapon lists levels");
        // A merge swaps a placed weapon's level in place, on the cells it already holds.
        if (!(weapon.SlotCoordinate == parent->SlotCoordinate))
            problems.add(weapon, named(weapon.ID, "SlotCoordinate"),
                         "a level covers the same cells as its root \"" + parent->ID + "\"");
        // Levels stop here; the rule of three higher levels below would report each of them.
        return;
    }
    if (weapon.subWeapon.size() != 3)
        problems.add(weapon, named(weapon.ID, "subWeapon"),
                     std::to_string(weapon.subWeapon.size()) + " higher levels; a root needs exactly 3");
    // Runs even when the count is wrong, so broken entries are reported in the same pass. This is
    // the reverse of the parent check above: there a level names a root that does not list it,
    // here a root lists a level that names another parent or none.
    for (size_t i = 0; i < weapon.subWeapon.size(); ++i) {
        const WeaponConfig* level = weapon.subWeapon[i].get();
        const std::string entry = named(weapon.ID, "subWeapon") + "/" + std::to_string(i);
        if (!level) problems.add(weapon, entry, "no weapon configuration");
        else if (level->parentWeapon.get() != &weapon)
            problems.add(weapon, entry,
                         "level \"" + level->ID + "\" has parentWeapon \"" +
                             (level->parentWeapon ? level->parentWeapon->ID : std::string("none")) + "\", not \"" +
                             weapon.ID + "\"");
    }
}

// The anchor is the asset whose file is named when the weapon itself is missing, as there is then
// no weapon to point at.
void checkStartingWeapon(Problems& problems, const std::vector<WeaponConfig*>& weapons, const engine::Asset* anchor) {
    const auto found = std::find_if(weapons.begin(), weapons.end(),
                                    [](const WeaponConfig* w) { return w->ID == BoardContentCheck::StartingWeapon; });
    if (found == weapons.end()) {
        if (anchor) problems.add(*anchor, BoardContentCheck::StartingWeapon, "no starting weapon \"Weapon21\"");
        return;
    }
    const WeaponConfig& start = **found;
    const Vector2Int anchorCell = LayoutControl::CoordinateByIndex(BoardContentCheck::StartingCells[0]);
    std::vector<int> cells;
    // Lays the shape with its origin on cell 11, as a placement there would: offsets (0,0) and
    // (0,1) give cells 11 and 16.
    for (const Vector2Int& offset : start.SlotCoordinate)
        cells.push_back(LayoutControl::IndexByCoordinate(anchorCell + offset));
    const std::vector<int> expected(std::begin(BoardContentCheck::StartingCells),
                                    std::end(BoardContentCheck::StartingCells));
    // Compares the lists in order, so an extra cell fails, and so do the right cells listed as
    // (0,1), (0,0).
    if (cells != expected)
        problems.add(start, named(start.ID, "SlotCoordinate"),
                     "the starting weapon must cover exactly the cells 11 and 16 from cell 11: (0,0), (0,1)");
}

// The slot sizes a table can deal: 3-cell pieces of every refill, promised pieces and those
// its weights draw.
void rollable(const RatePerWave& rate, std::set<InteractableObjectType>& sizes) {
    // Entries with no weight cannot be drawn and need no piece. Values 3 to 5 are the slot sizes
    // of 1 to 3 cells, so value 5 asks for a 3-cell piece; other values are not slot pieces and
    // are passed over.
    for (const auto& e : rate.rateWeapon.elements)
        if (e.weight > 0 && e.value >= 3 && e.value <= 5) sizes.insert(static_cast<InteractableObjectType>(e.value));
    // A promised slot of 1 asks for the 1-cell piece, anything larger for the 2-cell piece, and
    // zero or less for none.
    if (rate.slot == 1) sizes.insert(InteractableObjectType::Slot1);
    else if (rate.slot > 1) sizes.insert(InteractableObjectType::Slot2);
}

// Adds to the set without clearing it, so calls for several tables build up one union.
void rollable(const std::vector<RatePerChapter>& table, std::set<InteractableObjectType>& sizes) {
    for (const RatePerChapter& chapter : table) {
        if (chapter.countSlot3 > 0) sizes.insert(InteractableObjectType::Slot3);
        for (const RatePerWave& rate : chapter.RatePerWave) rollable(rate, sizes);
    }
}

// Both lists must stay within cells 0 to 34, and each starting cell must be among the cells open
// by default; being in queueOpen is not enough.
void checkCells(Problems& problems, const SlotUnlockDefaultSO& cells) {
    const auto inGrid = [&](const std::vector<int>& list, const char* field) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] < 0 || list[i] > 34)
                problems.add(cells, cells.name() + "/" + field + "/" + std::to_string(i),
                             "cell " + std::to_string(list[i]) + " is outside the board (0 to 34)");
    };
    inGrid(cells.SlotUnlockDefault, "SlotUnlockDefault");
    inGrid(cells.queueOpen, "queueOpen");
    for (int cell : BoardContentCheck::StartingCells)
        if (std::find(cells.SlotUnlockDefault.begin(), cells.SlotUnlockDefault.end(), cell) ==
            cells.SlotUnlockDefault.end())
            problems.add(cells, cells.name() + "/SlotUnlockDefault",
                         "cell " + std::to_string(cell) + " of the starting weapon is not open by default");
}

}  // namespace

std::vector<engine::DataError> BoardContentCheck::CheckLoaded() {
    std::vector<engine::DataError> out;
    Problems problems(out);
    engine::AssetDatabase& assets = engine::AssetDatabase::current();

    const std::vector<WeaponConfig*> weapons = assets.all<WeaponConfig>();
    for (const WeaponConfig* weapon : weapons) checkWeapon(problems, *weapon);
    const RollWeapon* rates = RollWeapon::Instance().get();
    // With neither weapons nor rates loaded there is no asset to name and no board to check, so
    // the checks on the weapon set are skipped.
    if (!weapons.empty() || rates) {
        // Problems of the whole set belong to no single weapon, so they are filed under the first
        // one, or under the rates when there are no weapons.
        const engine::Asset* anchor = weapons.empty() ? static_cast<const engine::Asset*>(rates) : weapons.front();
        // One root with an unlock level of 1 or less is enough; levels do not count, as they have
        // a parent.
        if (std::none_of(weapons.begin(), weapons.end(),
                         [](const WeaponConfig* w) { return !w->parentWeapon && w->LevelUnlockWeapon <= 1; }))
            problems.add(*anchor, "LevelUnlockWeapon", "no root weapon is offered at chapter 1");
        checkStartingWeapon(problems, weapons, anchor);
    }

    // A set, because many waves and chapters deal the same size and each missing size should be
    // reported once.
    std::set<InteractableObjectType> sizes;
    if (rates) rollable(rates->DropWeaponRate, sizes);
    if (const DungeonMineConfig* mine = DungeonMineConfig::Instance().get())
        rollable(mine->DropWeaponRateModeMine, sizes);
    if (const GameConfig* config = GameConfig::Instance().get())
        for (const auto& variant : config->bossModeConfigs)
            if (variant) rollable(variant->rateDropWeapon, sizes);
    std::set<InteractableObjectType> pieces;
    for (const SlotConfig* slot : assets.all<SlotConfig>()) {
        const InteractableObjectType size = slot->SlotType();
        // A piece of unsupported size is reported and kept out of the set, so it cannot satisfy a
        // size the tables deal.
        if (size == InteractableObjectType::None)
            problems.add(*slot, named(slot->ID, "SlotCoordinate"),
                         std::to_string(slot->SlotCoordinate.size()) + " cells; a slot piece has 1, 2 or 3");
        else pieces.insert(size);
    }
    // The cell count in the message is the enum value less 2: 4 is reported as 2 cells.
    for (InteractableObjectType size : sizes)
        if (!pieces.count(size) && rates)
            problems.add(*rates, "DropWeaponRate",
                         "the rates can deal a slot piece of " + std::to_string(static_cast<int>(size) - 2) +
                             " cells but no SlotConfig has that size");

    for (const SlotUnlockDefaultSO* cells : assets.all<SlotUnlockDefaultSO>()) checkCells(problems, *cells);
    return out;
}

}  // namespace Trovek
