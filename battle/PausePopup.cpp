/*
 * Stops game time while the pause menu is open and gives the player two ways out. Both restore the
 * battle's speed through BattleResult; one returns to the fight, the other marks the battle as
 * surrendered and loads home.
 */
#include "battle/PausePopup.h"

#include "battle/BattleResult.h"
#include "data/TrovekUtility.h"
#include "engine/data/Kinds.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIElement.h"
#include "services/AppEventTrackerManager.h"

namespace Trovek {

void PausePopup::Show() {
    engine::Time::timeScale(0);
    if (UIElement* popup = content.get()) popup->show();
}

void PausePopup::Continue() {
    if (UIElement* popup = content.get()) popup->close();
    BattleResult::ResumeBattleSpeed();
}

void PausePopup::HomeClick() {
    // Show left the time scale at 0, so it is restored before the battle is left, and the
    // surrender flag is set before home loads.
    BattleResult::ResumeBattleSpeed();
    TrovekUtility::IsSurender(true);
    BattleResult::LoadHome();
    Ixel::Pellora::AppEventTrackerManager::PushLevelSurender(BattleResult::ModeName(), BattleResult::Chapter());
}

void PausePopup::onCreate() {
    if (auto* button = pauseButton.get()) button->onClick.add(this, &PausePopup::Show);
    if (auto* button = continueButton.get()) button->onClick.add(this, &PausePopup::Continue);
    if (auto* button = homeButton.get()) button->onClick.add(this, &PausePopup::HomeClick);
}

void PausePopup::describe(engine::FieldList<PausePopup>& f) {
    f.field("content", &PausePopup::content);
    f.field("pauseButton", &PausePopup::pauseButton);
    f.field("continueButton", &PausePopup::continueButton);
    f.field("homeButton", &PausePopup::homeButton);
}

}  // namespace Trovek

ENGINE_KIND(Trovek::PausePopup);
