#pragma once
// A shared date-time: the last claim of the seven-day reward and of the long daily track, which
// their boxes, cells and red dots read.

#include "engine/core/DateTime.h"
#include "engine/state/SharedVariable.h"

class DateTimeVariable : public engine::SharedVariable<engine::DateTime> {};
