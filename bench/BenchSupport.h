// What the benchmarks share: a scratch folder and frame timing.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// A fresh folder under the system's temporary folder, with a trailing slash ("" on failure).
inline std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zq4-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern + "/" : std::string();
}

// Wall milliseconds since `start`.
inline double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The calling thread's CPU time in milliseconds.
inline double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Sorts `ms` and sets the counters `<prefix>median_ms` and `<prefix>worst_ms` (0 when empty).
inline void reportMedianWorst(benchmark::State& state, std::vector<double>& ms, const std::string& prefix) {
    std::sort(ms.begin(), ms.end());
    state.counters[prefix + "median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    state.counters[prefix + "worst_ms"] = ms.empty() ? 0 : ms.back();
}

}  // namespace bench
