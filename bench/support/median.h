#pragma once
// The figure every benchmark prints: the median of its runs, which one slow run (another program on the
// machine) does not move.
#include <algorithm>
#include <vector>

namespace quelix_bench {

inline double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace quelix_bench
