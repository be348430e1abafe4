#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

// The console output as usual, plus the times kept by benchmark name, for
// the ratios each benchmark prints at its end: the median where runs were
// repeated, else the single run. Processor time is the run's own, or a
// child process's when the benchmark reports it as the counter
// "processor_ms".
class CapturingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& reports) override
    {
        for (const Run& run : reports) {
            if (run.error_occurred)
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (median || single) {
                const std::string& name = run.run_name.function_name;
                const double multiplier = benchmark::GetTimeUnitMultiplier(run.time_unit);
                seconds[name] = run.GetAdjustedRealTime() / multiplier;
                const auto child = run.counters.find("processor_ms");
                cpuSeconds[name] = child != run.counters.end() ? child->second.value / 1e3
                                                               : run.GetAdjustedCPUTime() / multiplier;
            }
        }
        ConsoleReporter::ReportRuns(reports);
    }
    std::map<std::string, double> seconds;
    std::map<std::string, double> cpuSeconds;
};
