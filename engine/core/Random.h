#pragma once
// The game's one random generator: seedable, so a run with the same seed and inputs is the
// same run, and scriptable, so tests can force exact draws.
//   range(float a, float b) -> [a, b], both ends possible
//   range(int a, int b)     -> [a, b), never b; a when b <= a

#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Random {
public:
    static void seed(uint32_t value);
    static float value();  // [0, 1]
    static float range(float a, float b);
    static int range(int a, int b);
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();

    // Scripted draws are taken first, in order. A scripted unit u in [0, 1] makes the next
    // float draw a + u × (b − a); a scripted int is the next int draw's result (clamped
    // into its range).
    static void scriptUnits(std::vector<float> units);
    static void scriptInts(std::vector<int> ints);
    static void clearScript();
    static size_t scriptedLeft();
};

}  // namespace engine
