#pragma once
// Raised on the event bus by the weapon board when the player begins the next wave.

namespace Trovek {

struct NextWaveEvent {};

}  // namespace Trovek
