#pragma once
// An item a fighter wears: stat bonuses given to the wearer while it is equipped, an
// animator flag raised meanwhile, and a highest level.

#include <string>
#include <vector>

#include "data/inventory/BaseItem.h"
#include "data/inventory/IEquipAble.h"
#include "data/inventory/WeaponClassItem.h"
#include "data/stats/StatModiferConfig.h"

class EquipmentItem : public RPG::Scripts::Inventory::BaseItem, public IEquipAble {
public:
    // Animator flag set on the fighter while the item is worn; empty for none.
    std::string animationBool;
    std::vector<StatModiferConfig> characterStatsBooster;
    int levelMax = 0;
    // Kept in the asset; nothing reads it.
    engine::Ref<WeaponClassItem> itemClass;

    // The wearer's stat bonuses; kinds may compute their own.
    virtual std::vector<StatModiferConfig> CharacterStatsBooster() const { return characterStatsBooster; }
    // levelMax, at least 1.
    int LevelMax() const { return levelMax < 2 ? 1 : levelMax; }

    static void describe(engine::FieldList<EquipmentItem>& f);
};
