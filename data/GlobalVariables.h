#pragma once
// The hub through which the subsystems find their shared state: shared variables (chapter
// and wave, the save record, the main, battle-hero and mine inventories, the chosen hero,
// music and sound), shared events, a few templates and tables, the battle mode and energy
// deposit of the running battle, and the currency accessors. A configuration asset with one
// instance (the last one loaded).
//
// The hub is the chapter source of the balancing formulas (current chapter and wave) while
// it is the loaded instance.
//
// Currencies: the main game inventory is the save record's; "Star" lives in the inventory of
// the battle hero's record (mainCharacterDataVariable) at the moment of the call. The
// setters set an absolute amount (Inventory::SetQuantity: an existing stack is overwritten
// and announced on the shared inventory channel, a missing one is added); a negative amount
// is refused by the inventory. SetCoin and SetGem report the difference that was actually
// stored to analytics. Without the record or its variable (for stars: without a battle hero
// record, one with a kind id) the getters read 0 and the setters log and change nothing.
//
// Several fields hold types of the battle and hero layers; they are named here only, so a
// caller includes the header of the type it uses.

#include <memory>
#include <string>
#include <string_view>

#include "data/BattleMode.h"
#include "data/CategoryCollection.h"
#include "data/GameDatabase.h"
#include "data/IChapterProgress.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/state/SharedEvent.h"
#include "engine/state/SharedVariable.h"
#include "framework/GlobalConfig.h"

class Character;
class CharacterInstanceSaveVariable;
class ColorDefineRarity;
class GameData;
class GameDataVariable;
class Inventory;
class InventoryVariable;
namespace RPG::Scripts {
class CharacterInventory;
}
namespace Trovek {
class LevelData;
class RollWeapon;
}  // namespace Trovek

class GlobalVariables : public GlobalConfig<GlobalVariables>, public IChapterProgress {
public:
    // Kept so that these load with the hub; code uses their own instances.
    engine::Ref<::CategoryCollection> CategoryCollection;
    engine::Ref<::GameDatabase> GameDatabase;
    engine::Ref<Trovek::LevelData> levelData;
    engine::Ref<Trovek::RollWeapon> rollWeapon;
    // Null when not configured.
    std::shared_ptr<ColorDefineRarity> ColorDefine;
    engine::Ref<engine::ObjectTemplate> dodgeText;
    engine::AssetReference mainDamageText;
    engine::Ref<engine::ObjectTemplate> healthTemplate;
    // Chapter played or shown, counted from 1.
    engine::Ref<engine::SharedVariable<int>> currentChapter;
    engine::Ref<engine::SharedVariable<int>> currentBestChapter;
    // Wave of the running battle.
    engine::Ref<engine::SharedVariable<int>> currentWave;
    // Mine level.
    engine::Ref<engine::SharedVariable<int>> levelChallenge;
    engine::Ref<engine::SharedVariable<std::string>> choosenCharacter;
    // In battle: the battle hero's own inventory.
    engine::Ref<InventoryVariable> mainInventory;
    // The record of the hero in the running battle.
    engine::Ref<CharacterInstanceSaveVariable> mainCharacterDataVariable;
    engine::Ref<RPG::Scripts::CharacterInventory> characterInventory;
    // The save record; every change notification saves it.
    engine::Ref<GameDataVariable> gameDataVariable;
    engine::Ref<InventoryVariable> mineInventory;
    engine::Ref<engine::SharedEvent<>> showBossDuelEvent;
    engine::Ref<engine::SharedEvent<>> showRate;
    engine::Ref<engine::SharedEvent<>> showDaily;
    engine::Ref<engine::ObjectTemplate> rebornVFX;
    engine::Ref<engine::SharedVariable<bool>> music;
    engine::Ref<engine::SharedVariable<bool>> sound;
    engine::Ref<engine::SharedEvent<>> hitCharacter;

    ~GlobalVariables() override;

    // The hero fighter of the running battle (the battle's hand-over slot); absent outside
    // a battle and once that fighter is gone.
    static engine::Ref<Character> MainPlayer();

    // Run-time state of the battle being prepared or played; not saved.
    BattleMode battleMode() const { return battleMode_; }
    void battleMode(BattleMode value) { battleMode_ = value; }
    // Energy taken for the running battle.
    int DepositEnergy() const { return depositEnergy_; }
    void DepositEnergy(int value) { depositEnergy_ = value; }

    int Coin() const;
    void SetCoin(int value, std::string_view placement);
    int Gem() const;
    void SetGem(int value, std::string_view placement);
    int Energy() const;
    void Energy(int value);
    int Star() const;
    void Star(int value);
    void Save() {}

    // The save record held by gameDataVariable and its main inventory; null without them.
    GameData* Record() const;
    Inventory* MainGameInventory() const;

    int CurrentChapter() const override;
    int CurrentWave() const override;

    void onAfterLoad() override;
    void onDisable() override;

    static void describe(engine::FieldList<GlobalVariables>& f);

private:
    Inventory* starInventory() const;
    void setCurrency(const char* id, int value, std::string_view placement, bool report);

    BattleMode battleMode_ = BattleMode::Normal;
    int depositEnergy_ = 0;
};
