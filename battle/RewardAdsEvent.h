#pragma once
// Raised on the event bus by the weapon board for a piece that costs a rewarded video: the
// reward prompt offers the video, runs onSuccess after a rewarded view and onCancel when it
// is closed. typeReward follows the placement "rewarded_video_battle_" (the board passes none).

#include <functional>
#include <string>

namespace Trovek {

struct RewardAdsEvent {
    std::function<void()> onSuccess;
    std::function<void()> onCancel;
    std::string typeReward;
};

}  // namespace Trovek
