#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

// Timing kinds of work side by side, round after round, for the benchmarks'
// ratios: on a shared machine the speed drifts during a run, and work timed
// in the same round meets the same drift.
namespace benchtiming {

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline double processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Wall-clock and processor seconds of each run of one kind of work.
struct Timings
{
    std::vector<double> wall;
    std::vector<double> cpu;
};

template <typename Work>
void timed(Timings& timings, Work&& work)
{
    const double cpu = processSeconds();
    const auto started = std::chrono::steady_clock::now();
    work();
    timings.wall.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    timings.cpu.push_back(processSeconds() - cpu);
}

// The median of the round-by-round ratios of two kinds timed in the same
// rounds.
inline double pairedRatio(const std::vector<double>& measured, const std::vector<double>& baseline)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < measured.size() && i < baseline.size(); ++i) {
        if (baseline[i] > 0)
            ratios.push_back(measured[i] / baseline[i]);
    }
    return median(ratios);
}

} // namespace benchtiming
