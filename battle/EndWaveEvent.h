#pragma once
// Raised on the event bus 100 ms of wall-clock time after a wave's last enemy died (and by
// the debug jumps): the number of the wave, counted from 1, and whether it was the last.

namespace Trovek {

struct EndWaveEvent {
    int indexWave = 0;
    bool lastWave = false;
};

}  // namespace Trovek
