// Number and clock texts, from the tables of expected results.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "model/ModelClock.h"
#include "model/Utils.h"

namespace {

// Built with big-integer arithmetic so that cases such as tenTo(171) - 1 are exact; a double would
// already have rounded the last digits away.
cpp_int tenTo(unsigned n) {
    return boost::multiprecision::pow(cpp_int(10), n);
}

// Runs the clock texts in a whole-hour zone and restores the zone afterwards.
class LocalZone {
public:
    explicit LocalZone(const char* zone) {
        const char* old = getenv("TZ");
        hadZone_ = old != nullptr;
        // Copied before setenv runs, because changing the environment may invalidate the pointer
        // that getenv returned.
        if (old) old_ = old;
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ now; a later local-time conversion need not look
        // at the variable again by itself.
        tzset();
    }
    ~LocalZone() {
        if (hadZone_) {
            setenv("TZ", old_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // False means TZ was not set at all, which differs from an empty value, so the destructor
    // removes the variable in that case.
    bool hadZone_ = false;
    std::string old_;
};

}  // namespace

TEST(UtilsTest, SuffixTable) {
    // One empty suffix, four single letters, 26 doubled and 26 tripled letters make 57. So AA to
    // ZZ take 5 to 30 and AAA to ZZZ take 31 to 56.
    ASSERT_EQ(Utils::en.size(), 57u);
    EXPECT_EQ(Utils::en[0], "");
    EXPECT_EQ(Utils::en[1], "K");
    EXPECT_EQ(Utils::en[4], "T");
    EXPECT_EQ(Utils::en[5], "AA");
    EXPECT_EQ(Utils::en[6], "BB");
    EXPECT_EQ(Utils::en[30], "ZZ");
    EXPECT_EQ(Utils::en[31], "AAA");
    EXPECT_EQ(Utils::en[56], "ZZZ");
}

TEST(UtilsTest, FormatNumberK) {
    // Decimals are cut, not rounded: 1999 is 1.99K. The suffix index is the power of 1000, so
    // 10^168 = 1000^56 takes the last one, ZZZ. From 1000^57 on, three leading digits and an
    // exponent are expected: 10^171 is 100E+169.
    const std::pair<cpp_int, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1.00K"},
        {1005, "1.00K"},
        {1999, "1.99K"},
        {999999, "999.99K"},
        {tenTo(6), "1.00M"},
        {123456789, "123.45M"},
        {tenTo(9), "1.00B"},
        {tenTo(12), "1.00T"},
        {tenTo(15), "1.00AA"},
        {tenTo(18), "1.00BB"},
        {tenTo(93), "1.00AAA"},
        {tenTo(168), "1.00ZZZ"},
        {tenTo(171) - 1, "999.99ZZZ"},
        {tenTo(171), "100E+169"},
        {456 * tenTo(198), "456E+198"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(Utils::formatNumberK(n), text) << n;
}

TEST(UtilsTest, FormatNumber) {
    const std::pair<cpp_int, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {1000005, "1,000,005"},
        {-1234567, "-1,234,567"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(Utils::formatNumber(n), text) << n;
    EXPECT_EQ(Utils::formatNumber(1000005), "1,000,005");
    EXPECT_EQ(Utils::formatNumber(-1000), "-1,000");
    // The largest 64-bit unsigned value; passed through a signed type it would come out negative.
    EXPECT_EQ(Utils::formatNumber(static_cast<uint64_t>(18446744073709551615u)),
              "18,446,744,073,709,551,615");
    EXPECT_EQ(Utils::formatNumber(1234.25), "1,234.2");
    EXPECT_EQ(Utils::formatNumber(1e21), "1,000,000,000,000,000,000,000.0");
}

TEST(UtilsTest, DurationTexts) {
    // Hours do not wrap at a day: 90061 = 25 * 3600 + 60 + 1.
    const std::pair<int, const char*> hms[] = {
        {0, "0:00:00"}, {59, "0:00:59"}, {3600, "1:00:00"}, {14400, "4:00:00"}, {90061, "25:01:01"},
    };
    for (const auto& [s, text] : hms) EXPECT_EQ(Utils::intToHMS(s), text) << s;

    LocalZone zone("JST-9");
    const std::pair<int, const char*> ms[] = {{0, "00:00"}, {61, "01:01"}, {3599, "59:59"}, {3600, "00:00"}};
    for (const auto& [s, text] : ms) EXPECT_EQ(Utils::intToMS(s), text) << s;
}

TEST(UtilsTest, DateTexts) {
    LocalZone zone("JST-9");
    const int moment = 1797725100;  // 2026-12-20 00:05:00 UTC
    EXPECT_EQ(Utils::intToDateTime(moment), "2026/12/20 09:05:00");
    EXPECT_EQ(Utils::intToDate(moment), "2026/12/20");
    EXPECT_EQ(Utils::intToTime(moment), "09:05");
    EXPECT_EQ(Utils::getMinutes(moment), 5);
    ModelClock::setSource([] { return 1797725100; });
    // The date is packed as year * 10000 + month * 100 + day, in local time.
    EXPECT_EQ(Utils::today(), 20261220);
    EXPECT_EQ(Utils::hour(), 9);
    // Past the 32-bit limit the dates go on.
    const int64_t later = 2208988800;  // 2040-01-01 00:00:00 UTC
    EXPECT_EQ(Utils::intToDateTime(later), "2040/01/01 09:00:00");
    EXPECT_EQ(Utils::intToDate(later), "2040/01/01");
    ModelClock::setSource([later] { return later; });
    EXPECT_EQ(Utils::today(), 20400101);
    // The clock source outlives the test, so it is put back for the tests that follow.
    ModelClock::reset();
}

TEST(UtilsTest, StrReplace) {
    struct Case {
        std::string text, from, to, expected;
    };
    const Case cases[] = {
        {"a\\nb\\nc", "\\n", "\n", "a\nb\nc"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"abc", "x", "y", "abc"},
        {"abc", "", "y", "abc"},
    };
    // Taken by value because strReplace edits its first argument in place. The "aaa" row shows
    // that inserted text is not searched again, and an empty `from` changes nothing.
    for (Case c : cases) {
        Utils::strReplace(c.text, c.from, c.to);
        EXPECT_EQ(c.text, c.expected);
    }
}
