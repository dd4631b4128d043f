// Hands the weapon board the ad facade and the HUD's toasts; installed again with every
// world, so a test's stand-in lasts only for its own case.

#include "battle/BoardServices.h"
#include "engine/core/EventBus.h"
#include "engine/scene/World.h"
#include "home/ShowToastEvent.h"
#include "services/ADSManagerAPI.h"

namespace {

void install() {
    Trovek::BoardServices::showRewardVideo = [](std::function<void()> onSuccess, std::string placement,
                                                const engine::Object& owner) {
        Trovek::ADSManagerAPI::ShowRewardVideo(std::move(onSuccess), std::move(placement), owner);
    };
    Trovek::BoardServices::showToast = [](std::string text) {
        engine::EventBus::Raise(ShowToastEvent{std::move(text)});
    };
}

[[maybe_unused]] const bool installed = (install(), engine::World::onReset(install), true);

}  // namespace
