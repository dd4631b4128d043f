#pragma once
// Stand-in of the platform toast: each toast is journalled with the device time, its text
// and its display time, and written to the log as "[toast] " followed by the text. Nothing
// is drawn yet.

#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/platform/IPlatformToast.h"

namespace engine {

class RecordingToast final : public IPlatformToast {
public:
    struct Shown {
        DateTime time;
        std::string text;
        float duration = ShortDuration;
    };

    void showShort(std::string_view text) override;
    const std::vector<Shown>& shown() const { return shown_; }

private:
    std::vector<Shown> shown_;
};

}  // namespace engine
