#pragma once
// Timing shared by the benchmarks that run both sides in rounds of their
// own: the first round is the cold one and is reported apart, the warm
// rounds' median is what the ratio compares.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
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

// Both sides' warm medians and cold rounds as counters, ours first, and the
// ratio of ours to the peer's warm median (0 when the peer took no time).
inline void ReportBeside(benchmark::State& state, const std::string& peer,
                         const std::vector<double>& ours, const std::vector<double>& theirs) {
    const double oursWarm = WarmMedian(ours), theirsWarm = WarmMedian(theirs);
    state.counters["ours_ms"] = oursWarm * 1e3;
    state.counters[peer + "_ms"] = theirsWarm * 1e3;
    state.counters["ours_cold_ms"] = ours.empty() ? 0 : ours.front() * 1e3;
    state.counters[peer + "_cold_ms"] = theirs.empty() ? 0 : theirs.front() * 1e3;
    state.counters["ratio"] = theirsWarm > 0 ? oursWarm / theirsWarm : 0;
}
