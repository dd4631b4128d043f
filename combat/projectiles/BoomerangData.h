#pragma once
// Settings of a boomerang flight, shared by its travel type and steering handler.

#include "data/stats/RPGValue.h"

namespace engine {
template <class T>
class FieldList;
}

struct BoomerangData {
    RPGValue rangeMove;     // length of a leg
    RPGValue durationStop;  // seconds of stop at the turn
    int countMove = 1;
    float factorBack = 1;   // speed factor of the return; 0 or less keeps the speed

    static void describe(engine::FieldList<BoomerangData>& f);
};
