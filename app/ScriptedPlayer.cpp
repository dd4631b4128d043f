#include "app/ScriptedPlayer.h"

#include <algorithm>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/DungeonCoinFortuneWheel.h"
#include "battle/GameBattleManager.h"
#include "battle/ButtonAnimation.h"
#include "battle/GlobalBattleVariable.h"
#include "battle/InteractableObjectManager.h"
#include "battle/LayoutControl.h"
#include "battle/Slot.h"
#include "battle/SlotManager.h"
#include "battle/WeaponConfig.h"
#include "battle/WeaponUI.h"
#include "battle/cards/BuffItem.h"
#include "battle/cards/CardInGame.h"
#include "battle/cards/RollCardPopup.h"
#include "battle/PopupFail.h"
#include "battle/PopupRewardADS.h"
#include "battle/PopupVictory.h"
#include "combat/fighter/Character.h"
#include "data/GlobalVariables.h"
#include "data/stats/StatHolder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Button.h"
#include "framework/ui/SpinWheel.h"
#include "framework/ui/UIElement.h"
#include "home/GlobalRewardPanel.h"

namespace Trovek::App {

using Sabrel::UI::Battle::WeaponUI;

namespace {

// Presses a button the way a tap does; false when it is not on screen or not usable.
bool tap(engine::Button* button) {
    if (!button || !button->isActiveAndEnabled() || !button->interactable()) return false;
    button->press();
    return true;
}

// A finger on the button's middle, through the event system: false when it cannot be used or
// something drawn above it would take the touch.
bool touch(engine::Button* button) {
    if (!button || !button->isInteractable()) return false;
    auto* rect = button->sceneObject().getComponent<engine::RectTransform>();
    if (!rect) return false;
    const auto corners = rect->worldCorners();
    engine::Vector3 middle = corners[0] + corners[2];
    middle *= 0.5f;
    const engine::Vector2 point = engine::RectTransformUtility::worldToScreenPoint(nullptr, middle);
    auto& events = engine::EventSystem::current();
    if (engine::ExecuteEvents::getEventHandler<engine::IPointerClickHandler>(events.objectAt(point)) !=
        &button->sceneObject())
        return false;
    events.pointerDown(point);
    events.pointerUp(point);
    return true;
}

// Frames a step waits for the screen to offer what it needs before saying it does not.
constexpr int Patience = 120;

}  // namespace

PopupVictory* ScriptedPlayer::Victory() {
    if (PopupVictory* found = victory_.get()) return found;
    victory_ = engine::World::current().findObjectOfType<PopupVictory>(true);
    return victory_.get();
}

PopupFail* ScriptedPlayer::Fail() {
    if (PopupFail* found = fail_.get()) return found;
    fail_ = engine::World::current().findObjectOfType<PopupFail>(true);
    return fail_.get();
}

DungeonCoinFortuneWheel* ScriptedPlayer::Wheel() {
    if (DungeonCoinFortuneWheel* found = wheel_.get()) return found;
    wheel_ = engine::World::current().findObjectOfType<DungeonCoinFortuneWheel>(true);
    return wheel_.get();
}

bool ScriptedPlayer::PlayWheel() {
    DungeonCoinFortuneWheel* wheel = Wheel();
    if (!wheel) return false;
    if (wheel->PrizeOffered()) {
        // The prize waits in the reward popup until it is claimed.
        GlobalRewardPanel* popup = engine::World::current().findObjectOfType<GlobalRewardPanel>();
        UIElement* panel = popup ? popup->container.get() : nullptr;
        if (panel && panel->IsActive() && tap(popup->claimButton.get())) {
            ++wheelClaims;
            if (say) say("wheel prize claimed");
        }
        return true;
    }
    const SpinWheel* spinner = wheel->wheelManager.get();
    if (spinner && spinner->Spinning()) return true;
    // The panel is content of the wheel: looked up once, not searched for every frame.
    if (!wheelPanel_) wheelPanel_ = wheel->Panel();
    UIElement* panel = wheelPanel_.get();
    if (!panel || !panel->IsActive()) return false;
    if (spinner && tap(spinner->startButton.get())) {
        ++wheelSpins;
        if (say) say("wheel spun");
    }
    return true;
}

RollCardPopup* ScriptedPlayer::Cards() {
    if (RollCardPopup* found = cards_.get()) return found;
    cards_ = engine::World::current().findObjectOfType<RollCardPopup>(true);
    return cards_.get();
}

bool ScriptedPlayer::PickCard() {
    RollCardPopup* popup = Cards();
    UIElement* panel = popup ? popup->container.get() : nullptr;
    if (!panel || !panel->IsActive()) {
        cardFrames_ = 0;
        return false;
    }
    if (popup->Chosen()) return true;  // the popup closes on its own
    // The first card once the reels have stopped; no rerolls, no take-all (both want videos).
    for (const auto& ref : popup->cards) {
        CardInGame* reel = ref.get();
        if (!reel || !reel->sceneObject().activeInHierarchy() || !reel->cacheResult) continue;
        if (reel->CanSelect && !reel->CanSelect()) break;
        const std::string card = reel->cacheResult->ID;
        if (!touch(reel->getComponent<engine::Button>())) break;
        ++cardsTaken;
        if (say) say("card taken: " + card);
        return true;
    }
    if (++cardFrames_ == Patience * 10 && say) say("no card of the roll can be tapped");
    return true;
}

bool ScriptedPlayer::DeclineVideo() {
    if (!videoPrompt_) videoPrompt_ = engine::World::current().findObjectOfType<PopupRewardADS>(true);
    PopupRewardADS* prompt = videoPrompt_.get();
    engine::SceneObject* holder = prompt ? prompt->_holder.get() : nullptr;
    if (!holder || !holder->activeInHierarchy()) return false;
    // Closing plays out over a few frames; the prompt still takes the touches meanwhile.
    if (const UIElement* element = holder->getComponent<UIElement>(); element && !element->IsActive()) return true;
    if (tap(prompt->_buttonClose.get())) {
        ++videosDeclined;
        if (say) say("video prompt closed");
    }
    return true;
}

void ScriptedPlayer::StartPlacement(const std::string& why) {
    // A duel's weapon chest opens the board itself, which tells of it too.
    if (placing_) return;
    placing_ = true;
    phaseFrames_ = 0;
    ++placementPhases;
    Character* hero = GlobalBattleVariable::MainPlayer.get();
    StatHolder* stats = hero ? hero->StatHolder() : nullptr;
    const int cells = stats ? static_cast<int>(stats->GetStatValue("Slot")) : 0;
    if (say)
        say(why + ": placement phase " + std::to_string(placementPhases) + " (" + std::to_string(cells) + " cells)");
}

bool ScriptedPlayer::TapChests(GameBattleManager& battle) {
    const struct {
        const engine::Ref<engine::SceneObject>& chest;
        const char* name;
        bool opensBoard;
    } chests[] = {{battle.chestEndWave, "weapon chest", true},
                  {battle.chestRollCard, "card chest", false},
                  {battle.rollFortune, "fortune chest", false}};
    for (const auto& c : chests) {
        // Each handle is looked up once: a chest off screen costs one liveness check.
        engine::SceneObject* chest = c.chest.get();
        if (!chest || !chest->activeInHierarchy()) continue;
        if (!tap(chest->getComponent<engine::Button>())) continue;
        ++chestsOpened;
        if (say) say(std::string(c.name) + " opened");
        // The mine's wheel and the card roll lead to the weapon chest once they are done.
        if (&c.chest == &battle.rollFortune && Wheel()) return true;
        if (&c.chest == &battle.chestRollCard && Cards()) return true;
        // Without the card roll or the wheel, their chest leads straight on.
        StartPlacement(c.opensBoard ? "the weapon chest reopened the board" : std::string(c.name) + " taken");
        return true;
    }
    return false;
}

void ScriptedPlayer::Act() { Act(GameBattleManager::Instance().get()); }

void ScriptedPlayer::Act(GameBattleManager* battle) {
    if (!battle) return;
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
    if (DeclineVideo()) return;
    if (PlayWheel()) return;
    if (PickCard()) return;
    // Nothing above acted on the way here, so the manager is still the one given.
    if (TapChests(*battle)) return;
    if (placing_) {
        ++phaseFrames_;
        InteractableObjectManager* board = InteractableObjectManager::Instance().get();
        const bool shown = board && board->startGame;
        if (shown && !placed_ && Place(*board)) return;
        placed_ = true;
        if (shown && !BeginWave(*board)) return;
        placing_ = placed_ = false;
        treasureTapped_ = false;
        dragFrame_ = nextCell_ = settleFrames_ = 0;
        if (!shown && say) say("placement skipped: no board on screen");
    }
}

bool ScriptedPlayer::BeginWave(InteractableObjectManager& board) {
    auto* begin = board._buttonBeginWave.get();
    if (touch(begin ? begin->Button() : nullptr)) {
        ++wavesBegun;
        if (say) say("wave begun");
        return true;
    }
    if (phaseFrames_ == Patience * 10 && say) say("the begin button cannot be pressed");
    return false;
}

engine::Vector2 ScriptedPlayer::ScreenOf(InteractableObjectManager& board, const engine::Vector3& point) const {
    return engine::RectTransformUtility::worldToScreenPoint(nullptr, board.transform().transformPoint(point));
}

bool ScriptedPlayer::Place(InteractableObjectManager& board) {
    auto& events = engine::EventSystem::current();
    // The pointer is lifted a little off the piece, as a finger does.
    const engine::Vector3 lift(0, 12, 0);
    switch (dragFrame_) {
        case 0: break;
        case 1: events.pointerMove(ScreenOf(board, dragFrom_ + lift)); ++dragFrame_; return true;
        case 2: events.pointerMove(ScreenOf(board, dragTo_ + lift)); ++dragFrame_; return true;
        case 3: events.pointerUp(ScreenOf(board, dragTo_ + lift)); ++dragFrame_; return true;
        default:
            if (++dragFrame_ < 8) return true;
            dragFrame_ = 0;
            if (static_cast<int>(board.PlacedWeapons().size()) > placedBefore_) {
                ++placements;
                if (say) say("placed an offer on cell " + std::to_string(nextCell_ - 1));
                return false;
            }
            break;
    }
    if (!treasureTapped_) {
        // The board shows its treasure a moment after a weapon chest; the begin button
        // comes with the treasure's offers.
        auto* treasure = board._buttonOpenTreasure.get();
        if (tap(treasure ? treasure->Button() : nullptr)) {
            treasureTapped_ = true;
            if (say) say("treasure opened");
            return true;
        }
        auto* begin = board._buttonBeginWave.get();
        engine::Button* beginButton = begin ? begin->Button() : nullptr;
        if (phaseFrames_ < Patience && !(beginButton && beginButton->isInteractable())) return true;
        treasureTapped_ = true;
    }
    if (!placeOffers) return false;
    // The row slides in (and closes up after a placement); a finger put down mid-slide can land
    // on the piece beside the one aimed at, so a player waits for it to come to rest.
    const std::vector<InteractableObject*> offers = board.Offers();
    const bool sliding = std::any_of(offers.begin(), offers.end(), [](InteractableObject* p) {
        return engine::Tweens::isTweening(p->sceneObject().transform());
    });
    if (sliding && ++settleFrames_ < Patience) return true;
    settleFrames_ = 0;
    WeaponUI* offer = nullptr;
    for (InteractableObject* p : offers)
        if ((offer = dynamic_cast<WeaponUI*>(p))) break;
    SlotManager* grid = board.GetSlotManager();
    if (!offer || !grid) return false;
    // The next free cell; a piece that does not fit there goes back to the row.
    while (nextCell_ < 35) {
        const Slot* cell = grid->GetSlotByID(nextCell_++);
        if (!cell || !cell->CanAttach()) continue;
        placedBefore_ = static_cast<int>(board.PlacedWeapons().size());
        dragFrom_ = offer->Position();
        dragTo_ = LayoutControl::PositionByCoordinate(LayoutControl::CoordinateByIndex(nextCell_ - 1));
        events.pointerDown(ScreenOf(board, dragFrom_));
        dragFrame_ = 1;
        ++drags;
        return true;
    }
    if (say) say("no free cell fits the offer");
    return false;
}

}  // namespace Trovek::App
