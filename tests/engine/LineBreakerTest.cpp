/*
 * Checks line wrapping and UTF-8 cleaning. The wrapping tests hand breakLines a text, a width and
 * fakeWidth, so the expected breaks follow from counting characters and need no real font. One
 * compares exact lines, the other checks properties that must hold at several widths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Utf8.h"
#include "engine/text/LineBreaker.h"

namespace {

// A fixed-pitch stand-in for a font: narrow characters 10 px, wide ones 20 px.
float fakeWidth(std::string_view s) {
    float w = 0;
    // Goes by code point, not by byte count: ★ (U+2605) is 20 px, "Lv" is 10 + 10.
    for (const auto& ch : eng::decodeUtf8(s)) w += ch.code >= 0x2000 ? 20.0f : 10.0f;
    return w;
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(LineBreaker, BreaksJapaneseAnywhereAndLatinAtSpaces) {
    struct Case {
        const char* name;
        const char* text;
        float width;
        Lines want;
    };
    // A line may fill the width exactly: "attack the" is 100 px. "レベル10000" would be 60 + 50 = 110
    // px, so the digits move down whole. Width 0 turns wrapping off.
    const Case cases[] = {
        {"japanese at any character", "勇者はモンスターを倒した", 100, {"勇者はモン", "スターを倒", "した"}},
        {"full-width signs break too", "５０％ＵＰ！★♪", 60, {"５０％", "ＵＰ！", "★♪"}},
        {"latin at spaces", "tap to attack the boss", 100, {"tap to", "attack the", "boss"}},
        {"a word wider than the line is cut", "abcdefghijkl", 50, {"abcde", "fghij", "kl"}},
        {"mixed: a latin word stays whole", "レベル10000達成", 100, {"レベル", "10000達成"}},
        {"explicit breaks and empty lines", "Lv\n\n5", 0, {"Lv", "", "5"}},
        {"explicit breaks with wrapping", "ab cd\nef", 30, {"ab", "cd", "ef"}},
        {"spaces at a wrap are dropped, leading ones kept", "  ab    cd  ", 40, {"  ab", "cd"}},
        {"ideographic space is a space", "あい　うえ", 40, {"あい", "うえ"}},
        {"a glyph wider than the line stands alone", "あい", 10, {"あ", "い"}},
        {"empty text", "", 100, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eng::breakLines(c.text, c.width, fakeWidth), c.want);
    }
}

TEST(LineBreaker, NoLineIsWiderThanTheWidthAndNothingIsLost) {
    // The text holds no spaces, which a wrap would drop, so the joined lines must equal it.
    std::string text = "「行くぞ！」勇者は剣を抜いた。※ボスを30秒以内に倒そう…";
    for (float width : {40.f, 150.f, 270.f, 400.f}) {
        SCOPED_TRACE(width);
        std::string joined;
        for (const auto& line : eng::breakLines(text, width, fakeWidth)) {
            EXPECT_LE(fakeWidth(line), width);
            joined += line;
        }
        EXPECT_EQ(joined, text);
    }
}

TEST(Utf8, InvalidBytesBecomeReplacementCharacters) {
    // The literal is split because the hex escape would otherwise swallow the b.
    EXPECT_EQ(eng::sanitizeUtf8("a\xff"
                                "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(eng::sanitizeUtf8("\xE3\x81"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // truncated あ
    EXPECT_EQ(eng::sanitizeUtf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // overlong "/"
    // The explicit length keeps the zero byte in the input.
    EXPECT_EQ(eng::sanitizeUtf8(std::string("x\0y", 3)), "xy");
    EXPECT_EQ(eng::sanitizeUtf8("勇者★"), "勇者★");
}
