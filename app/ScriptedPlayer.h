#pragma once
// The scripted player of a headless chapter: each frame it looks at what a player would see
// and presses what a player would press.
//
// - Placement phase (the board opened by the HUD, or after a weapon chest): the treasure is
//   tapped once the board shows it, the first weapon offer is dragged with pointer events onto
//   the first free cell it fits once the row has stopped sliding, then the board's begin
//   button is touched through the event system. Merges and rerolls are not played.
// - Between waves: the chest on screen is tapped; the mine's fortune wheel is spun when shown
//   and its prize claimed in the reward popup, the card roll's first card is touched once its
//   reels stop (no reroll, no take-all); both lead to the weapon chest.
// - A piece that wants a video (dropped on the board, or grabbed in its place while the row
//   slides in) raises the watch prompt over the board: it is closed, as the rerolls' videos
//   are not watched either.
// - Defeat: with 100 gems the revive is bought, else declined.
// - Result: claimed once; then it waits for the way home.
//
// It learns of the first placement phase from the HUD (OnBoardOpened), of the others from
// the weapon chest it taps.

#include <functional>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Trovek {
class DungeonCoinFortuneWheel;
class GameBattleManager;
class InteractableObjectManager;
class PopupFail;
class PopupRewardADS;
class PopupVictory;
class RollCardPopup;
}  // namespace Trovek

class UIElement;

namespace Trovek::App {

class ScriptedPlayer : public engine::Component {
public:
    // One line per decision, with the game time; set by the run.
    std::function<void(const std::string&)> say;

    // Off: no offer is dragged; each placement phase begins its wave once the board allows it.
    bool placeOffers = true;
    int placementPhases = 0;
    int placements = 0;
    int drags = 0;  // offers picked up, placed or not
    int wavesBegun = 0;
    int chestsOpened = 0;
    int merges = 0;
    int rerolls = 0;
    bool revivedWithGems = false;
    bool declinedRevive = false;
    bool claimed = false;
    int wheelSpins = 0;
    int wheelClaims = 0;
    int cardsTaken = 0;
    int videosDeclined = 0;

    // Looks and acts; once per frame, after the world's step.
    void Act();
    // The same, given the battle's manager as the run found it after this frame's step (null
    // when there is none): the run has just looked it up.
    void Act(GameBattleManager* battle);

private:
    // The battle's popups, looked up once per battle.
    PopupVictory* Victory();
    PopupFail* Fail();
    DungeonCoinFortuneWheel* Wheel();
    RollCardPopup* Cards();
    // Closes the watch prompt while it shows; true while it holds the player.
    bool DeclineVideo();
    // One step with the fortune wheel; true while it holds the player.
    bool PlayWheel();
    // One step with the card roll; true while it holds the player.
    bool PickCard();
    void StartPlacement(const std::string& why);
    bool TapChests(GameBattleManager& battle);

    engine::Ref<PopupVictory> victory_;
    engine::Ref<PopupFail> fail_;
    engine::Ref<DungeonCoinFortuneWheel> wheel_;
    engine::Ref<RollCardPopup> cards_;
    engine::Ref<PopupRewardADS> videoPrompt_;
    engine::Ref<UIElement> wheelPanel_;
    void BoardOpened() { StartPlacement("the board opened"); }

    // One step of the placement phase per frame; false once the phase is over.
    bool Place(InteractableObjectManager& board);
    // Touches the begin button; false while it cannot be pressed.
    bool BeginWave(InteractableObjectManager& board);
    engine::Vector2 ScreenOf(InteractableObjectManager& board, const engine::Vector3& point) const;

    bool placing_ = false;
    bool placed_ = false;  // the phase's offers are placed: the wave is begun next
    int phaseFrames_ = 0;
    int cardFrames_ = 0;
    bool treasureTapped_ = false;
    int dragFrame_ = 0;  // 0: no drag; then the frames of one drag
    int settleFrames_ = 0;  // frames waited for the row to come to rest
    int nextCell_ = 0;
    int placedBefore_ = 0;
    engine::Vector3 dragFrom_, dragTo_;
    bool listening_ = false;
};

}  // namespace Trovek::App
