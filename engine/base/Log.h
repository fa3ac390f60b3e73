// printf-style log lines. Problems the player must not see (database, network,
// files) are written here and the game goes on.
#pragma once

#include <functional>
#include <string>

namespace eng {

// Writes one line (a newline is added) to stderr and to the capture sink, if any.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Tests capture log lines to assert on them. Pass an empty function to stop.
// The sink is called under a lock, from whichever thread logged.
void setLogSink(std::function<void(const std::string&)> sink);

// Silences stderr output (the sink still receives lines); for noisy tests and benchmarks.
void setLogQuiet(bool quiet);

}  // namespace eng
