#pragma once
// A console reporter that also keeps each benchmark's real time per
// iteration and its counters by name, for the closing lines a benchmark
// program prints.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RealTimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration) {
                milliseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
                for (const auto& [counter, value] : run.counters)
                    counters[run.benchmark_name()][counter] = value.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The time in the benchmark's unit, or a negative value when it did not run.
    double TimeOf(const std::string& name) const {
        const auto found = milliseconds.find(name);
        return found != milliseconds.end() ? found->second : -1.0;
    }
    // A counter the benchmark set, or a negative value when it did not run.
    double CounterOf(const std::string& name, const std::string& counter) const {
        const auto found = counters.find(name);
        if (found == counters.end()) return -1.0;
        const auto value = found->second.find(counter);
        return value != found->second.end() ? value->second : -1.0;
    }
    std::map<std::string, double> milliseconds;
    std::map<std::string, std::map<std::string, double>> counters;
};
