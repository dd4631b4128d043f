#include "home/RewardedVideo.h"

#include "engine/scene/World.h"
#include "services/ADSManagerAPI.h"

namespace {
// The comma expression registers the hook during static initialisation; the bool exists only to
// give it a place to run.
[[maybe_unused]] const bool rewardedVideoResetHook = (engine::World::onReset([] { RewardedVideo::Replace({}); }), true);
}  // namespace

RewardedVideo::Request& RewardedVideo::standIn() {
    // Built on first use, so it does not depend on the initialisation order of other files.
    static Request request;
    return request;
}

void RewardedVideo::Show(std::function<void()> onSuccess, std::optional<std::string> placement,
                         const engine::Object& owner) {
    if (const Request& request = standIn()) {
        request(std::move(onSuccess), std::move(placement));
        return;
    }
    Trovek::ADSManagerAPI::ShowRewardVideo(std::move(onSuccess), std::move(placement), owner);
}

void RewardedVideo::Replace(Request request) { standIn() = std::move(request); }
