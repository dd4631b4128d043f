#pragma once
// Whether a board piece must be paid for with a rewarded video before it can be used.

#include "engine/data/EnumNames.h"

namespace Trovek {

enum class RequireRewardVideo : int { None = 0, Require = 1 };

}  // namespace Trovek

ENGINE_ENUM_NAMES(Trovek::RequireRewardVideo, None, Require);
