#pragma once
// What the weapon board asks of the layers above the battle: a rewarded video (the ad
// facade of the platform services) and a toast (the HUD). The services layer installs both
// (services/BoardServicesBridge.cpp); tests may put stand-ins in their place. Without one a
// request is logged and nothing happens, so nothing is granted.

#include <functional>
#include <string>

#include "engine/scene/Object.h"

namespace Trovek {

struct BoardServices {
    using RewardVideo =
        std::function<void(std::function<void()> onSuccess, std::string placement, const engine::Object& owner)>;
    using Toast = std::function<void(std::string text)>;

    inline static RewardVideo showRewardVideo;
    inline static Toast showToast;

    static void ShowRewardVideo(std::function<void()> onSuccess, const std::string& placement,
                                const engine::Object& owner);
    static void ShowToast(const std::string& text);
};

}  // namespace Trovek
