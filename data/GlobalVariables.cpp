/*
 * Gives the game one point of access to the player's currencies, the chapter and the wave, all of
 * which live in other assets this one refers to. Coins, gems and energy are read from the save
 * record's main inventory and written through one shared setter, which also notes the change in
 * the item journal. Stars belong to the battle hero's own inventory and bypass that setter. When
 * the record, inventory or variable is absent, number getters give 0 and currency setters log a
 * warning and change nothing. Loading the asset makes it the current instance and the chapter
 * source of the balancing formulas, and disabling or destroying it withdraws it.
 */
#include "data/GlobalVariables.h"

#include "battle/GlobalBattleVariable.h"
#include "battle/LevelData.h"
#include "battle/RollWeapon.h"
#include "data/CharacterInstanceSaveVariable.h"
#include "data/GlobalCombatVariables.h"
#include "data/GameDataVariable.h"
#include "data/ItemJournal.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/scene/World.h"
#include "heroes/CharacterInventory.h"
#include "heroes/ColorDefineRarity.h"
#include "heroes/InventoryVariable.h"
#include "services/AppEventTrackerManager.h"

// Covers an object destroyed without being disabled first, since the formulas were handed a bare
// pointer to it.
GlobalVariables::~GlobalVariables() { IChapterProgress::uninstall(this); }

// Reads the battle's static slot, so the result is absent after a world reset until a new hero is
// put there.
engine::Ref<Character> GlobalVariables::MainPlayer() { return Trovek::GlobalBattleVariable::MainPlayer; }

// The pointer leads into the variable's own value, so a change made through it does not pass the
// variable's notifying setter.
GameData* GlobalVariables::Record() const {
    GameDataVariable* variable = gameDataVariable.get();
    return variable ? &variable->value() : nullptr;
}

Inventory* GlobalVariables::MainGameInventory() const {
    GameData* record = Record();
    return record ? record->mainGameInventory.get() : nullptr;
}

Inventory* GlobalVariables::starInventory() const {
    // A record without a kind id is the variable's empty placeholder, not a hero.
    CharacterInstanceSaveVariable* variable = mainCharacterDataVariable.get();
    if (!variable || variable->value().characterID.empty()) return nullptr;
    return variable->value().inventory.get();
}

// The value is the new total, not an amount to add. Callers that hold only a difference must add
// it to the current quantity first.
void GlobalVariables::setCurrency(const char* id, int value, std::string_view placement, bool report) {
    Inventory* inventory = MainGameInventory();
    if (!inventory) {
        engine::Log::warning(std::string("GlobalVariables: no save record; ") + id + " not set");
        return;
    }
    // Serves both differences below. With 120 coins and a value of 70, the journal gets 70 - 120 =
    // -50; that subtraction is done in long long so that distant int values cannot overflow.
    const int before = inventory->GetQuantity(id, "Currency");
    // Noted first: the change saves itself (the manager hears it) before SetQuantity returns.
    ItemJournal::Note(id, "Currency", static_cast<long long>(value) - before,
                      placement.empty() ? std::string_view(id) : placement);
    inventory->SetQuantity(id, "Currency", value);
    // The quantity is read back, so analytics receive the change the inventory really made, while
    // the journal holds the one requested. A set that changes nothing still reports, with 0.
    if (report) Ixel::Pellora::AppEventTrackerManager::Currency(inventory->GetQuantity(id, "Currency") - before, placement, id);
}

int GlobalVariables::Coin() const {
    const GameData* record = Record();
    return record ? record->Coin() : 0;
}

void GlobalVariables::SetCoin(int value, std::string_view placement) { setCurrency("Coin", value, placement, true); }

int GlobalVariables::Gem() const {
    const Inventory* inventory = MainGameInventory();
    return inventory ? inventory->GetQuantity("Gem", "Currency") : 0;
}

void GlobalVariables::SetGem(int value, std::string_view placement) { setCurrency("Gem", value, placement, true); }

int GlobalVariables::Energy() const {
    const Inventory* inventory = MainGameInventory();
    return inventory ? inventory->GetQuantity("Energy", "Currency") : 0;
}

// Energy is not reported to analytics. With the placement left empty, the journal entry carries
// "Energy" as its placement.
void GlobalVariables::Energy(int value) { setCurrency("Energy", value, {}, false); }

int GlobalVariables::Star() const {
    const Inventory* inventory = starInventory();
    return inventory ? inventory->GetQuantity("Star", "Currency") : 0;
}

// Sets the hero's total directly, with no journal note and no analytics report, unlike the other
// currencies.
void GlobalVariables::Star(int value) {
    Inventory* inventory = starInventory();
    if (!inventory) {
        engine::Log::warning("GlobalVariables: no battle hero record; stars not set");
        return;
    }
    inventory->SetQuantity("Star", "Currency", value);
}

// A result of 0 can also mean that no chapter variable is assigned, so callers cannot tell the two
// cases apart.
int GlobalVariables::CurrentChapter() const {
    const auto* v = currentChapter.get();
    return v ? v->value() : 0;
}

int GlobalVariables::CurrentWave() const {
    const auto* v = currentWave.get();
    return v ? v->value() : 0;
}

// The base step must stay, because it is what makes this asset the one returned by Instance().
void GlobalVariables::onAfterLoad() {
    GlobalConfig::onAfterLoad();
    // The loaded instance is where the balancing formulas read the chapter.
    IChapterProgress::install(this);
}

void GlobalVariables::onDisable() { IChapterProgress::uninstall(this); }

// The names are plain strings, independent of the members, so renaming a member does not change
// its key. Keep spellings such as "choosenCharacter" in step with the stored content.
void GlobalVariables::describe(engine::FieldList<GlobalVariables>& f) {
    f.field("CategoryCollection", &GlobalVariables::CategoryCollection);
    f.field("GameDatabase", &GlobalVariables::GameDatabase);
    f.field("levelData", &GlobalVariables::levelData);
    f.field("rollWeapon", &GlobalVariables::rollWeapon);
    f.field("ColorDefine", &GlobalVariables::ColorDefine);
    f.field("dodgeText", &GlobalVariables::dodgeText);
    f.field("mainDamageText", &GlobalVariables::mainDamageText);
    f.field("healthTemplate", &GlobalVariables::healthTemplate);
    f.field("currentChapter", &GlobalVariables::currentChapter);
    f.field("currentBestChapter", &GlobalVariables::currentBestChapter);
    f.field("currentWave", &GlobalVariables::currentWave);
    f.field("levelChallenge", &GlobalVariables::levelChallenge);
    f.field("choosenCharacter", &GlobalVariables::choosenCharacter);
    f.field("mainInventory", &GlobalVariables::mainInventory);
    f.field("mainCharacterDataVariable", &GlobalVariables::mainCharacterDataVariable);
    f.field("characterInventory", &GlobalVariables::characterInventory);
    f.field("gameDataVariable", &GlobalVariables::gameDataVariable);
    f.field("mineInventory", &GlobalVariables::mineInventory);
    f.field("showBossDuelEvent", &GlobalVariables::showBossDuelEvent);
    f.field("showRate", &GlobalVariables::showRate);
    f.field("showDaily", &GlobalVariables::showDaily);
    f.field("rebornVFX", &GlobalVariables::rebornVFX);
    f.field("music", &GlobalVariables::music);
    f.field("sound", &GlobalVariables::sound);
    f.field("hitCharacter", &GlobalVariables::hitCharacter);
}

ENGINE_KIND(GlobalVariables);

namespace {
// The battle's hero and the combat hand-over slots name fighters of the world going away.
[[maybe_unused]] const bool handOverReset = (engine::World::onReset([] {
                                                 Trovek::GlobalBattleVariable::MainPlayer = nullptr;
                                                 GlobalCombatVariables::MainPlayer = nullptr;
                                                 GlobalCombatVariables::selectTarget = nullptr;
                                                 GlobalCombatVariables::slotAbility = 100;
                                             }),
                                             true);
}  // namespace
