/*
 * Common steps for runs that play from the home scene into a battle and back. Setup lookups throw
 * a DataError when content or save data is missing, so callers receive references and need no null
 * checks. The save feeds both the home scene's selected hero and the battle inventory. During
 * play, StepWorld advances one frame, ResultWatch keeps handles to the result popups between
 * frames, and BackHome tests for the return. ResultWatch::won only reads the handle that justShown
 * fills in, so justShown has to run first.
 */
#include "app/RunSupport.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <typeinfo>

#include "battle/GameScene.h"
#include "battle/PopupFail.h"
#include "battle/PopupVictory.h"
#include "battle/WeaponConfig.h"
#include "data/CharacterInstanceSave.h"
#include "data/GameData.h"
#include "data/GlobalVariables.h"
#include "data/inventory/Inventory.h"
#include "data/inventory/SlotInventory.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Format.h"
#include "engine/data/DataError.h"
#include "engine/data/DeepCopy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/state/SharedVariable.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "home/HomeScene.h"

namespace Trovek::App {

GlobalVariables& RequireHub() {
    GlobalVariables* hub = GlobalVariables::Instance().get();
    if (!hub) throw engine::DataError("GlobalVariables", {}, "the content has no hub of global variables");
    return *hub;
}

// Returns the record inside the save, not a copy, so changes made through it reach the save. If
// two records share the ID, the first one is used.
CharacterInstanceSave& SelectedHeroRecord(GameData& save, const std::string& recordName) {
    auto hero = std::find_if(save.characterInventory.begin(), save.characterInventory.end(),
                             [&](const CharacterInstanceSave& c) { return c.characterID == save.selectCharacter; });
    if (hero == save.characterInventory.end())
        throw engine::DataError(recordName, "selectCharacter", "the selected hero has no record");
    return *hero;
}

HomeScene& CreateHomeScene(engine::SceneObject& root, GlobalVariables& hub, const GameData& save) {
    HomeScene& home = engine::SceneObject::create("Home", root.transform()).addComponent<HomeScene>();
    home.GameDataVariable = hub.gameDataVariable;
    home.variableInBattle = hub.mainCharacterDataVariable;
    home.selectCharacter =
        engine::AssetDatabase::current().find<engine::SharedVariable<std::string>>("SelectCharacter");
    // The "SelectCharacter" asset takes precedence and the hub's variable is the fallback. With
    // neither, the home scene is returned without a selection.
    if (!home.selectCharacter) home.selectCharacter = hub.choosenCharacter;
    if (auto* chosen = home.selectCharacter.get()) chosen->value(save.selectCharacter);
    return home;
}

void HandOverEquippedWeapons(GameData& save, const CharacterInstanceSave& hero) {
    if (!save.mainGameInventory) save.mainGameInventory = std::make_shared<Inventory>();
    if (!hero.inventory) return;
    // Weapons are appended as deep copies, leaving the hero's own stacks out of the battle
    // inventory. Empty slots and other items are skipped. Nothing is cleared first, so a second
    // call adds the same weapons again.
    for (const auto& stack : hero.inventory->slots)
        if (stack && stack->GetItem<Sabrel::UI::Battle::WeaponConfig>())
            save.mainGameInventory->slots.push_back(std::make_shared<SlotInventory>(engine::deepCopy(*stack)));
}

bool ResultWatch::justShown(engine::World& world, bool inBattle) {
    if (inBattle && !victory) victory = world.findObjectOfType<PopupVictory>(true);
    if (inBattle && !defeat) defeat = world.findObjectOfType<PopupFail>(true);
    // The flag latches: after one true, later calls return false for as long as this watch is
    // kept.
    if (seen) return false;
    const PopupVictory* won = victory.get();
    const PopupFail* lost = defeat.get();
    seen = (won && won->Shown()) || (lost && lost->ResultShown());
    return seen;
}

bool ResultWatch::won() const {
    const PopupVictory* shown = victory.get();
    return shown && shown->Shown();
}

bool BackHome(engine::World& world, bool inBattle, const engine::SceneObject* homeRoot) {
    return !inBattle && world.findScene(GameScene::SceneName) == nullptr && homeRoot && homeRoot->activeSelf();
}

void StepWorld(float delta) {
    engine::World& world = engine::World::current();
    // The clock type is final: a type test costs less than a cast search every frame.
    engine::WallClock& clock = world.wallClock();
    // Moved before the step, so code run by the step reads the new time. Rounding matters because
    // floats fall slightly short: 0.02f times 1e9 is about 19999999.55, which becomes 20000000 ns
    // where truncation would lose one.
    if (typeid(clock) == typeid(engine::ManualWallClock))
        static_cast<engine::ManualWallClock&>(clock).advance(
            std::chrono::nanoseconds(static_cast<long long>(std::llround(double(delta) * 1e9))));
    world.step(delta);
}

// With `since` at 10 and the game time at 12.5, the line starts with "[2.50s] ".
std::string Stamped(double since, const std::string& line) {
    return engine::format("[{0:0.00}s] ", engine::Time::time() - since) + line;
}

}  // namespace Trovek::App
