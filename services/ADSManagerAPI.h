#pragma once
// The one way features ask for a rewarded video:
//     Trovek::ADSManagerAPI::ShowRewardVideo([this] { grant(); }, "Shop", *this);
// onSuccess runs on the main thread 0.3 s of game time after the ad reports its reward (so
// a paused game sets its time scale before asking), at most once, and never when no ad was
// ready (the player then sees "Failed to load Reward Ad!") or the ad closed early. Pass the
// component the action touches as owner: the action is dropped when it has died by then.
// A placement of none sends the events without one. See Ixel::AdsManager for the rest.

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Object.h"

namespace Trovek {

class ADSManagerAPI {
public:
    static void ShowRewardVideo(std::function<void()> onSuccess, std::optional<std::string> placement);
    static void ShowRewardVideo(std::function<void()> onSuccess, std::optional<std::string> placement,
                                const engine::Object& owner);
};

}  // namespace Trovek
