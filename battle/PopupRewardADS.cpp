/*
 * Holds the actions of one pending offer and runs at most one of them. The raised event fills them
 * and shows the holder; a finished video runs the success action, and closing runs the cancel
 * action. Both ways clear what is stored, so an old offer cannot fire later.
 */
#include "battle/PopupRewardADS.h"

#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIElement.h"
#include "services/ADSManagerAPI.h"

namespace Trovek {

void PopupRewardADS::OnBusEvent(const RewardAdsEvent& e) {
    // OpenPopup takes no cancel action, so the event's is stored here.
    _onCancel = e.onCancel;
    OpenPopup(e.onSuccess, e.typeReward);
}

void PopupRewardADS::OpenPopup(std::function<void()> onSuccess, std::string typeReward) {
    _onSuccess = std::move(onSuccess);
    _typeReward = std::move(typeReward);
    // A holder with a UIElement is opened and closed through it; a plain object is just switched
    // on and off. Hide must make the same choice.
    if (engine::SceneObject* holder = _holder.get()) {
        if (auto* element = holder->getComponent<UIElement>()) element->show();
        else holder->setActive(true);
    }
}

void PopupRewardADS::Hide() {
    if (engine::SceneObject* holder = _holder.get()) {
        if (auto* element = holder->getComponent<UIElement>()) element->close();
        else holder->setActive(false);
    }
}

void PopupRewardADS::WatchReward() {
    ADSManagerAPI::ShowRewardVideo(
        [self = engine::Ref<PopupRewardADS>(this)] {
            PopupRewardADS* prompt = self.get();
            if (!prompt) return;
            // Taken first: the action may raise the next prompt.
            auto success = std::move(prompt->_onSuccess);
            // A moved-from std::function may still hold something, so it is cleared explicitly.
            prompt->_onSuccess = nullptr;
            prompt->_onCancel = nullptr;
            if (success) success();
            prompt->Hide();
        },
        Placement(), *this);
}

// The prompt is hidden and its actions are cleared before cancel runs, so a prompt raised by the
// cancel action stays open.
void PopupRewardADS::ClosePopup() {
    Hide();
    auto cancel = std::move(_onCancel);
    _onCancel = nullptr;
    _onSuccess = nullptr;
    if (cancel) cancel();
}

void PopupRewardADS::onCreate() {
    if (auto* button = _buttonWatchReward.get()) button->onClick.add(this, &PopupRewardADS::WatchReward);
    if (auto* button = _buttonClose.get()) button->onClick.add(this, &PopupRewardADS::ClosePopup);
}

void PopupRewardADS::onEnable() { engine::EventBus::Subscribe<RewardAdsEvent>(this); }

void PopupRewardADS::onDisable() { engine::EventBus::Unsubscribe<RewardAdsEvent>(this); }

void PopupRewardADS::describe(engine::FieldList<PopupRewardADS>& f) {
    f.field("_holder", &PopupRewardADS::_holder);
    f.field("_buttonWatchReward", &PopupRewardADS::_buttonWatchReward);
    f.field("_buttonClose", &PopupRewardADS::_buttonClose);
}

}  // namespace Trovek

ENGINE_KIND(Trovek::PopupRewardADS);
