/*
 * Checks the bitmap font reader and its text layout. Parsing turns a text descriptor into font
 * data with page paths and glyphs, and layout turns that data and a string into placed rectangles
 * with y pointing up. Broken descriptors must fail with a single log line each.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/BMFont.h"
#include "tests/kit/LogCapture.h"

namespace {
const std::string kFnt = std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/tiny_font.fnt";
}

TEST(BMFont, ParsesTheFixtureAndLaysOutAKnownString) {
    auto font = eng::loadBMFont(kFnt);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->lineHeight, 20);
    EXPECT_EQ(font->base, 16);
    ASSERT_EQ(font->pages.size(), 1u);
    EXPECT_EQ(font->pages[0], std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/tiny_font.png");
    // These are "A", "B", the space and "1", the characters that the string below finds in the
    // font.
    EXPECT_EQ(font->glyphs.size(), 4u);

    // A 10 + B 9 with kerning -2 + space 5 + 1 7 = 29; "Z" is not in the font and is skipped.
    auto layout = eng::layoutBMText(*font, "AB Z1");
    EXPECT_EQ(layout.contentSize, eng::Size(29, 20));
    ASSERT_EQ(layout.glyphs.size(), 3u);  // the space has no image
    // "A": xoffset 1, yoffset 4 from the top of a 20 px line, 12 px high; y up.
    EXPECT_EQ(layout.glyphs[0].rect, eng::Rect(1, 4, 8, 12));
    EXPECT_EQ(layout.glyphs[1].rect.origin.x, 8);  // 10 advance, -2 kerning
    // 10 - 2 + 9 + 5 = 22: the space moves the pen although it yields no rectangle.
    EXPECT_EQ(layout.glyphs[2].rect.origin.x, 22);

    // The width is that of the widest line, 9 + 9 = 18 against 10, and the height is 2 × 20. The
    // first line lies on top, so "A" sits at 40 - 4 - 12 = 24.
    auto two = eng::layoutBMText(*font, "A\nBB");
    EXPECT_EQ(two.contentSize, eng::Size(18, 40));
    EXPECT_EQ(two.glyphs[0].rect.origin.y, 24);
    EXPECT_EQ(eng::layoutBMText(*font, "").contentSize, eng::Size());
}

TEST(BMFont, RejectsBrokenDescriptorsWithOneLogLine) {
    const std::string common = "common lineHeight=20 base=16\n";
    const std::string page = "page id=0 file=\"p.png\"\n";
    const std::string glyph = "char id=65 x=0 y=0 width=8 height=12 xoffset=0 yoffset=4 xadvance=10 page=0\n";
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"no common line", page + glyph},
        {"no page", common + glyph},
        {"no glyphs", common + page},
        {"bad number", common + page + "char id=65 x=zero\n"},
        {"glyph on a missing page", common + page + "char id=65 width=8 height=12 page=3\n"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // A fresh capture for each case, so that the count is that of this parse alone.
        kit::LogCapture logs;
        eng::BMFontData font;
        EXPECT_FALSE(font.parse(text, "fonts/bad.fnt"));
        EXPECT_EQ(logs.count(), 1u);
    }
    eng::BMFontData ok;
    EXPECT_TRUE(ok.parse(common + page + glyph, "fonts/good.fnt"));
    // The page's file name is resolved against the descriptor's directory.
    EXPECT_EQ(ok.pages[0], "fonts/p.png");

    kit::LogCapture logs;
    EXPECT_FALSE(eng::loadBMFont("fonts/missing.fnt"));
    EXPECT_FALSE(eng::loadBMFont("fonts/missing.fnt"));
    // The second attempt at the same missing path fails silently, so a caller that retries does
    // not flood the log.
    EXPECT_EQ(logs.count(), 1u);
}
