#pragma once
// "playable_detail": Always sent bare. Nothing fills it.

#include <string>

#include "services/tracker/IParametersConvert.h"

namespace PerformanceTracker {

struct Feature_PLAYABLE_DETAIL {
    Parameters ToParameters(std::string& eventName) const {
        eventName = "playable_detail";
        return {};
    }
};

}  // namespace PerformanceTracker

