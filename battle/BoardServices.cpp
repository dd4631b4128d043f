/*
 * Passes the board's requests to the installed handlers, testing each first because calling an
 * empty std::function throws; without a video handler onSuccess is dropped unrun, so callers must
 * not wait for it.
 */
#include "battle/BoardServices.h"

#include "engine/core/Log.h"

namespace Trovek {

void BoardServices::ShowRewardVideo(std::function<void()> onSuccess, const std::string& placement,
                                    const engine::Object& owner) {
    if (!showRewardVideo) {
        engine::Log::warning("BoardServices: no rewarded video for \"" + placement + "\"");
        return;
    }
    showRewardVideo(std::move(onSuccess), placement, owner);
}

void BoardServices::ShowToast(const std::string& text) {
    if (!showToast) {
        engine::Log::warning("BoardServices: no toast for \"" + text + "\"");
        return;
    }
    showToast(text);
}

}  // namespace Trovek
