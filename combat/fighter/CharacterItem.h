#pragma once
// A fighter kind (hero, enemy, boss): a database item whose ID is the kind id and whose model
// is the template of the fighter's visual model. It sets up a fighter's stat container for a
// record and builds fighters, reusing dead ones of the same id from a process-wide free list.
//
// Free lists: one element per distinct fighter id ever built (`poolEnemy`), with the last hit
// cached so that a wave of one kind finds its list without a scan. A dead fighter that is put
// away goes back to its list 100 ms of wall-clock time later (see Character). A build takes
// the first fighter of the list; entries whose fighter is gone (destroyed with an earlier
// battle scene) are all dropped first. A fighter built as a new instance is never listed while
// it lives.

#include <memory>
#include <string_view>
#include <vector>

#include "combat/fighter/CharacterBaseComponent.h"
#include "combat/fighter/CharacterPoolElement.h"
#include "data/BaseAbstractItem.h"
#include "data/CharacterInstanceSave.h"
#include "data/CharacterUpgradeConfig.h"
#include "data/inventory/WeaponClassItem.h"
#include "data/stats/AttributeItem.h"
#include "data/stats/StatConfig.h"
#include "data/stats/StatModiferConfig.h"

class AbilityItem;
class Character;
class IStatContainer;

namespace engine {
class SceneObject;
}

class CharacterItem : public BaseAbstractItem {
public:
    // Base stats, initialised at the record's level.
    std::vector<std::shared_ptr<StatConfig>> stats;
    std::vector<engine::Ref<AttributeItem>> attributes;
    // Modifiers every fighter of this kind gets (their source is the fighter's container).
    std::vector<StatModiferConfig> characterStatsBooster;
    // The kind's own abilities, read by the fighter's ability module.
    std::vector<engine::Ref<AbilityItem>> abilities;
    // Configured per asset; nothing reads it while the game runs.
    engine::Ref<WeaponClassItem> weaponClassItem;
    // The hero screens show such a hero as not yet available.
    bool comingSoon = false;
    std::vector<std::shared_ptr<CharacterBaseComponent>> characterComponents;
    // Unlock and upgrade prices of the hero screens.
    std::shared_ptr<CharacterUpgradeConfig> upgradeConfig;

    // ---- Free lists, for the whole process ----
    inline static std::vector<CharacterPoolElement> poolEnemy;
    inline static std::shared_ptr<CharacterInstanceSave> lastData;
    inline static std::shared_ptr<CharacterFreeList> lastestPool;
    // Forgets every free list and the cached hit (the fighters themselves are not touched).
    static void ClearPool();

    // The kind a record names: the first CharacterItem of the database with the record's id,
    // cached while the cached item is alive and still has that id; null when none matches.
    static CharacterItem* Of(const CharacterInstanceSave& record);
    // A new record of this kind: empty inventory, numbers 0.
    std::shared_ptr<CharacterInstanceSave> NewRecord() const;

    // Sets up a fighter's container for a record: each base stat at the record's level, each
    // attribute, then the boosters of the record's kind with the container as their source.
    void InitData(IStatContainer* statContainer, const CharacterInstanceSave& dataInstance) const;

    // Builds or reuses a fighter of this kind for the record. `layer` and `team` (0 hero side,
    // 1 enemies) apply to a new fighter; `existModel` is a placed model or null; `newInstance`
    // forces a new fighter. A reused fighter takes the record's level (it keeps its own record
    // object), gets its stats again and comes back inactive, where it was; a new one is
    // inactive, initialised and tied to the free list. Null when the record is null, or when
    // it names another kind that the database does not hold (logged).
    Character* BuildCharacter(const std::shared_ptr<CharacterInstanceSave>& Data, int layer, int team,
                              engine::SceneObject* existModel = nullptr, bool newInstance = false);

    static void describe(engine::FieldList<CharacterItem>& f);

private:
    static std::shared_ptr<CharacterFreeList> FreeListFor(const CharacterInstanceSave& record);
};
