#pragma once
// How the home screens ask for a rewarded video: through the ad facade, or through a stand-in
// a test installs (reset with the world).

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Object.h"

class RewardedVideo {
public:
    using Request = std::function<void(std::function<void()> onSuccess, std::optional<std::string> placement)>;

    static void Show(std::function<void()> onSuccess, std::optional<std::string> placement,
                     const engine::Object& owner);
    // A stand-in for the ad facade; empty puts the facade back.
    static void Replace(Request request);

private:
    static Request& standIn();
};
