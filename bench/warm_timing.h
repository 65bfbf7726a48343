#pragma once
// Timing shared by the benchmarks that run both sides in rounds of their
// own: the first round is the cold one and is reported apart, the warm
// rounds' median is what the ratio compares.
#include <algorithm>
#include <chrono>
#include <vector>

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The median of the rounds after the first, cold one.
inline double WarmMedian(const std::vector<double>& values) {
    return values.size() < 2 ? Median(values) : Median({values.begin() + 1, values.end()});
}

// The seconds `run` takes.
template <typename Run>
double Seconds(Run run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
