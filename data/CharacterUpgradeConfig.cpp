/*
 * Names the blueprint count and the two price fields for the engine's field list, then registers
 * the type as a kind.
 */
#include "data/CharacterUpgradeConfig.h"

#include "engine/data/Kinds.h"

void CharacterUpgradeConfig::describe(engine::FieldList<CharacterUpgradeConfig>& f) {
    f.field("bluePrintToUnlock", &CharacterUpgradeConfig::bluePrintToUnlock);
    f.field("upgradePrice", &CharacterUpgradeConfig::upgradePrice);
    f.field("unlockPrice", &CharacterUpgradeConfig::unlockPrice);
}

ENGINE_KIND(CharacterUpgradeConfig);
