// Texts of game numbers and clock values: the short big-number form with magnitude suffixes,
// the long form with thousands commas, local dates and times, and in-place text replacement.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/BigNumber.h"

class Utils {
public:
    // Suffix of 1000^i: "", "K", "M", "B", "T", "AA".."ZZ", "AAA".."ZZZ" (57 entries).
    static const std::vector<std::string> en;

    // Three significant digits, two of them after the point and cut, not rounded, then the
    // suffix ("1.99K"); below 1000 the number itself; from 10^171 on "ddd" "E+" and the count of
    // the remaining digits.
    static std::string formatNumberK(const cpp_int& n);
    // Decimal digits with "," every three digits.
    static std::string formatNumber(const cpp_int& n);
    static std::string formatNumber(int n);
    static std::string formatNumber(uint64_t n);
    static std::string formatNumber(double x);

    // Local time "%Y/%m/%d %H:%M:%S", "%Y/%m/%d", "%H:%M" of a moment (seconds since the epoch).
    static std::string intToDateTime(int64_t t);
    static std::string intToDate(int64_t t);
    static std::string intToTime(int64_t t);
    // "%M:%S" of the value taken as a local time: a duration under an hour in whole-hour zones.
    static std::string intToMS(int t);
    // Hours (not limited to 24), minutes and seconds of a duration, "%d:%02d:%02d".
    static std::string intToHMS(int s);
    // The local minute 0..59 of a moment.
    static int getMinutes(int t);
    // The current local date as yyyymmdd, and the current local hour 0..23.
    static int today();
    static int hour();

    // Replaces every occurrence of `from` left to right; inserted text is not searched again.
    // An empty `from` changes nothing.
    static void strReplace(std::string& text, const std::string& from, const std::string& to);
};
