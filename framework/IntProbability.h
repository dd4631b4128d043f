#pragma once
// The weighted table of 32-bit integers (tier rolls, offer types, card ranks).

#include <cstdint>
#include <vector>

#include "framework/Probability.h"

struct IntProbabilityElement : ProbabilityElement<int> {
    using ProbabilityElement<int>::ProbabilityElement;
};

class IntProbability : public Probability<IntProbabilityElement, int> {
public:
    IntProbability() = default;
    // `size` entries of weight 1 with values 0..size-1: a uniform pick.
    explicit IntProbability(int size);
    // One entry per weight; entry i has value i and weight weight[i].
    explicit IntProbability(const std::vector<int>& weight);
};
