#pragma once
// A wired callback list with one int argument (tab indexes).

#include "engine/core/Signal.h"

using IntEvent = engine::WiredEvent<int>;
