#pragma once
// Event-bus record: a board piece needs a rewarded video. The reward prompt offers it with
// the placement "rewarded_video_battle_" + typeReward, runs onSuccess after a rewarded view
// and onCancel when closed. Both are safe to run late: they do nothing for a piece that was
// released or reused meanwhile.

#include <functional>
#include <string>

namespace Trovek {

struct RewardAdsEvent {
    std::function<void()> onSuccess;
    std::function<void()> onCancel;
    std::string typeReward;
};

}  // namespace Trovek
