// The arbitrary-precision integer of coins, hit points, damage and large counters.
//
// Including Boost.Multiprecision costs seconds per file; the model target precompiles this
// header for itself and for every target that links it (model/CMakeLists.txt), so a plain
// include here is cheap.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>
#include <string_view>

using cpp_int = boost::multiprecision::cpp_int;

// The value of a decimal text: an optional minus and digits, which the caller has checked.
// Boost reads a text with a leading 0 as octal (and throws on "09"); a stored number is always
// decimal, so leading zeros are dropped before Boost sees the digits.
inline cpp_int decimalBig(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    const size_t first = text.find_first_not_of('0');
    if (first == std::string_view::npos) return 0;
    const cpp_int value(std::string(text.substr(first)));
    return negative ? cpp_int(-value) : value;
}
