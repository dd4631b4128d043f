/*
 * Draws an inherited equipment drop and then upgrades it by opening count or by luck, swapping its
 * item for one picked from the S pool. The counter is stored through the helper shared with the
 * gold chest, before anything is drawn.
 */
#include "heroes/ChestSExtractConfig.h"

#include <algorithm>

#include "data/GameDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Kinds.h"
#include "heroes/ChestGoldExtractConfig.h"

std::optional<ItemTreasureInfo> ChestSExtractConfig::ExtractData() const {
    engine::SharedVariable<int>* counter = countOpen.get();
    if (!counter) {
        engine::Log::error("ChestSExtractConfig: countOpen is not set; plain drop");
        return CharacterEquipmentExtractConfig::ExtractData();
    }
    const int next = counter->value() + 1;
    SetChestCounter(*counter, CountKey, next);
    const float r = engine::Random::value();
    // With percentS at 0.01 a draw of 0.005 wins and 0.01 does not; the 50th opening wins whatever
    // the draw.
    const bool s = r < percentS || next % 50 == 0;
    // Drawn even when an S item will replace it: only item and rank are overwritten below, the
    // other fields stay from this drop.
    std::optional<ItemTreasureInfo> drop = CharacterEquipmentExtractConfig::ExtractData();
    if (!drop) return drop;
    if (next % 10 == 0) drop->rank = 3;
    if (s) {
        const std::vector<CharacterEquipmentItem*> pool = GetPoolSItem();
        if (pool.empty()) {
            engine::Log::error("ChestSExtractConfig: no S item to give; the plain drop stays");
        } else {
            drop->item = pool[static_cast<size_t>(engine::Random::range(0, static_cast<int>(pool.size())))];
            drop->rank = 3;
        }
    }
    return drop;
}

std::vector<CharacterEquipmentItem*> ChestSExtractConfig::GetPoolSItem() const {
    std::vector<CharacterEquipmentItem*> pool;
    auto database = GameDatabase::Instance();
    if (!database) return pool;
    for (CharacterEquipmentItem* i : database->GetItems<CharacterEquipmentItem>()) {
        if (!i->itemS) continue;
        const EquipmentCategorySlot* slot = i->categorySlot.get();
        // Slots are compared by address. With a filter set, an item without a slot matches nothing
        // and is left out.
        if (!equipSlotTypes.empty() && std::none_of(equipSlotTypes.begin(), equipSlotTypes.end(),
                                                    [&](const auto& t) { return slot && t.get() == slot; }))
            continue;
        pool.push_back(i);
    }
    return pool;
}

void ChestSExtractConfig::describe(engine::FieldList<ChestSExtractConfig>& f) {
    f.base<CharacterEquipmentExtractConfig>();
    f.field("percentS", &ChestSExtractConfig::percentS);
    f.field("countOpen", &ChestSExtractConfig::countOpen);
}

ENGINE_KIND(ChestSExtractConfig);
