#pragma once
// The platform's own short toast over the current screen (apart from the game's toasts).

#include <string_view>

namespace engine {

class IPlatformToast {
public:
    static constexpr float ShortDuration = 2.0f;  // seconds

    virtual ~IPlatformToast() = default;
    virtual void showShort(std::string_view text) = 0;
};

}  // namespace engine
