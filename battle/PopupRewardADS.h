#pragma once
// The prompt the weapon board raises (RewardAdsEvent) for a piece that costs a rewarded
// video: watch (placement "rewarded_video_battle_" followed by the event's reward type), then
// the event's success action and the prompt closes; close runs the cancel action.

#include <functional>
#include <string>

#include "battle/RewardAdsEvent.h"
#include "engine/core/EventBus.h"
#include "engine/data/Fields.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
}

namespace Trovek {

class PopupRewardADS : public engine::Component, public engine::IBusListener<RewardAdsEvent> {
public:
    static constexpr const char* PlacementPrefix = "rewarded_video_battle_";

    engine::Ref<engine::SceneObject> _holder;
    engine::Ref<engine::Button> _buttonWatchReward;
    engine::Ref<engine::Button> _buttonClose;

    std::function<void()> _onSuccess;
    std::function<void()> _onCancel;
    std::string _typeReward;

    void OpenPopup(std::function<void()> onSuccess, std::string typeReward);
    void WatchReward();
    void ClosePopup();
    // The placement WatchReward asks with.
    std::string Placement() const { return PlacementPrefix + _typeReward; }

    void OnBusEvent(const RewardAdsEvent& e) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<PopupRewardADS>& f);

private:
    void Hide();
};

}  // namespace Trovek
