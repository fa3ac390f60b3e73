/*
 * Checks how labels measure and draw text, for both outline fonts and bitmap fonts. Size follows a
 * change of text or style without any drawing, while the texture waits for the next draw, and
 * getRenderCount tells how often it was made. Tests that look at pixels draw one label on black
 * through drawAlone, then count pixels of a colour or compare whole frames. Most need the system
 * font at kFont or the fixture at kFnt; the last one uses the game's built fonts and is skipped
 * when they are absent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/text/Label.h"
#include "tests/kit/LogCapture.h"

using eng::Label;
using eng::TextHAlign;

namespace {

// A system path, not a fixture. Where the font is not installed, labels come out empty and the
// size checks fail.
const char* const kFont = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
const std::string kFnt = std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/tiny_font.fnt";

// Counts output pixels whose colour is close to `want` (alpha ignored).
int countPixels(eng::Renderer& r, eng::Color3B want) {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    // Below any count the tests ask for, so a failed read fails them too.
    if (!r.readPixels(px, w, h)) return -1;
    int n = 0;
    for (uint32_t p : px) {
        // Pixels are packed as alpha, red, green, blue from the top byte down.
        int dr = int((p >> 16) & 0xFF) - want.r, dg = int((p >> 8) & 0xFF) - want.g,
            db = int(p & 0xFF) - want.b;
        // Squared distance in colour, so close means less than 10 away in total: a channel off by
        // 9 counts (81), three channels off by 6 do not (108). Blended edge pixels mostly drop
        // out.
        n += dr * dr + dg * dg + db * db < 100;
    }
    return n;
}

void drawAlone(eng::Renderer& r, eng::Node& node) {
    // The view matches the output, so one label unit is one pixel and positions in the tests are
    // pixel positions.
    r.setView(eng::Rect(0, 0, float(r.getOutputWidth()), float(r.getOutputHeight())));
    // Tests draw several times into one renderer; without this, older text would stay and be
    // counted.
    r.clear({0, 0, 0, 255});
    node.visit(r, eng::Affine::identity());
}

}  // namespace

TEST(Label, ContentSizeFollowsTheTextAtOnce) {
    auto label = Label::createWithTTF("勇者", kFont, 30);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    float shortWidth = label->getContentSize().width;
    EXPECT_GT(shortWidth, 0);

    label->setString("勇者のレベルが上がった");
    // Eleven characters against two, so a factor of 3 leaves ample room for spacing.
    EXPECT_GT(label->getContentSize().width, 3 * shortWidth);
    EXPECT_EQ(label->getString(), "勇者のレベルが上がった");
    EXPECT_EQ(label->describe(), "勇者のレベルが上がった");

    // A height of 0 leaves the height free. The width becomes exactly the one given, however far
    // the lines reach.
    label->setDimensions(150, 0);
    EXPECT_EQ(label->getContentSize().width, 150);
    EXPECT_GT(label->getLineCount(), 1u);
    float wrappedHeight = label->getContentSize().height;
    label->enableOutline({51, 51, 51, 255}, 2);
    // An outline of 2 adds 2 above and 2 below the block as a whole, not for each line.
    EXPECT_EQ(label->getContentSize().height, wrappedHeight + 4);

    auto centred = Label::createWithTTF("宝箱さんから得られるコインの金額が50％UPする", kFont, 30, {400, 0},
                                        TextHAlign::Center);
    EXPECT_EQ(centred->getContentSize().width, 400);
    EXPECT_EQ(centred->getLineCount(), 2u);
}

TEST(Label, RendersOnlyWhenTextOrStyleChanges) {
    auto renderer = eng::createSoftwareRenderer(200, 100);
    ASSERT_TRUE(renderer);
    auto label = Label::createWithTTF("コイン", kFont, 30);
    label->setPosition(100, 50);
    EXPECT_EQ(label->getRenderCount(), 0);  // measuring needs no texture

    drawAlone(*renderer, *label);
    drawAlone(*renderer, *label);
    // The first draw makes the texture and the second reuses it.
    EXPECT_EQ(label->getRenderCount(), 1);

    label->setString("コイン");        // same text
    label->setTextColor({255, 0, 0});  // tinting a plain label is free
    label->setOpacity(128);
    drawAlone(*renderer, *label);
    EXPECT_EQ(label->getRenderCount(), 1);

    label->setString("ダイヤ");
    label->setString("クリスタル");  // several changes in one frame: one render
    drawAlone(*renderer, *label);
    // Setting a text just marks the label; the draw renders the latest one, so the text in between
    // costs nothing.
    EXPECT_EQ(label->getRenderCount(), 2);

    label->enableOutline({51, 51, 51, 255}, 2);
    drawAlone(*renderer, *label);
    EXPECT_EQ(label->getRenderCount(), 3);
    label->setTextColor({0, 255, 0});  // the fill is baked with the outline
    drawAlone(*renderer, *label);
    drawAlone(*renderer, *label);
    // One more for the new fill colour, then none for the repeated draw.
    EXPECT_EQ(label->getRenderCount(), 4);
}

TEST(Label, DrawsItsTextInTheNodeColour) {
    auto renderer = eng::createSoftwareRenderer(200, 100);
    ASSERT_TRUE(renderer);
    // Solid squares give large areas of pure colour, which the strict colour match can count.
    auto label = Label::createWithTTF("■■", kFont, 30);
    label->setPosition(100, 50);
    label->setTextColor({255, 0, 0});
    drawAlone(*renderer, *label);
    EXPECT_GT(countPixels(*renderer, {255, 0, 0}), 300);

    label->enableOutline({0, 0, 255, 255}, 3);
    drawAlone(*renderer, *label);
    // The outline must surround the fill and not eat into it, so the bound for red stays the same.
    EXPECT_GT(countPixels(*renderer, {255, 0, 0}), 300);
    EXPECT_GT(countPixels(*renderer, {0, 0, 255}), 100);
}

TEST(Label, BitmapFontWidthAndDrawing) {
    auto label = Label::createWithBMFont(kFnt, "AB 1");
    ASSERT_TRUE(label);
    // Sizes come from the fixture's metrics. The height is 20 for both texts, so it does not
    // depend on which glyphs are used.
    EXPECT_EQ(label->getContentSize(), eng::Size(29, 20));
    label->setString("11");
    EXPECT_EQ(label->getContentSize(), eng::Size(14, 20));
    ASSERT_TRUE(label->getTexture());

    auto renderer = eng::createSoftwareRenderer(100, 60);
    ASSERT_TRUE(renderer);
    label->setString("AAA");
    // With the anchor at the corner, the text grows from (10, 10) and stays inside the small
    // output at scale 2.
    label->setAnchorPoint({0, 0});
    label->setPosition(10, 10);
    label->setScale(2);
    label->setColor({254, 215, 0});
    drawAlone(*renderer, *label);
    // Three 8 x 12 glyphs at scale 2.
    EXPECT_NEAR(countPixels(*renderer, {254, 215, 0}), 3 * 16 * 24, 3 * 16 * 24 / 10);
}

// The rows work on one label in turn, so each starts from the state the previous one left, and the
// render counts add up. Changes of colour or opacity leave the count alone; a new text raises it
// by one.
TEST(Label, ABitmapLabelShowsItsLatestTextColourAndOpacity) {
    // Drawn from one texture made when the text changes: each change must show at once, as a
    // label made afresh in the same state shows it.
    auto place = [](Label& label) {
        label.setAnchorPoint({0, 0});
        label.setPosition(10, 10);
        label.setScale(2);
    };
    auto label = Label::createWithBMFont(kFnt, "AB 1");
    ASSERT_TRUE(label);
    place(*label);
    auto renderer = eng::createSoftwareRenderer(100, 60);
    auto shown = [](eng::Renderer& r, Label& l) {
        drawAlone(r, l);
        std::vector<uint32_t> px;
        int w = 0, h = 0;
        r.readPixels(px, w, h);
        return px;
    };
    // This first draw is render number one, which is why the first row expects 2.
    std::vector<uint32_t> before = shown(*renderer, *label);
    struct Change {
        const char* what;
        void (*apply)(Label&);
        int renders;  // texts drawn into a texture so far
    } changes[] = {
        {"text", [](Label& l) { l.setString("1A1"); }, 2},
        {"colour",
         [](Label& l) {
             l.setColor({254, 215, 0});
         },
         2},
        {"opacity", [](Label& l) { l.setOpacity(100); }, 2},
        {"text again", [](Label& l) { l.setString("BB"); }, 3},
        {"colour and opacity back",
         [](Label& l) {
             l.setColor({255, 255, 255}), l.setOpacity(255);
         },
         3},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply(*label);
        const std::vector<uint32_t> now = shown(*renderer, *label);
        // Without this, a label that ignored the change could pass wherever the old picture
        // happened to match.
        EXPECT_NE(now, before) << "the change shows";
        auto fresh = Label::createWithBMFont(kFnt, label->getString());
        place(*fresh);
        fresh->setColor(label->getColor());
        fresh->setOpacity(label->getOpacity());
        // A renderer of its own, so the reference picture can hold nothing left over from the
        // label under test.
        auto other = eng::createSoftwareRenderer(100, 60);
        EXPECT_EQ(now, shown(*other, *fresh));
        EXPECT_EQ(label->getRenderCount(), change.renders);
        before = now;
    }
}

TEST(Label, MissingFontsGiveEmptyLabelsNotFailures) {
    kit::LogCapture logs;
    auto ttf = Label::createWithTTF("テキスト", "fonts/none.ttf", 30);
    auto bm = Label::createWithBMFont("fonts/none.fnt", "123");
    ASSERT_TRUE(ttf);
    ASSERT_TRUE(bm);
    EXPECT_EQ(ttf->getContentSize(), eng::Size());
    EXPECT_EQ(bm->getContentSize(), eng::Size());
    EXPECT_EQ(ttf->getTexture(), nullptr);
    auto renderer = eng::createSoftwareRenderer(50, 50);
    drawAlone(*renderer, *ttf);
    drawAlone(*renderer, *bm);
    // One message for each missing font. Measuring and drawing the empty labels adds no more.
    EXPECT_EQ(logs.count(), 2u);
}

// The game's own fonts, once the resource generator has placed them in the build.
TEST(Label, GameFontsFromTheBuiltResources) {
    // The tests below name fonts by relative path, which is resolved against this directory.
    eng::FileUtils::getInstance()->setSearchPaths({ZQ_RESOURCE_DIR});
    if (!eng::FileUtils::getInstance()->isFileExist("fonts/sf-intellivised.fnt") ||
        !eng::FileUtils::getInstance()->isFileExist("fonts/logotypejp_mp_b_1.ttf")) {
        GTEST_SKIP() << "fonts not generated in " << ZQ_RESOURCE_DIR;
    }
    kit::LogCapture logs;
    auto font = eng::loadBMFont("fonts/sf-intellivised.fnt");
    ASSERT_TRUE(font);
    for (char c : std::string("0123456789.,/+ ABCDEFGHIJKLMNOPQRSTUVWXYZNow Loading")) {
        // The list has only those small letters that "Now Loading" uses, so others may be missing
        // from the font unnoticed.
        EXPECT_TRUE(font->glyphs.count(static_cast<char32_t>(c))) << c;
    }
    auto loading = Label::createWithBMFont("fonts/sf-intellivised.fnt", "Now Loading");
    EXPECT_GT(loading->getContentSize().width, 0);
    EXPECT_EQ(loading->getContentSize().height, static_cast<float>(font->lineHeight));
    ASSERT_TRUE(loading->getTexture());

    auto text = Label::createWithTTF("勇者「行くぞ！」", "fonts/logotypejp_mp_b_1.ttf", 30, {150, 0});
    EXPECT_EQ(text->getContentSize().width, 150);
    // Eight full-width characters at size 30 need about 240 units, so a width of 150 takes two
    // lines.
    EXPECT_EQ(text->getLineCount(), 2u);
    EXPECT_TRUE(text->getTexture());
    // The capture began before the fonts were loaded, so this covers loading, measuring and making
    // the textures.
    EXPECT_EQ(logs.count(), 0u);
}
