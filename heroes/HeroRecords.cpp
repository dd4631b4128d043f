/*
 * Static helpers over shared objects: the hub's save record, the game config and the hero
 * collection. They keep no state of their own, so the save is looked up again on each call, and a
 * missing hub or config gives null, 0 or a default. Level and Rank read through Find, PayAll
 * relies on FirstShort, which counts stock with Held, and LevelCap builds on LimitLevel.
 */
#include "heroes/HeroRecords.h"

#include <algorithm>

#include "combat/fighter/CharacterCollection.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/GameDataVariable.h"
#include "data/GameManager.h"
#include "data/GlobalVariables.h"
#include "engine/core/EventBus.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "home/ShowToastEvent.h"

using RPG::Scripts::Inventory::BaseItem;

GameData* HeroRecords::Save() {
    auto hub = GlobalVariables::Instance();
    return hub ? hub->Record() : nullptr;
}

CharacterInstanceSave* HeroRecords::Find(std::string_view heroID) {
    GameData* save = Save();
    if (!save || heroID.empty()) return nullptr;
    // The pointer returned leads into the save's own list, so writing through it changes the save,
    // and it should not be kept while records are added or removed.
    for (CharacterInstanceSave& record : save->characterInventory)
        if (record.characterID == heroID) return &record;
    return nullptr;
}

CharacterItem* HeroRecords::Hero(std::string_view heroID) {
    if (heroID.empty()) return nullptr;
    return CharacterCollection::Instance().GetItem(heroID);
}

GameConfig* HeroRecords::Config() { return GameConfig::Instance().get(); }

int HeroRecords::Held(const BaseItem* item) {
    GameData* save = Save();
    if (!save || !save->mainGameInventory || !item) return 0;
    return save->mainGameInventory->GetQuantity(item);
}

int HeroRecords::Level(std::string_view heroID) {
    const CharacterInstanceSave* record = Find(heroID);
    return record ? record->levelCharacter : 0;
}

int HeroRecords::Rank(std::string_view heroID) {
    const CharacterInstanceSave* record = Find(heroID);
    return record ? record->rank : 0;
}

const PriceConfig* HeroRecords::FirstShort(const std::vector<PriceConfig>& rows, int level) {
    // An amount of 0 passes even with nothing held. Without a save Held gives 0, so a positive
    // price is short.
    for (const PriceConfig& row : rows)
        if (!row.item || row.value.GetValueLevel(level) > static_cast<double>(Held(row.item.get()))) return &row;
    return nullptr;
}

bool HeroRecords::PayAll(const std::vector<PriceConfig>& rows, int level, std::string_view placement) {
    if (FirstShort(rows, level)) return false;
    for (const PriceConfig& row : rows) {
        // A price of 10.5 with 10 held is refused above; with 11 held, 10 are taken. A price of
        // 0.4 needs one held but truncates to 0 and takes nothing.
        const int amount = static_cast<int>(row.value.GetValueLevel(level));
        if (amount > 0) GameManager::AddItem(row.item.get(), -amount, nullptr, placement);
    }
    return true;
}

int HeroRecords::LimitLevel(int rank) {
    GameConfig* config = Config();
    if (!config || rank < 0 || rank >= static_cast<int>(config->limitLevel.size())) return 0;
    return config->limitLevel[static_cast<size_t>(rank)];
}

int HeroRecords::LevelCap(int rank) {
    const int limit = LimitLevel(rank);
    // A limit of 40 gives 40, a limit of 80 gives 60, and 0, meaning no entry, gives 60.
    return limit > 0 ? std::min(MaxLevel, limit) : MaxLevel;
}

engine::SceneObject* HeroRecords::PlaceModel(engine::SceneObject& attachment, const CharacterItem& hero) {
    engine::Transform& parent = attachment.transform();
    // Counting down keeps the remaining indices valid whether or not destroy detaches a child at
    // once.
    for (int i = parent.childCount(); i-- > 0;) engine::Object::destroy(&parent.child(i).sceneObject());
    engine::ObjectTemplate* model = hero.GetModel("UI");
    if (!model) return nullptr;
    engine::SceneObject& placed = model->instantiate(&parent);
    placed.transform().localPosition(engine::Vector3::zero());
    return &placed;
}

void HeroRecords::Toast(std::string text) { engine::EventBus::Raise(ShowToastEvent{std::move(text)}); }

void HeroRecords::RaiseSaveChanged() {
    auto hub = GlobalVariables::Instance();
    if (GameDataVariable* variable = hub ? hub->gameDataVariable.get() : nullptr) variable->RaiseChanged();
}

std::string HeroRecords::NotEnough(const BaseItem* item) {
    return "Not enough " + (item ? item->Name() : std::string());
}

void HeroRecords::ShowStars(const std::vector<engine::Ref<engine::Toggle>>& stars, int rank) {
    for (size_t i = 0; i < stars.size(); ++i) {
        engine::Toggle* star = stars[i].get();
        if (!star) continue;
        // For rank 2, stars 0 and 1 are on. The graphic then follows the toggle's own state, not
        // the rank.
        star->isOn(static_cast<int>(i) < rank);
        if (engine::Graphic* lit = star->graphic.get()) lit->enabled(star->isOn());
    }
}
