#pragma once
// "session_start": Always sent bare. Nothing fills it.

#include <string>

#include "services/tracker/IParametersConvert.h"

namespace PerformanceTracker {

struct Feature_SESSION_START {
    Parameters ToParameters(std::string& eventName) const {
        eventName = "session_start";
        return {};
    }
};

}  // namespace PerformanceTracker

