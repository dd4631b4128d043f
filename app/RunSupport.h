#pragma once
// What the headless runs (a chapter, the boss duel, a day) share: the content's hub, the
// selected hero's record, the home scene they play from, and a frame on a fixed delta.

#include <string>

#include "engine/scene/Object.h"

class CharacterInstanceSave;
class GameData;
class GlobalVariables;
class HomeScene;
namespace engine {
class SceneObject;
class World;
}  // namespace engine
namespace Trovek {
class PopupFail;
class PopupVictory;
}  // namespace Trovek

namespace Trovek::App {

// The content's hub of global variables; a content error when there is none.
GlobalVariables& RequireHub();

// The record of the hero `save` selects; a content error on `recordName` when it has none.
CharacterInstanceSave& SelectedHeroRecord(GameData& save, const std::string& recordName);

// The home scene as the game builds it under `root`, wired to the hub and selecting the
// record's hero.
HomeScene& CreateHomeScene(engine::SceneObject& root, GlobalVariables& hub, const GameData& save);

// The hand-over of a battle: the weapons the player equipped on the hero at home go into the
// battle inventory.
void HandOverEquippedWeapons(GameData& save, const CharacterInstanceSave& hero);

// The battle's result popups, found once a battle runs.
struct ResultWatch {
    engine::Ref<PopupVictory> victory;
    engine::Ref<PopupFail> defeat;
    bool seen = false;
    // True on the one frame the victory or the defeat first shows.
    bool justShown(engine::World& world, bool inBattle);
    // Once seen: the victory showed.
    bool won() const;
};

// The battle is over and gone and the home root shows again.
bool BackHome(engine::World& world, bool inBattle, const engine::SceneObject* homeRoot);

// One frame of the current world: a manual wall clock moves with it, so a run repeats exactly.
void StepWorld(float delta);

// A run's output line, stamped with the game seconds since `since`.
std::string Stamped(double since, const std::string& line);

}  // namespace Trovek::App
