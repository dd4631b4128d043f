/*
 * Runs the rating dialog by switching its views on and off and by reacting to the star toggles and
 * the submit button. onCreate wires the handlers once, and onEnable restores the opening view at
 * each showing. A tap goes through ChangeValue, which fixes RateStarCount; Rate then picks the
 * toast or the review flow from that count, and Final stores the rated mark and shows the closing
 * view.
 */
#include "services/RatePanel.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIElement.h"
#include "services/Manager.h"

namespace Ixel::Pellora {
namespace {

// A view that is not assigned or no longer exists is skipped, so a dialog with missing parts still
// works.
void shown(const engine::Ref<engine::SceneObject>& view, bool value) {
    if (engine::SceneObject* o = view.get()) o->setActive(value);
}

void logReview(const std::string& text) { engine::Log::info("In_App_Review - " + text); }

}  // namespace

void RatePanel::onCreate() {
    // The handlers hold a Ref and look the panel up at each call, so one that fires after the
    // panel is gone does nothing.
    engine::Ref<RatePanel> self = this;
    for (const auto& star : stars) {
        engine::Toggle* toggle = star.get();
        if (!toggle) continue;
        engine::Ref<engine::Toggle> tapped = toggle;
        toggle->onValueChanged.add([self, tapped](bool) {
            if (RatePanel* panel = self.get()) panel->ChangeValue(tapped.get());
        });
    }
    if (engine::SceneObject* submit = btnSubmit.get())
        if (auto* button = submit->getComponent<engine::Button>()) button->onClick.add([self] {
            if (RatePanel* panel = self.get()) {
                panel->Rate();
                panel->Final();
            }
        });
}

void RatePanel::onEnable() {
    // Final hid the row; without this a dialog shown again after a rating has no stars.
    shown(StarRow(), true);
    // Clears the toggles but not RateStarCount, which ChangeValue sets again at the next tap.
    for (const auto& star : stars) {
        engine::Toggle* toggle = star.get();
        if (!toggle) continue;
        toggle->setIsOnWithoutNotify(false);
        if (auto* element = toggle->getComponentInChildren<UIElement>(true)) element->show();
    }
    shown(text1, true);
    shown(title1, true);
    shown(icon, true);
    // With the button hidden, a submit has to wait for ChangeValue to show it, which happens below
    // five stars.
    for (const auto* view : {&text2, &text3, &text4, &title2, &title3, &btnSubmit, &inputField}) shown(*view, false);
}

void RatePanel::ChangeValue(engine::Toggle* toggle) {
    // Switched without notifying: the toggles' own change calls this.
    bool reached = false;
    // Switches on the stars up to and including the tapped one and the rest off. Tapping the third
    // (i = 2) turns on 0 to 2, turns off 3 and 4, and sets the count to 3.
    for (size_t i = 0; i < stars.size(); ++i) {
        engine::Toggle* star = stars[i].get();
        // Comes before the match below, so the tapped star is still switched on.
        if (star) star->setIsOnWithoutNotify(!reached);
        if (!reached && star && star == toggle) {
            reached = true;
            RateStarCount = static_cast<int>(i) + 1;
        }
    }
    // Both texts are set at each tap, because the player may move between ratings: going from 3 to
    // 4 hides text2 and shows text3.
    shown(text2, RateStarCount < 4);
    shown(text3, RateStarCount == 4);
    for (const auto* view : {&icon, &btnSubmit, &inputField, &title2}) shown(*view, RateStarCount < 5);
    shown(title1, false);
    shown(text1, false);
    // The submit button has just been hidden for five stars, so the tap itself has to finish the
    // rating.
    if (RateStarCount == 5) {
        Rate();
        Final();
    }
}

void RatePanel::Rate() {
    if (RateStarCount > 3) StartReviewFlow();
    else Manager::ShowMessage(ThanksMessage);
}

void RatePanel::Final() {
    // Stored as soon as the player has rated, without waiting for the review flow, which reports
    // later through callbacks.
    engine::PreferenceStore::current().setInt(IsRatedKey, 1);
    shown(StarRow(), false);
    for (const auto* view : {&inputField, &btnSubmit, &text1, &text2, &text3, &title1, &title2}) shown(*view, false);
    shown(title3, true);
    shown(text4, true);
    shown(icon, true);
}

void RatePanel::RateAndReview() { StartReviewFlow(); }

// Gives an empty Ref when there are no stars, the first is unset or it has no parent; shown() then
// does nothing.
engine::Ref<engine::SceneObject> RatePanel::StarRow() const {
    if (stars.empty() || !stars.front()) return {};
    engine::Transform* row = stars.front()->transform().parent();
    return row ? &row->sceneObject() : nullptr;
}

void RatePanel::StartReviewFlow() {
    // The manager is held by its own callbacks until the flow ends.
    std::shared_ptr<engine::IReviewManager> manager = engine::PlatformServices::review()->createManager();
    logReview(manager->toString());
    manager->requestReviewFlow([manager](engine::ReviewErrorCode requested, engine::ReviewInfo info) {
        // An error at this step ends the flow here, so the launch below runs only with a valid
        // request result.
        if (requested != engine::ReviewErrorCode::NoError) {
            logReview(engine::enumName(requested));
            return;
        }
        manager->launchReviewFlow(info, [](engine::ReviewErrorCode launched) {
            if (launched != engine::ReviewErrorCode::NoError) logReview(engine::enumName(launched));
        });
    });
}

void RatePanel::describe(engine::FieldList<RatePanel>& f) {
    f.field("stars", &RatePanel::stars);
    f.field("icon", &RatePanel::icon);
    f.field("inputField", &RatePanel::inputField);
    f.field("btnSubmit", &RatePanel::btnSubmit);
    f.field("text1", &RatePanel::text1);
    f.field("text2", &RatePanel::text2);
    f.field("text3", &RatePanel::text3);
    f.field("text4", &RatePanel::text4);
    f.field("title1", &RatePanel::title1);
    f.field("title2", &RatePanel::title2);
    f.field("title3", &RatePanel::title3);
    f.field("RateStarCount", &RatePanel::RateStarCount);
}

}  // namespace Ixel::Pellora

ENGINE_KIND(Ixel::Pellora::RatePanel);
