/*
 * Fills a weighted table so that each entry's value equals its position in it.
 */
#include "framework/IntProbability.h"

IntProbability::IntProbability(int size) {
    for (int i = 0; i < size; ++i) elements.emplace_back(i, 1);
}

IntProbability::IntProbability(const std::vector<int>& weight) {
    for (size_t i = 0; i < weight.size(); ++i) elements.emplace_back(static_cast<int>(i), weight[i]);
}
