/*
 * Formats a message, then writes it to stderr and the sink under one mutex, which also guards
 * changes to the sink and the quiet flag, so lines from different threads do not mix.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
std::function<void(const std::string&)>& logSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}
bool quietLog = false;
}  // namespace

void log(const char* format, ...) {
    char buf[1024];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    std::string line;
    // The count leaves out the terminating zero, so 1024 already means a cut text. The arguments
    // were used up and must be restarted for the second pass.
    if (n >= static_cast<int>(sizeof buf)) {
        line.resize(static_cast<size_t>(n) + 1);
        va_start(args, format);
        std::vsnprintf(line.data(), line.size(), format, args);
        va_end(args);
        line.resize(static_cast<size_t>(n));
    } else if (n > 0) {
        line.assign(buf, static_cast<size_t>(n));
    }
    std::lock_guard<std::mutex> lock(logMutex());
    if (!quietLog) std::fprintf(stderr, "%s\n", line.c_str());
    // The mutex is still held and not recursive, so a sink must not log or replace itself.
    if (logSink()) logSink()(line);
}

void setLogSink(std::function<void(const std::string&)> sink) {
    std::lock_guard<std::mutex> lock(logMutex());
    logSink() = std::move(sink);
}

void setLogQuiet(bool quiet) {
    std::lock_guard<std::mutex> lock(logMutex());
    quietLog = quiet;
}

}  // namespace eng
