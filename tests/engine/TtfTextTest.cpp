/*
 * Lays text out with a real font and rasterises it, checking both the measured boxes and the ink
 * in the pixels. A style goes to layoutTtfText, which gives lines, their widths and a content
 * size; rasterizeTtfText then takes that layout with the same style and returns ARGB pixels,
 * writing the bitmap's size to its last two arguments. Exact numbers are used where they follow
 * from the layout's own metrics, and tolerances where they depend on glyph shapes. Bad text and a
 * missing font must end in a usable or empty result.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/TtfText.h"
#include "tests/kit/LogCapture.h"

using eng::TextHAlign;
using eng::TextVAlign;
using eng::TtfStyle;

namespace {

// An absolute system path, so the font has to be installed where the tests run. The widths and ink
// positions expected below depend on its glyphs.
const char* const kFont = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

// A zero dimension is left free: {400, 0} wraps at 400 and lets the height follow the lines, and
// the default {} neither wraps nor pads.
TtfStyle style(float size, eng::Size dimensions = {}, TextHAlign h = TextHAlign::Left) {
    TtfStyle s;
    s.fontFile = kFont;
    s.fontSize = size;
    s.dimensions = dimensions;
    s.hAlign = h;
    return s;
}

// Leftmost and rightmost columns holding any ink.
std::pair<int, int> inkColumns(const std::vector<uint32_t>& px, int w, int h) {
    // Without any ink these stay as they are and the result is {w, -1}, so a test for ink beyond
    // some column fails as it should.
    int lo = w, hi = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Alpha is the top byte, and any value above 0 counts, so faint antialiased edges are
            // included.
            if ((px[static_cast<size_t>(y) * w + x] >> 24) > 0) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
        }
    }
    return {lo, hi};
}

}  // namespace

TEST(TtfText, WrapsALongJapaneseLineAtTheWidth) {
    const std::string text = "宝箱さんから得られるコインの金額が50％UPする。ボスを倒して次のエリアへ進もう！";
    auto layout = eng::layoutTtfText(text, style(30, {400, 0}));
    ASSERT_GE(layout.lines.size(), 2u);
    std::string joined;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        EXPECT_LE(layout.lineWidths[i], 400);
        EXPECT_GT(layout.lineWidths[i], 0);
        joined += layout.lines[i];
    }
    // Wrapping only splits the text: no character is lost, repeated or added at a break.
    EXPECT_EQ(joined, text);
    // Every line but the last is full: the next character would not have fitted.
    EXPECT_GT(layout.lineWidths[0], 400 - 2 * 30);
    // With a width given, the box takes that width and not the widest line's.
    EXPECT_EQ(layout.contentSize.width, 400);
    // Line skip separates the lines, but the last one counts only its font height: two lines give
    // lineSkip + fontHeight.
    EXPECT_EQ(layout.contentSize.height,
              static_cast<float>((layout.lines.size() - 1) * layout.lineSkip + layout.fontHeight));
}

// A full stop the line rules hang past the width is drawn, to the right of the label's box,
// whatever the alignment; the box itself keeps its width.
TEST(TtfText, AHangingFullStopIsDrawnPastTheWidth) {
    for (TextHAlign h : {TextHAlign::Left, TextHAlign::Center, TextHAlign::Right}) {
        SCOPED_TRACE(static_cast<int>(h));
        // Five kana of size 20 take up the width of 100, leaving the full stop as the sixth
        // character to hang over.
        auto layout = eng::layoutTtfText("あいうえお。かき", style(20, {100, 0}, h));
        ASSERT_EQ(layout.lines.size(), 2u);
        ASSERT_EQ(layout.lines[0], "あいうえお。");
        EXPECT_EQ(layout.contentSize.width, 100);
        int w = 0, h2 = 0;
        auto px = eng::rasterizeTtfText(layout, style(20, {100, 0}, h), eng::Color3B::white(), w, h2);
        // The bitmap is as wide as the overhanging line, not the box; at 100 columns the full stop
        // would be cut off.
        EXPECT_EQ(w, layout.lineWidths[0]);
        EXPECT_GT(inkColumns(px, w, h2).second, 100) << "the full stop's ink";
    }
}

TEST(TtfText, MeasuresFreeTextAndTheOutline) {
    auto one = eng::layoutTtfText("コイン", style(30));
    auto two = eng::layoutTtfText("コインコイン", style(30));
    ASSERT_EQ(one.lines.size(), 1u);
    EXPECT_GT(one.contentSize.width, 60);
    // The tolerance allows for rounding when the longer text is measured.
    EXPECT_NEAR(two.contentSize.width, 2 * one.contentSize.width, 2);
    EXPECT_EQ(one.contentSize.height, one.fontHeight);

    auto lines = eng::layoutTtfText("Lv\n12", style(30));
    EXPECT_EQ(lines.lines.size(), 2u);
    EXPECT_EQ(lines.contentSize.height, lines.lineSkip + lines.fontHeight);

    auto s = style(30);
    s.outlineWidth = 2;
    auto outlined = eng::layoutTtfText("コイン", s);
    // An outline of 2 goes round all sides, so it adds 2 + 2 = 4 to the width and to the height.
    EXPECT_EQ(outlined.contentSize.width, one.contentSize.width + 4);
    EXPECT_EQ(outlined.contentSize.height, one.contentSize.height + 4);

    // Empty text has no size of its own, but a box that was asked for is kept.
    EXPECT_EQ(eng::layoutTtfText("", style(30)).contentSize, eng::Size());
    EXPECT_EQ(eng::layoutTtfText("", style(30, {450, 100})).contentSize, eng::Size(450, 100));
    // Fractional sizes are honoured (to a quarter pixel), not rounded to whole points.
    EXPECT_GT(eng::layoutTtfText("ああああああああ", style(20.5f)).contentSize.width,
              eng::layoutTtfText("ああああああああ", style(20)).contentSize.width);
}

TEST(TtfText, RasterisesAlignedLinesAndSurvivesBadText) {
    int w = 0, h = 0;
    auto centred = style(30, {400, 0}, TextHAlign::Center);
    auto layout = eng::layoutTtfText("中央", centred);
    auto px = eng::rasterizeTtfText(layout, centred, eng::Color3B::white(), w, h);
    ASSERT_EQ(w, 400);
    ASSERT_EQ(px.size(), static_cast<size_t>(w) * h);
    auto [lo, hi] = inkColumns(px, w, h);
    EXPECT_NEAR((lo + hi) / 2.0, 200, 4);

    auto right = style(30, {400, 0}, TextHAlign::Right);
    px = eng::rasterizeTtfText(eng::layoutTtfText("右", right), right, eng::Color3B::white(), w, h);
    // A glyph has some blank space at its side, so the ink need only reach the last few columns.
    EXPECT_GE(inkColumns(px, w, h).second, 400 - 4);

    // Centred lines without a width centre within the widest line.
    auto lines = style(30, {}, TextHAlign::Center);
    layout = eng::layoutTtfText("Lv\n12345678", lines);
    px = eng::rasterizeTtfText(layout, lines, eng::Color3B::white(), w, h);
    // Cuts out the top lineSkip rows, which hold just "Lv", so that the wide second line cannot
    // affect the measured centre.
    std::vector<uint32_t> firstLine(px.begin(), px.begin() + static_cast<long>(w) * layout.lineSkip);
    auto [lvLo, lvHi] = inkColumns(firstLine, w, layout.lineSkip);
    EXPECT_NEAR((lvLo + lvHi) / 2.0, w / 2.0, 3);

    // Vertical centring inside a taller box.
    auto middle = style(30, {100, 100});
    middle.vAlign = TextVAlign::Center;
    px = eng::rasterizeTtfText(eng::layoutTtfText("■", middle), middle, eng::Color3B::white(), w, h);
    ASSERT_EQ(h, 100);
    // A glyph of size 30 centred in 100 rows lies at about rows 35 to 65. Row 10 would have ink if
    // the text stood at the top; column 15 is the middle of the glyph.
    EXPECT_EQ(px[static_cast<size_t>(10) * w + 15] >> 24, 0u);
    EXPECT_EQ(px[static_cast<size_t>(50) * w + 15] >> 24, 255u);

    // Colour and outline land in the pixels: the outline colour at the rim, the fill inside.
    auto outlined = style(40);
    outlined.outlineWidth = 3;
    outlined.outlineColor = {51, 51, 51, 255};
    px = eng::rasterizeTtfText(eng::layoutTtfText("■", outlined), outlined, {255, 0, 0}, w, h);
    uint32_t centre = px[static_cast<size_t>(h / 2) * w + w / 2];
    EXPECT_EQ(centre, 0xFFFF0000u);
    bool rim = false;
    // 51 is 0x33. Some pixel must have the outline colour undiluted, since blended edge pixels
    // alone would not show that it was used.
    for (uint32_t p : px) rim = rim || p == 0xFF333333u;
    EXPECT_TRUE(rim);

    // Characters the font lacks, broken UTF-8 and NULs draw something or nothing, never crash.
    kit::LogCapture logs;
    // In order: a character beyond 16 bits, invalid bytes followed by a sequence cut short, an
    // embedded NUL, and a private-use character. The NUL string needs its explicit length or it
    // would end after "a".
    for (std::string bad : {std::string("\xF0\x9F\x98\x80 emoji"), std::string("\xff\xfe\xE3\x81"),
                            std::string("a\0b", 3), std::string("\xEE\x80\x80")}) {
        auto s = style(20, {100, 0});
        auto l = eng::layoutTtfText(bad, s);
        EXPECT_GT(l.contentSize.height, 0);
        eng::rasterizeTtfText(l, s, eng::Color3B::white(), w, h);
    }
    EXPECT_EQ(logs.count(), 0u);
}

TEST(TtfText, MissingFontGivesNoTextAndOneLogLine) {
    kit::LogCapture logs;
    auto s = style(30);
    s.fontFile = "fonts/no_such_font.ttf";
    auto layout = eng::layoutTtfText("テキスト", s);
    EXPECT_TRUE(layout.lines.empty());
    EXPECT_EQ(layout.contentSize, eng::Size());
    eng::layoutTtfText("もう一度", s);  // the failure is remembered, not logged again
    int w = 0, h = 0;
    EXPECT_TRUE(eng::rasterizeTtfText(layout, s, eng::Color3B::white(), w, h).empty());
    // One line for two layouts and a rasterisation. The failure is remembered between calls, so an
    // earlier test using the same font name could leave nothing to log here.
    EXPECT_EQ(logs.count(), 1u);
}
