/*
 * Answers time and random-number requests from three replaceable functions, each held in its own
 * function-local static slot. A call looks in its slot first and falls back to the system source
 * when the slot is empty. The setters fill a slot, and the resets empty it again. The clock's
 * derived values go through now(), so one installed source moves them all together.
 */
#include "model/ModelClock.h"

#include <cstdlib>
#include <ctime>
#include <limits>
#include <random>

namespace {

std::function<int64_t()>& clockSource() {
    static std::function<int64_t()> source;
    return source;
}
std::function<uint32_t()>& nextSource() {
    static std::function<uint32_t()> source;
    return source;
}
std::function<uint32_t()>& deviceSource() {
    static std::function<uint32_t()> source;
    return source;
}

// Pins to the nearest int limit instead of wrapping: 5,000,000,000 becomes 2,147,483,647.
int clampToInt(int64_t v) {
    constexpr int64_t lo = std::numeric_limits<int>::min();
    constexpr int64_t hi = std::numeric_limits<int>::max();
    return static_cast<int>(v < lo ? lo : (v > hi ? hi : v));
}

}  // namespace

int64_t ModelClock::now() {
    const auto& source = clockSource();
    return source ? source() : static_cast<int64_t>(time(nullptr));
}

int64_t ModelClock::later(int64_t seconds) {
    return now() + seconds;
}

int ModelClock::until(int64_t epoch) {
    return clampToInt(epoch - now());
}

void ModelClock::setSource(std::function<int64_t()> source) {
    clockSource() = std::move(source);
}

void ModelClock::reset() {
    clockSource() = nullptr;
}

uint32_t ModelRandom::next() {
    const auto& source = nextSource();
    return source ? source() : arc4random();
}

uint32_t ModelRandom::device() {
    const auto& source = deviceSource();
    if (source) return source();
    std::random_device device;
    return device();
}

// Passing an empty function brings the default back for this slot alone.
void ModelRandom::setNextSource(std::function<uint32_t()> source) {
    nextSource() = std::move(source);
}

void ModelRandom::setDeviceSource(std::function<uint32_t()> source) {
    deviceSource() = std::move(source);
}

void ModelRandom::reset() {
    nextSource() = nullptr;
    deviceSource() = nullptr;
}
