#pragma once
// The home scene's controller, so far only the battle hand-over (Play): the home screen's
// flow, its start sequence and the feature unlocks come with the home screens.

#include <string>

#include "engine/data/Fields.h"
#include "engine/state/SharedVariable.h"
#include "framework/Singleton.h"

class CharacterInstanceSaveVariable;
class GameDataVariable;

class HomeScene : public Singleton<HomeScene> {
public:
    engine::Ref<::GameDataVariable> GameDataVariable;
    // The record the battle scene builds its hero from.
    engine::Ref<CharacterInstanceSaveVariable> variableInBattle;
    engine::Ref<engine::SharedVariable<std::string>> selectCharacter;

    // Hands the battle over: a copy of the selected hero's record whose inventory holds copies
    // of the equipped main-inventory stacks other than "Star" (each one taken resets the
    // copy's card counters), the current wave 0, then the battle scene is added beside the
    // home scene. Refused, with the reason logged, when no hero record has the selected id or
    // the chapter, boss variant or mine level of the battle mode is not configured.
    void Play();

    static void describe(engine::FieldList<HomeScene>& f);
};
