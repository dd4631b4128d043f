#include "app/ScriptedPlayer.h"

#include "battle/BattleManager.h"
#include "battle/GameBattleManager.h"
#include "battle/GlobalBattleVariable.h"
#include "battle/NextWaveEvent.h"
#include "battle/PopupFail.h"
#include "battle/PopupVictory.h"
#include "combat/fighter/Character.h"
#include "data/GlobalVariables.h"
#include "data/stats/StatHolder.h"
#include "engine/core/EventBus.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace Trovek::App {

namespace {

// Presses a button the way a tap does; false when it is not on screen or not usable.
bool tap(engine::Button* button) {
    if (!button || !button->isActiveAndEnabled() || !button->interactable()) return false;
    button->press();
    return true;
}

bool onScreen(const engine::Ref<engine::SceneObject>& object) { return object && object->activeInHierarchy(); }

}  // namespace

PopupVictory* ScriptedPlayer::Victory() {
    if (!victory_) victory_ = engine::World::current().findObjectOfType<PopupVictory>(true);
    return victory_.get();
}

PopupFail* ScriptedPlayer::Fail() {
    if (!fail_) fail_ = engine::World::current().findObjectOfType<PopupFail>(true);
    return fail_.get();
}

void ScriptedPlayer::StartPlacement(const std::string& why) {
    placing_ = true;
    ++placementPhases;
    Character* hero = GlobalBattleVariable::MainPlayer.get();
    StatHolder* stats = hero ? hero->StatHolder() : nullptr;
    const int cells = stats ? static_cast<int>(stats->GetStatValue("Slot")) : 0;
    if (say)
        say(why + ": placement phase " + std::to_string(placementPhases) + " (" + std::to_string(cells) + " cells)");
}

bool ScriptedPlayer::TapChests() {
    GameBattleManager* battle = GameBattleManager::Instance().get();
    if (!battle) return false;
    const struct {
        const engine::Ref<engine::SceneObject>& chest;
        const char* name;
        bool opensBoard;
    } chests[] = {{battle->chestEndWave, "weapon chest", true},
                  {battle->chestRollCard, "card chest", false},
                  {battle->rollFortune, "fortune chest", false}};
    for (const auto& c : chests) {
        if (!onScreen(c.chest)) continue;
        if (!tap(c.chest->getComponent<engine::Button>())) continue;
        ++chestsOpened;
        if (say) say(std::string(c.name) + " opened");
        // Without the card roll and the wheel in this build, their chest leads straight on.
        StartPlacement(c.opensBoard ? "the weapon chest reopened the board" : std::string(c.name) + " taken");
        return true;
    }
    return false;
}

void ScriptedPlayer::Act() {
    if (!GameBattleManager::Instance()) return;
    if (!listening_)
        if (BattleManager* hud = BattleManager::Instance().get()) {
            hud->OnBoardOpened.add(this, &ScriptedPlayer::BoardOpened);
            listening_ = true;
        }
    GlobalVariables* hub = GlobalVariables::Instance().get();

    if (auto* victory = Victory(); victory && victory->Shown()) {
        if (!claimed && !victory->Claimed() && tap(victory->claimButton.get())) {
            claimed = true;
            if (say) say("victory claimed");
        }
        return;
    }
    if (auto* fail = Fail()) {
        if (fail->OfferOpen()) {
            const int gems = hub ? hub->Gem() : 0;
            if (gems >= PopupFail::ReviveGems && tap(fail->btnReviveGem.get())) {
                revivedWithGems = true;
                if (say) say("revived for " + std::to_string(PopupFail::ReviveGems) + " gems");
            } else if (tap(fail->btnContinue.get())) {
                declinedRevive = true;
                if (say) say("revive declined (" + std::to_string(gems) + " gems)");
            }
            return;
        }
        if (fail->ResultShown()) {
            if (!claimed && !fail->Claimed() && tap(fail->claimButton.get())) {
                claimed = true;
                if (say) say("defeat claimed");
            }
            return;
        }
    }
    if (TapChests()) return;
    if (placing_) {
        placing_ = false;
        // The board's treasure, merges, placements and rerolls come with the board itself.
        if (say) say("placement skipped: this build has no board to place on");
        ++wavesBegun;
        engine::EventBus::Raise(NextWaveEvent{});
    }
}

}  // namespace Trovek::App
