#pragma once
// "app_remove": Always sent bare. Nothing fills it.

#include <string>

#include "services/tracker/IParametersConvert.h"

namespace PerformanceTracker {

struct Feature_APP_REMOVE {
    Parameters ToParameters(std::string& eventName) const {
        eventName = "app_remove";
        return {};
    }
};

}  // namespace PerformanceTracker

