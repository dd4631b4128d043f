#pragma once

#include <cstdint>

// Whether something runs on plain frame time or on its time group.
enum class DependTime : std::int32_t { Global = 0, Group = 1 };
