#pragma once
// What the hero screens share: finding a hero's kind, record and blueprint, counting the main
// game inventory, testing and paying price rows, toasts and the save notification.
//
// Payments test every row first and pay only when all are affordable, so a refused purchase
// changes nothing. Affordability compares the untruncated amount with the held count; the
// payment takes the amount truncated to an integer.

#include <string>
#include <string_view>
#include <vector>

#include "data/CharacterInstanceSave.h"
#include "data/inventory/BaseItem.h"
#include "data/inventory/PriceConfig.h"
#include "engine/ui/Toggle.h"

class CharacterItem;
class GameConfig;
class GameData;
class HeroBluePrintItem;
namespace engine {
class SceneObject;
}

struct HeroRecords {
    // The save record of the hub; null without one.
    static GameData* Save();
    // The first record with that id in the save; null when none (or no id).
    static CharacterInstanceSave* Find(std::string_view heroID);
    // The hero collection's kind of that id; null when none.
    static CharacterItem* Hero(std::string_view heroID);
    static GameConfig* Config();
    // Count of the item in the main game inventory; 0 without one.
    static int Held(const RPG::Scripts::Inventory::BaseItem* item);
    // Level of the hero's record, 0 without one; rank likewise.
    static int Level(std::string_view heroID);
    static int Rank(std::string_view heroID);

    // The first row whose amount at the level exceeds what is held; null when all are
    // affordable. A row without an item cannot be paid and counts as short.
    static const PriceConfig* FirstShort(const std::vector<PriceConfig>& rows, int level);
    // Pays every row at the level (truncated) when none is short; false, nothing paid, else.
    static bool PayAll(const std::vector<PriceConfig>& rows, int level, std::string_view placement);

    // The highest level sold: 60, or the rank's limitLevel when lower (60 without an entry).
    static constexpr int MaxLevel = 60;
    static int LevelCap(int rank);
    // limitLevel of the rank as shown; 0 without an entry.
    static int LimitLevel(int rank);

    // Destroys every child of the attachment and places the hero's "UI" model under it at
    // local zero; null without a model.
    static engine::SceneObject* PlaceModel(engine::SceneObject& attachment, const CharacterItem& hero);

    // Star i on when i < rank; a star's graphic shows only while it is on.
    static void ShowStars(const std::vector<engine::Ref<engine::Toggle>>& stars, int rank);

    static void Toast(std::string text);
    // The save record's change notification: the record is written.
    static void RaiseSaveChanged();
    // "Not enough " and the item's name.
    static std::string NotEnough(const RPG::Scripts::Inventory::BaseItem* item);
};
