/*
 * Pins down how Value converts, copies and compares. A table runs values of several kinds through
 * the scalar getters, a nested map and vector show what absent keys and mismatched container kinds
 * read as, and the last test follows copies, self-assignment and moves. Each test builds its own
 * values, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/base/Value.h"

using eng::Value;
using eng::ValueMap;
using eng::ValueVector;

// Doubles outside the int range clamp, so 1e12 reads as INT_MAX, and fractions are cut toward
// zero, so -2.75 reads as -2. The string "true" is true as a bool yet 0 as a number, and " 3.5"
// keeps its space as text while still reading as 3.5.
TEST(Value, LenientReadsOfEveryType) {
    struct Case {
        Value v;
        std::string str;
        int i;
        double d;
        bool b;
    };
    const Case cases[] = {
        {Value(), "", 0, 0.0, false},
        {Value(true), "true", 1, 1.0, true},
        {Value(false), "false", 0, 0.0, false},
        {Value(42), "42", 42, 42.0, true},
        {Value(-7), "-7", -7, -7.0, true},
        {Value(2.75), "2.75", 2, 2.75, true},
        {Value(-2.75), "-2.75", -2, -2.75, true},
        {Value(1e12), "1e+12", INT_MAX, 1e12, true},
        {Value(-1e12), "-1e+12", INT_MIN, -1e12, true},
        {Value("12"), "12", 12, 12.0, true},
        {Value(" 3.5"), " 3.5", 3, 3.5, true},
        {Value("0"), "0", 0, 0.0, false},
        {Value("true"), "true", 0, 0.0, true},
        {Value("abc"), "abc", 0, 0.0, false},
        {Value(""), "", 0, 0.0, false},
        {Value(ValueMap{{"a", Value(1)}}), "", 0, 0.0, false},
        {Value(ValueVector{Value(1)}), "", 0, 0.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.str);
        EXPECT_EQ(c.v.asString(), c.str);
        EXPECT_EQ(c.v.asInt(), c.i);
        EXPECT_DOUBLE_EQ(c.v.asDouble(), c.d);
        EXPECT_FLOAT_EQ(c.v.asFloat(), static_cast<float>(c.d));
        EXPECT_EQ(c.v.asBool(), c.b);
    }
}

TEST(Value, ContainersAndMissingKeys) {
    ValueMap page{{"text", Value("こんにちは")}, {"color_r", Value(93)}};
    Value v(ValueMap{{"scenario", Value(ValueVector{Value(page)})}});
    ASSERT_EQ(v.getType(), Value::Type::Map);
    const auto& pages = v.asValueMap().at("scenario").asValueVector();
    ASSERT_EQ(pages.size(), 1u);
    const auto& first = pages[0].asValueMap();
    EXPECT_EQ(first.at("text").asString(), "こんにちは");
    EXPECT_EQ(first.at("color_r").asInt(), 93);
    EXPECT_EQ(first.count("voice"), 0u);

    // A missing key looked up through operator[] on a copy is null and reads as "" / 0.
    ValueMap copy = first;
    // operator[] inserts a default Value for the absent key, which is why this works on a copy and
    // not on the const map.
    EXPECT_TRUE(copy["voice"].isNull());
    EXPECT_EQ(copy["voice"].asString(), "");

    // The wrong container kind reads as empty, never throws.
    EXPECT_TRUE(v.asValueVector().empty());
    EXPECT_TRUE(Value(5).asValueMap().empty());
}

TEST(Value, CopiesAreDeepAndSelfAssignmentIsSafe) {
    Value a(ValueMap{{"list", Value(ValueVector{Value(1), Value(2)})}});
    Value b = a;
    EXPECT_EQ(a, b);
    // Replacing b must not reach into a, whose list still has to hold both entries.
    b = Value(ValueMap{});
    EXPECT_EQ(a.asValueMap().at("list").asValueVector().size(), 2u);

    // Assigning a value its own child must not read freed memory.
    a = a.asValueMap().at("list");
    ASSERT_EQ(a.getType(), Value::Type::Vector);
    EXPECT_EQ(a.asValueVector()[1].asInt(), 2);
    const Value& self = a;
    a = self;
    EXPECT_EQ(a.asValueVector().size(), 2u);

    Value moved = std::move(a);
    EXPECT_EQ(moved.asValueVector().size(), 2u);
    EXPECT_TRUE(a.isNull());  // NOLINT(bugprone-use-after-move): documented moved-from state
    // Equality compares the type too: both sides read as 1 through asInt(), yet they differ.
    EXPECT_NE(Value(1), Value("1"));
}
