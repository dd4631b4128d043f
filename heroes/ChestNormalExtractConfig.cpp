/*
 * Hands out a fixed starter weapon while a counter in the purchase save is low, then leaves the
 * drop to the inherited equipment rule.
 */
#include "heroes/ChestNormalExtractConfig.h"

#include "data/GameDatabase.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "heroes/PurchaseSave.h"

int ChestNormalExtractConfig::CountOpen() { return PurchaseSave::Get(CountKey, 0); }
void ChestNormalExtractConfig::CountOpen(int value) { PurchaseSave::Set(CountKey, value); }

std::optional<ItemTreasureInfo> ChestNormalExtractConfig::ExtractData() const {
    const int count = CountOpen();
    // Counts 0 and 1 pass on to the starter weapon and become 1 and 2; from 2 on nothing writes
    // the counter any more.
    if (count > 1) return CharacterEquipmentExtractConfig::ExtractData();
    auto database = GameDatabase::Instance();
    auto* starter = database ? database->GetItem<CharacterEquipmentItem>("AmberGun") : nullptr;
    if (!starter) {
        // Without the starter weapon the counter waits, so a later content fix still gives it.
        engine::Log::error("ChestNormalExtractConfig: the database has no equipment item \"AmberGun\"; plain drop");
        return CharacterEquipmentExtractConfig::ExtractData();
    }
    CountOpen(count + 1);
    ItemTreasureInfo drop;
    // The drop is built by hand here, so the inherited rule takes no part in it.
    drop.item = starter;
    drop.rank = 1;
    drop.quantity = 1;
    return drop;
}

void ChestNormalExtractConfig::describe(engine::FieldList<ChestNormalExtractConfig>& f) {
    f.base<CharacterEquipmentExtractConfig>();
}

ENGINE_KIND(ChestNormalExtractConfig);
