// The arbitrary-precision integer of coins, hit points, damage and large counters.
//
// Including Boost.Multiprecision costs seconds per file; the model target precompiles this
// header for itself and for every target that links it (model/CMakeLists.txt), so a plain
// include here is cheap.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>

using cpp_int = boost::multiprecision::cpp_int;
