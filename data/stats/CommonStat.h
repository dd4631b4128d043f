#pragma once
// The default stat controller: base and modifiers, nothing more.

#include "data/stats/BaseStatController.h"

class CommonStat : public BaseStatController<CommonStat> {};
