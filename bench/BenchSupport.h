#pragma once
// What the battle benchmarks share: the median of a run's frame times. (World::reset empties
// the process-wide fighter and combat pools before a run.)

#include <algorithm>
#include <vector>


namespace bench_support {

inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

}  // namespace bench_support
