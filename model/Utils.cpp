// Number and clock texts.
#include "model/Utils.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/base/Log.h"
#include "model/ModelClock.h"

namespace {

// The index is the power of 1000: "K" is 1, "T" is 4, "AA" is 5, "ZZ" is 30 and "ZZZ" is 56, the
// last.
std::vector<std::string> makeSuffixes() {
    std::vector<std::string> list = {"", "K", "M", "B", "T"};
    for (int repeat = 2; repeat <= 3; ++repeat) {
        for (char c = 'A'; c <= 'Z'; ++c) list.emplace_back(repeat, c);
    }
    return list;
}

// Groups a non-negative integer text by threes: "1234567" -> "1,234,567".
std::string groupDigits(const std::string& digits) {
    std::string out;
    // The first group takes the one or two digits left over, or a full three when the length
    // divides evenly, so "123456" gets no leading comma.
    const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits, 0, lead);
    for (size_t i = lead; i < digits.size(); i += 3) {
        out.push_back(',');
        out.append(digits, i, 3);
    }
    return out;
}

// bufferSize must not exceed the 32 bytes of buffer. A text that does not fit with its terminator
// makes strftime return 0, which gives an empty string.
std::string formatLocal(int64_t t, const char* format, size_t bufferSize) {
    const time_t moment = static_cast<time_t>(t);
    struct tm local {};
    if (!localtime_r(&moment, &local)) return "";
    char buffer[32];
    const size_t written = strftime(buffer, bufferSize, format, &local);
    return std::string(buffer, written);
}

}  // namespace

const std::vector<std::string> Utils::en = makeSuffixes();

// Finds the first unit d = 1000^i with n below 1000 * d, then cuts the digits without rounding:
// 1234567 stops at i = 2 and gives "1.23M", 999999 gives "999.99K". Values below 1000 carry no
// suffix.
std::string Utils::formatNumberK(const cpp_int& n) {
    if (n < 0) return "-" + formatNumberK(-n);
    const int last = static_cast<int>(en.size()) - 1;
    int i = 0;
    cpp_int d = 1;
    while (true) {
        if (n < d * 1000) {
            if (i == 0) return formatNumber(n);
            break;
        }
        d *= 1000;
        ++i;
        // The last suffix ends the search without a range test, so only here can the lead grow
        // past three digits.
        if (i == last) break;
    }
    const std::string lead = cpp_int(n / d).str();
    const std::string digits = n.str();
    if (lead.size() <= 3) {
        return lead + "." + digits.substr(lead.size(), 2) + en[i];
    }
    // Three leading digits, then the count of digits dropped: 10^171 has 172 digits and reads
    // "100E+169".
    return digits.substr(0, 3) + "E+" + std::to_string(digits.size() - 3);
}

std::string Utils::formatNumber(const cpp_int& n) {
    if (n < 0) return "-" + groupDigits(cpp_int(-n).str());
    return groupDigits(n.str());
}

std::string Utils::formatNumber(int n) {
    // Widened before negating, because the lowest int has no positive counterpart in int.
    const int64_t wide = n;
    if (wide < 0) return "-" + groupDigits(std::to_string(-wide));
    return groupDigits(std::to_string(wide));
}

std::string Utils::formatNumber(uint64_t n) {
    return groupDigits(std::to_string(n));
}

std::string Utils::formatNumber(double x) {
    if (!std::isfinite(x)) {
        eng::log("Utils::formatNumber: not a finite number");
        return "0";
    }
    // The sign comes off first because floor rounds downwards: -1.5 would otherwise split into -2
    // and 0.5.
    if (x < 0) return "-" + formatNumber(-x);
    const double whole = std::floor(x);
    char fraction[16];
    snprintf(fraction, sizeof fraction, "%.1f", x - whole);
    // Above the 64-bit range the integer part is still exact as a big integer.
    const std::string digits =
        whole < 18446744073709551616.0 ? std::to_string(static_cast<uint64_t>(whole)) : cpp_int(whole).str();
    return groupDigits(digits) + "." + fraction[2];
}

std::string Utils::intToDateTime(int64_t t) {
    // The 19 characters and the terminator fill the 20 bytes exactly.
    return formatLocal(t, "%Y/%m/%d %H:%M:%S", 20);
}

std::string Utils::intToDate(int64_t t) {
    return formatLocal(t, "%Y/%m/%d", 12);
}

std::string Utils::intToTime(int64_t t) {
    return formatLocal(t, "%H:%M", 20);
}

std::string Utils::intToMS(int t) {
    return formatLocal(t, "%M:%S", 20);
}

std::string Utils::intToHMS(int s) {
    char buffer[40];
    // Hours are not wrapped at a day: 90000 gives "25:00:00".
    snprintf(buffer, sizeof buffer, "%d:%02d:%02d", s / 3600, (s % 3600) / 60, s % 60);
    return buffer;
}

int Utils::getMinutes(int t) {
    return atoi(formatLocal(t, "%M", 20).c_str());
}

int Utils::today() {
    // The date as one decimal number, such as 20240305, so later days compare greater.
    return atoi(formatLocal(ModelClock::now(), "%Y%m%d", 20).c_str());
}

int Utils::hour() {
    return atoi(formatLocal(ModelClock::now(), "%H", 20).c_str());
}

void Utils::strReplace(std::string& text, const std::string& from, const std::string& to) {
    // An empty pattern matches at every position, so the loop would never end.
    if (from.empty()) return;
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Continues after the inserted text, so a replacement that contains the pattern is not
        // replaced again: "a" to "aa" turns "aba" into "aabaa".
        pos += to.size();
    }
}
