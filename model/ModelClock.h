// The model's wall clock and its random sources, each behind one hook so tests can fix them.
//
// Nothing in the model calls time(), arc4random() or std::random_device directly. The hooks are
// set on the main thread before the model is used (tests) and only read afterwards.
#pragma once

#include <cstdint>
#include <functional>

class ModelClock {
public:
    // Seconds since the epoch (default: time(nullptr)); 64 bits, so the clock runs past 2038.
    static int64_t now();
    // now + seconds.
    static int64_t later(int64_t seconds);
    // epoch - now (negative once it has passed), a duration held in the int range: the screens
    // and the host take durations as int.
    static int until(int64_t epoch);
    static void setSource(std::function<int64_t()> source);
    static void reset();
};

class ModelRandom {
public:
    // A uniformly distributed 32-bit value for rolls (default: arc4random()).
    static uint32_t next();
    // A seed for the draws' Mersenne Twister (default: one value of std::random_device).
    static uint32_t device();
    static void setNextSource(std::function<uint32_t()> source);
    static void setDeviceSource(std::function<uint32_t()> source);
    static void reset();
};
