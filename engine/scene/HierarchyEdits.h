#pragma once
// A count that moves on whenever an object may have changed parent or activity: every
// reparent, activation switch and new top-level object goes through the world's refresh.
// Answers that hang on the hierarchy (a canvas's parent canvas) are kept while it stands.

#include <cstdint>

namespace engine {

inline uint64_t hierarchyEdits = 1;  // one world runs at a time

}  // namespace engine
