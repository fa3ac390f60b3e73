// The model's wall clock and its random sources, each behind one hook so tests can fix them.
//
// Nothing in the model calls time(), arc4random() or std::random_device directly. The hooks are
// set on the main thread before the model is used (tests) and only read afterwards.
#pragma once

#include <cstdint>
#include <functional>

class ModelClock {
public:
    // Seconds since the epoch, truncated to int (default: time(nullptr)).
    static int now();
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
