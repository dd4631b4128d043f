/*
 * Forwards both forms of a rewarded-video request to the AdsManager instance, moving the callback
 * and placement along and passing the owner by reference, so no state is kept here.
 */
#include "services/ADSManagerAPI.h"

#include "services/AdsManager.h"

namespace Trovek {

void ADSManagerAPI::ShowRewardVideo(std::function<void()> onSuccess, std::optional<std::string> placement) {
    Ixel::AdsManager::Instance()->ShowRewardVideo(std::move(onSuccess), std::move(placement));
}

void ADSManagerAPI::ShowRewardVideo(std::function<void()> onSuccess, std::optional<std::string> placement,
                                    const engine::Object& owner) {
    Ixel::AdsManager::Instance()->ShowRewardVideo(std::move(onSuccess), std::move(placement), owner);
}

}  // namespace Trovek
