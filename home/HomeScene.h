#pragma once
// The home scene's controller: starting a normal battle for energy, the battle hand-over,
// and what the home screen shows next whenever the home root becomes active (after launch
// and after every battle; at the end of that frame, so every button of the root is enabled):
// features reached by chapter progress are unlocked and queued for
// their presentation, then the next-step check runs, in this order, the first step that
// applies ending it: the equipment tutorial, the start of the chapter-chest tutorial, the
// seven-day login box, the presentation of the first waiting feature, then the endless offer
// (only from the start sequence after a won or abandoned normal battle) or the rate prompt
// (after a win, once per activation).
//
// Nothing is charged or handed over while the loading overlay runs a transition. Unlocks and
// presentations are saved as they happen, so a presentation is never shown twice.

#include <string>

#include "data/BattleMode.h"
#include "engine/core/EventBus.h"
#include "engine/data/Fields.h"
#include "engine/state/SharedEvent.h"
#include "engine/state/SharedVariable.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "framework/Singleton.h"
#include "home/UnlockFeatureEvent.h"

class CharacterInstanceSaveVariable;
class GameDataVariable;
class GameData;
class VeltGroupTabUI;

class HomeScene : public Singleton<HomeScene>, public engine::IBusListener<UnlockFeatureCompleteEvent> {
public:
    static constexpr int BattleEnergy = 5;
    static constexpr int EquipmentTab = 0;
    static constexpr int BossDuelTab = 4;

    engine::Ref<::GameDataVariable> GameDataVariable;
    // The record the battle scene builds its hero from.
    engine::Ref<CharacterInstanceSaveVariable> variableInBattle;
    engine::Ref<engine::SharedVariable<std::string>> selectCharacter;
    engine::Ref<VeltGroupTabUI> menuTab;
    engine::Ref<engine::SharedEvent<>> showEndless;
    // The home screen's play button: its clicks call PlayNormal() while the controller is enabled.
    engine::Ref<engine::Button> playButton;
    // The rate prompt was raised in this activation of the home root.
    bool IsShowRate = false;

    // The play button: refused with the toast "Not enough energy" at 4 energy or less (read
    // after the energy is brought up to date); otherwise a normal battle, charged 5 energy
    // (kept as the deposit the victory refunds) once the hand-over went through.
    void PlayNormal();
    // Hands the battle over: a copy of the selected hero's record whose inventory holds copies
    // of the equipped main-inventory stacks other than "Star" (its card counters reset), the
    // current wave 0, then the battle scene is added beside the home scene. Refused, with the
    // reason logged, while a transition runs, when no hero record has the selected id, when
    // the chapter, boss variant or mine level of the battle mode is not configured, or when the
    // overlay refuses the load. True when the battle is on its way.
    bool Play();
    // The hand-over without the load (and its refusals but the transition's): the first
    // launch's battle, which the overlay adds itself, takes its hero from it too.
    bool HandOver();

    void CheckTutorial(bool enableScene);
    void CheckTutorialEvent() { CheckTutorial(false); }
    void OnChangeTutorialEvent();
    void OnChangeTutorialKeyEvent();
    void OnBusEvent(const UnlockFeatureCompleteEvent& e) override;

    // The unlock rule: every row reached by BestZone and BestWave is unlocked and queued;
    // true when one was new.
    static bool UnlockReachedFeatures(GameData& data);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<HomeScene>& f);

private:
    engine::Routine DelayEnable();
    engine::Routine StartSequence();
    GameData* record() const;
    void save() const;
    // Removes the feature from the waiting list, plays its button's unlock and announces it.
    void presented(GAME_FEATURE feature);
};
