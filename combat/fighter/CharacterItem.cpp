#include "combat/fighter/CharacterItem.h"

#include <algorithm>

#include "combat/abilities/AbilityItem.h"
#include "combat/fighter/Character.h"
#include "data/GameDatabase.h"
#include "data/stats/IStatContainer.h"
#include "data/stats/StatHolder.h"
#include "data/stats/StatItem.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {
// The last kind resolved; a record carries no cache of its own here.
engine::Ref<CharacterItem> lastResolved;
}  // namespace

void CharacterItem::ClearPool() {
    poolEnemy.clear();
    lastData.reset();
    lastestPool.reset();
    lastResolved = nullptr;
}

namespace {
// The free lists hold fighters of the world that is going away.
[[maybe_unused]] const bool freeListsReset = (engine::World::onReset(&CharacterItem::ClearPool), true);
}  // namespace

CharacterItem* CharacterItem::Of(const CharacterInstanceSave& record) {
    if (CharacterItem* cached = lastResolved.get(); cached && cached->ID == record.characterID) return cached;
    auto database = GameDatabase::Instance();
    if (!database) return nullptr;
    // The first fighter kind with that id, the id compared before the kind is asked.
    CharacterItem* item = database->GetItem<CharacterItem>(record.characterID);
    if (item) lastResolved = item;
    return item;
}

std::shared_ptr<CharacterInstanceSave> CharacterItem::NewRecord() const {
    auto record = std::make_shared<CharacterInstanceSave>();
    record->characterID = ID;
    return record;
}

void CharacterItem::InitData(IStatContainer* statContainer, const CharacterInstanceSave& dataInstance) const {
    if (!statContainer) return;
    for (const auto& config : stats) {
        if (!config) continue;
        if (StatItem* item = config->statItem())
            item->InitData(statContainer, StatInstance{config->StatID, dataInstance.levelCharacter}, config);
    }
    for (const auto& attribute : attributes)
        if (AttributeItem* item = attribute.get()) item->Init(statContainer);
    const CharacterItem* kind = Of(dataInstance);
    if (!kind) kind = this;
    // The container is the source, so a reuse can take all of them back at once.
    for (const StatModiferConfig& booster : kind->characterStatsBooster)
        statContainer->AddStatModifer(booster.StatID(), booster.Clone(ObjectKey(statContainer)));
}

std::shared_ptr<CharacterFreeList> CharacterItem::FreeListFor(const CharacterInstanceSave& record) {
    if (lastData && *lastData == record && lastestPool) return lastestPool;
    for (CharacterPoolElement& element : poolEnemy)
        if (element.data && *element.data == record && element.characterInstance) {
            lastData = element.data;
            lastestPool = element.characterInstance;
            return lastestPool;
        }
    // The key needs only the id; the caller's record (and its inventory) is not copied.
    CharacterPoolElement element;
    element.data = std::make_shared<CharacterInstanceSave>();
    element.data->characterID = record.characterID;
    element.data->levelCharacter = record.levelCharacter;
    element.characterInstance = std::make_shared<CharacterFreeList>();
    poolEnemy.push_back(element);
    lastData = element.data;
    lastestPool = element.characterInstance;
    return lastestPool;
}

Character* CharacterItem::BuildCharacter(const std::shared_ptr<CharacterInstanceSave>& Data, int layer, int team,
                                         engine::SceneObject* existModel, bool newInstance) {
    if (!Data) return nullptr;
    // A record of another kind that the database does not know is refused: building it as
    // this kind would overwrite its id and hand a player the wrong fighter.
    if (Data->characterID != ID && !Of(*Data)) {
        engine::Log::error("CharacterItem \"" + ID + "\": the record names the fighter kind \"" + Data->characterID +
                           "\", which the database does not hold; nothing is built");
        return nullptr;
    }
    std::shared_ptr<CharacterFreeList> list = FreeListFor(*Data);

    Character* reused = nullptr;
    if (!newInstance) {
        // Fighters destroyed with an earlier battle scene are all dropped at once.
        std::erase_if(*list, [](const engine::Ref<Character>& c) { return !c; });
        if (!list->empty()) {
            reused = list->front().get();
            list->erase(list->begin());
        }
    }

    if (reused) {
        reused->data->levelCharacter = Data->levelCharacter;
        if (StatHolder* holder = reused->StatHolder()) {
            holder->RemoveAllStatModifierFromSource(ObjectKey(static_cast<IStatContainer*>(holder)));
            const CharacterItem* kind = Of(*Data);
            if (!kind) kind = this;
            kind->InitData(holder, *Data);
            holder->Init();
        }
        return reused;
    }

    engine::SceneObject& object = engine::SceneObject::create(ID, false);
    object.layer(layer);
    Character& fighter = object.addComponent<Character>();
    fighter.teamID = team;
    fighter.main = team == 0;
    fighter.characterItem = this;
    fighter.Initialization(Data, existModel);
    // Tied to its list, but listed only once it is dead and put away.
    fighter.ParentPool = list;
    return &fighter;
}

void CharacterItem::describe(engine::FieldList<CharacterItem>& f) {
    f.base<BaseAbstractItem>();
    f.field("stats", &CharacterItem::stats);
    f.field("attributes", &CharacterItem::attributes);
    f.field("characterStatsBooster", &CharacterItem::characterStatsBooster);
    f.field("abilities", &CharacterItem::abilities);
    f.field("weaponClassItem", &CharacterItem::weaponClassItem);
    f.field("comingSoon", &CharacterItem::comingSoon);
    f.field("characterComponents", &CharacterItem::characterComponents);
    f.field("upgradeConfig", &CharacterItem::upgradeConfig);
}

ENGINE_KIND(CharacterItem);
