#pragma once
// Raised on the event bus when the hero dies, once per life.

namespace Trovek {

struct FailedEvent {};

}  // namespace Trovek
