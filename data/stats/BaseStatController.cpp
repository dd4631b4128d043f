/*
 * Rounds stat values to four decimals.
 */
#include "data/stats/BaseStatController.h"

double roundStatValue(double x) {
    const double scaled = x * 10000.0;
    // Infinity, not-a-number and values too large to scale are returned unrounded.
    if (!std::isfinite(scaled)) return x;
    double whole = std::floor(scaled);
    const double rest = scaled - whole;
    // A scaled 2.5 stays 2 and 3.5 becomes 4; -2.5 has the floor -3, which is odd, and becomes -2.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return whole / 10000.0;
}
