// Big-number helpers for the growth formulas (costs, coin values, damage factors).
// The formulas are defined in double precision; these helpers reproduce the double
// result exactly while it is finite and carry on with big integers where a double
// would overflow, so that every value stays finite and keeps growing.
#pragma once

#include <cstdint>
#include <limits>

#include "model/BigNumber.h"

namespace growth {

using ::cpp_int;

// The finite double v truncated toward zero, converted exactly.
cpp_int truncToInt(double v);

// ceil(base * rate^exponent) with the power taken in double precision, as an exact
// integer. Beyond the double range the value is rebuilt from its base-2 logarithm
// (53 significant bits, then a shift), which continues the curve without a jump.
cpp_int ceilScaledPow(double rate, int exponent, double base);

// The percentage step of the damage and coin formulas: x + x * p / 100, one truncating division.
inline void addPercent(cpp_int& x, int p) {
    x += x * p / 100;
}

// Percentages and steps read from the tables are summed in 64 bits and handed on held in the
// int range, so a damaged table saturates instead of overflowing.
inline int saturate(int64_t v) {
    constexpr int64_t lo = std::numeric_limits<int>::min();
    constexpr int64_t hi = std::numeric_limits<int>::max();
    return static_cast<int>(v < lo ? lo : (v > hi ? hi : v));
}

// 10^n and 3^n, exact.
cpp_int pow10(unsigned n);
cpp_int pow3(unsigned n);

}  // namespace growth
