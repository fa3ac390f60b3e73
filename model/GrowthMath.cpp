#include "model/GrowthMath.h"

#include <cmath>

namespace growth {

cpp_int truncToInt(double v) {
    // cpp_int's double constructor converts an integral double exactly.
    return cpp_int(std::trunc(v));
}

cpp_int ceilScaledPow(double rate, int exponent, double base) {
    const double direct = std::pow(rate, exponent) * base;
    if (std::isfinite(direct)) {
        return cpp_int(std::ceil(direct));
    }
    // value = 2^log2v = m * 2^e with m in [1, 2); keep 53 bits of m and shift.
    const double log2v = std::log2(base) + exponent * std::log2(rate);
    const double e = std::floor(log2v);
    const double mantissa = std::exp2(log2v - e);  // in [1, 2)
    cpp_int value(std::ceil(std::ldexp(mantissa, 52)));
    value <<= static_cast<unsigned>(e - 52);
    return value;
}

cpp_int pow10(unsigned n) {
    return boost::multiprecision::pow(cpp_int(10), n);
}

cpp_int pow3(unsigned n) {
    return boost::multiprecision::pow(cpp_int(3), n);
}

}  // namespace growth
