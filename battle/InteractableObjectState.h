#pragma once
// Where a board piece is: an offer in the row (Pool), or held in a drag or placed (Take).

#include "engine/data/EnumNames.h"

namespace Trovek {

enum class InteractableObjectState : int { Pool = 0, Take = 1 };

}  // namespace Trovek

ENGINE_ENUM_NAMES(Trovek::InteractableObjectState, Pool, Take);
