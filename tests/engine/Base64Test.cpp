/*
 * Checks Base64 in both directions: known pairs, a long binary round trip, and strict decoding.
 * The decoder reports failure through its result and must not touch the output vector then, which
 * the rejection test proves by filling it beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Base64.h"

namespace {
// Decodes into an empty vector, so a rejected text gives an empty string; the flag tells that
// apart from a valid empty result.
std::string decodeToString(const std::string& text, bool& ok) {
    std::vector<uint8_t> out;
    ok = eng::base64Decode(text, out);
    return std::string(out.begin(), out.end());
}
}  // namespace

TEST(Base64, Rfc4648TestVectorsBothWays) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(eng::base64Encode(plain.data(), plain.size()), encoded);
        bool ok = false;
        EXPECT_EQ(decodeToString(encoded, ok), plain);
        EXPECT_TRUE(ok);
    }
}

TEST(Base64, EveryByteValueRoundTripsWithoutLineBreaks) {
    std::vector<uint8_t> bytes;
    for (int round = 0; round < 8; ++round) {
        // XOR with 0 to 7 changes only the low three bits, so each round holds every byte value
        // once, in another order. The 8 × 256 = 2048 bytes leave a remainder of 2 when divided by
        // 3, which brings padding into play as well.
        for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<uint8_t>(b ^ round));
    }
    std::string text = eng::base64Encode(bytes.data(), bytes.size());
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    std::vector<uint8_t> back;
    ASSERT_TRUE(eng::base64Decode(text, back));
    EXPECT_EQ(back, bytes);
}

TEST(Base64, RejectsInvalidInputAndLeavesOutputAlone) {
    // For "Zh==", Z is 25 (011001) and h is 33 (100001): the byte takes the first two bits of h,
    // and the remaining 0001 should be zero. "Zg==" is the one accepted spelling of the same byte.
    const char* bad[] = {
        "Zg",      // missing padding
        "Zg=",     // length not a multiple of 4
        "Zm9vY",   // truncated
        "Zm9v\n",  // line break
        "Zm 9v",   // space
        "Zm9-",    // URL-safe alphabet is not ours
        "Zm9_",
        "Zm9vÿ==",   // non-ASCII
        "=Zg=",      // padding first
        "Z===",      // three padding characters
        "Zg==Zg==",  // padding in the middle
        "Zm=v",      // padding before data
        "Zh==",      // non-zero bits under the padding
        "Zm9=",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        std::vector<uint8_t> out{1, 2, 3};
        EXPECT_FALSE(eng::base64Decode(text, out));
        EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3}));
    }
    // The explicit length keeps the trailing NUL; without it the string would end at the NUL and
    // be the valid "Zg==".
    std::string withNul("Zg==\0", 5);
    std::vector<uint8_t> out;
    EXPECT_FALSE(eng::base64Decode(withNul, out));
}
