/*
 * Changes and repairs the player's record in place. Features are kept in two lists, one of
 * everything unlocked and one still waiting for its presentation, while coins are no field of
 * their own but a stack in the main inventory. Normalize has to run on a loaded record before code
 * uses its inventory unchecked.
 */
#include "data/GameData.h"

#include <algorithm>

#include "engine/core/Log.h"

GameData::GameData() = default;
GameData::~GameData() = default;
GameData::GameData(GameData&&) noexcept = default;
GameData& GameData::operator=(GameData&&) noexcept = default;

void GameData::AddFeature(GAME_FEATURE feature) {
    // A second unlock of the same feature stops here, so its presentation is not queued again.
    if (IsFeatureUnlocked(feature)) return;
    UnlockedFeatures.push_back(feature);
    WaittingIntroFeature.push_back(feature);
}

bool GameData::IsFeatureUnlocked(GAME_FEATURE feature) const {
    return std::find(UnlockedFeatures.begin(), UnlockedFeatures.end(), feature) != UnlockedFeatures.end();
}

// Without a main inventory the balance reads as 0.
int GameData::Coin() const { return mainGameInventory ? mainGameInventory->GetQuantity("Coin", "Currency") : 0; }

void GameData::Coin(int value) {
    if (!mainGameInventory) {
        engine::Log::warning("GameData: no main inventory; coins not set");
        return;
    }
    mainGameInventory->SetQuantity("Coin", "Currency", value);
}

void GameData::Normalize() {
    ZoneInfoSave.Normalize();
    // Each hero record gets its own repair, since a stored hero may lack an inventory just as the
    // main record may.
    for (auto& hero : characterInventory) hero.Normalize();
    if (!mainGameInventory) mainGameInventory = std::make_shared<Inventory>();
}

void GameData::describe(engine::FieldList<GameData>& f) {
    f.field("ZoneInfoSave", &GameData::ZoneInfoSave);
    f.field("BestZone", &GameData::BestZone);
    f.field("BestWave", &GameData::BestWave);
    f.field("selectCharacter", &GameData::selectCharacter);
    f.field("exp", &GameData::exp);
    f.field("characterInventory", &GameData::characterInventory);
    f.field("mainGameInventory", &GameData::mainGameInventory);
    f.field("levelSlotUpgrade", &GameData::levelSlotUpgrade);
    f.field("lastTimeEnergy", &GameData::lastTimeEnergy);
    f.field("UnlockedFeatures", &GameData::UnlockedFeatures);
    f.field("WaittingIntroFeature", &GameData::WaittingIntroFeature);
    f.field("spawnedReward", &GameData::spawnedReward);
    f.field("levelTalent", &GameData::levelTalent);
    f.field("rewardDailyLong", &GameData::rewardDailyLong);
    f.field("pendingRewards", &GameData::pendingRewards);
}
