// The story player: page keys and what an absent, empty or present key does, the end and the
// skip (callback once), and damaged story files.
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "screens/story/Scenario.h"
#include "tests/screens/ScreenTestSupport.h"

using eng::Value;
using eng::ValueMap;
using eng::ValueVector;

// Each test gets a fresh fixture on an empty scene, so the count of endings starts at zero. The
// tests drive the player from outside, with taps at computed points, and look at the nodes it
// leaves in its content layer.
class ScenarioTest : public ScreenTest {
protected:
    ScenarioTest() { runEmptyScene(); }

    // Plays `pages` the way callers do: init, load, add under the story slot, start, then the callback.
    Scenario* play(const ValueVector& pages) { return playFile(writeStory("story.plist", pages)); }
    // The callback is set after start(), so a story that is already over inside start() never
    // reaches the counter. Tests that load such files rely on this order.
    Scenario* playFile(const std::string& path) {
        eng::RefPtr<Scenario> player = eng::makeRef<Scenario>();
        EXPECT_TRUE(player);
        player->loadFile(path);
        app.scene()->addChild(player, tag::StorySlot, tag::StorySlot);
        player->start();
        player->setCallBack([this] { ++ended; });
        app.advance(0.3);  // pop-in
        return player.get();
    }
    // Gives null when the current page leaves that element empty. The player must still have its
    // content layer, which is gone once it has left the scene.
    eng::Node* element(Scenario* player, int tag) { return player->getContentLayer()->getChildByTag(tag); }
    // The point follows the visible size: 768x1024 gives (668, 222), and (708, 934) for the skip
    // button.
    eng::Vec2 nextButton() const {
        const eng::Size size = app.director().getVisibleSize();
        return {size.width - 100, size.height / 2 - 290};
    }
    eng::Vec2 skipButton() const {
        const eng::Size size = app.director().getVisibleSize();
        return {size.width - 60, size.height - 90};
    }
    // Stays true while an ended story is still moving out, so it turns false later than the
    // callback comes.
    bool playing() const { return app.scene()->getChildByTag(tag::StorySlot) != nullptr; }

    // A count instead of a flag, so that a second callback would show.
    int ended = 0;
};

TEST_F(ScenarioTest, AStoryWithoutPagesEndsAtStartWithoutTheLateCallback) {
    play({});
    app.advance(1.0);
    EXPECT_FALSE(playing());
    EXPECT_EQ(ended, 0) << "the callback was set after start()";
}

TEST_F(ScenarioTest, TheTapAfterTheLastPageEndsOnceAndSlidesAway) {
    Scenario* player = play({ValueMap{{"text", Value("一")}}, ValueMap{{"text", Value("二")}}});
    // The index is one past the page on screen: 1 after start() shows the first page, 2 after one
    // tap. With two pages, the next tap ends the story.
    EXPECT_EQ(player->getPageIndex(), 1);
    app.tap(nextButton());
    EXPECT_EQ(player->getPageIndex(), 2);
    EXPECT_EQ(element(player, Scenario::kText)->describe(), "二");
    app.tap(nextButton());
    // One frame is enough for the callback; it does not wait for the slide to finish.
    app.frames(1);
    EXPECT_EQ(ended, 1);
    // Both buttons are tapped while the story slides out, and neither may end it a second time.
    app.tap(nextButton());
    app.tap(skipButton());
    app.advance(0.5);
    // Half a second in, the content is already off the screen but the player is still in its slot;
    // the next half second removes it.
    EXPECT_GT(player->getContentLayer()->getPositionY(), app.director().getVisibleSize().height);
    app.advance(0.5);
    EXPECT_FALSE(playing());
    EXPECT_EQ(ended, 1);
}

TEST_F(ScenarioTest, SkipEndsOnceAndShrinksAway) {
    play({ValueMap{{"text", Value("一")}}, ValueMap{{"text", Value("二")}}});
    // The second page is still unread here. The two taps after this one reach a story that is
    // already ending and must not count.
    app.tap(skipButton());
    app.tap(skipButton());
    app.tap(nextButton());
    app.advance(0.3);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(playing());
}

TEST_F(ScenarioTest, AbsentKeysKeepEmptyKeysClearVoiceOnlyKeepsAll) {
    Scenario* player = play({
        ValueMap{{"text", Value("こんにちは")},
                 {"name", Value("女神")},
                 {"r_chara", Value("story_chara_goddess.png")},
                 {"r_balloon", Value("やあ")}},
        ValueMap{{"voice", Value("st_goddess_0.mp3")}},
        ValueMap{{"text", Value("")}, {"name", Value("勇者")}},
    });
    // The nodes are kept to compare addresses later: the same address means the element was left
    // alone, not rebuilt with equal content.
    eng::Node* text = element(player, Scenario::kText);
    eng::Node* chara = element(player, Scenario::kRightChara);
    eng::Node* balloon = element(player, Scenario::kRightBalloon);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(chara, nullptr);
    ASSERT_NE(balloon, nullptr);
    ASSERT_NE(element(player, Scenario::kName), nullptr);

    app.tap(nextButton());  // voice only
    EXPECT_EQ(element(player, Scenario::kText), text);
    EXPECT_EQ(element(player, Scenario::kRightChara), chara);
    EXPECT_EQ(element(player, Scenario::kRightBalloon), balloon);

    app.tap(nextButton());
    EXPECT_EQ(element(player, Scenario::kText), nullptr) << "an empty text clears the box";
    // The whole subtree is searched, so the check does not depend on which node under the name
    // element holds the text.
    EXPECT_NE(app.dump(element(player, Scenario::kName)).find("勇者"), std::string::npos);
    EXPECT_EQ(element(player, Scenario::kRightChara), chara);
}

TEST_F(ScenarioTest, TheTintChangesOnlyWithAllThreeColourKeys) {
    Scenario* player = play({
        ValueMap{{"color_r", Value(10)}, {"color_g", Value(20)}, {"color_b", Value(30)}},
        ValueMap{{"color_r", Value(200)}, {"color_g", Value(200)}},
    });
    auto* tint = dynamic_cast<eng::LayerColor*>(element(player, Scenario::kTint));
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->getColor(), eng::Color3B(10, 20, 30));
    // The page gives no opacity; 150 is the player's own value.
    EXPECT_EQ(tint->getOpacity(), 150);
    app.tap(nextButton());
    EXPECT_EQ(element(player, Scenario::kTint), tint);
    // Blue is missing on the second page, so red and green are ignored too: the tint stays (10,
    // 20, 30) and does not become (200, 200, 30).
    EXPECT_EQ(tint->getColor(), eng::Color3B(10, 20, 30));
}

TEST_F(ScenarioTest, ShadeGreysOnlyTheSpritesItsPageReplaces) {
    Scenario* player = play({
        ValueMap{{"r_chara", Value("story_chara_goddess.png")},
                 {"r_shade", Value(1)},
                 {"l_chara", Value("story_chara_hero.png")},
                 {"l_shade", Value(1)},
                 {"l_look", Value("story_look_hero_smile.png")}},
        ValueMap{{"r_chara", Value("story_chara_cat.png")}},
        ValueMap{{"r_shade", Value(1)}},
    });
    // Looks the sprite up anew on each call, because a page can replace the node under a tag.
    auto sprite = [&](int tag) { return dynamic_cast<eng::Sprite*>(element(player, tag)); };
    ASSERT_NE(sprite(Scenario::kRightChara), nullptr);
    // The same shade value gives a darker grey on the right (130) than on the left (200), and the
    // left shade also covers the look laid over the character.
    EXPECT_EQ(sprite(Scenario::kRightChara)->getColor(), eng::Color3B(130, 130, 130));
    EXPECT_EQ(sprite(Scenario::kLeftChara)->getColor(), eng::Color3B(200, 200, 200));
    EXPECT_EQ(sprite(Scenario::kLeftLook)->getColor(), eng::Color3B(200, 200, 200));
    EXPECT_TRUE(sprite(Scenario::kLeftChara)->isFlippedX());
    EXPECT_FALSE(sprite(Scenario::kRightChara)->isFlippedX());

    app.tap(nextButton());
    eng::Sprite* cat = sprite(Scenario::kRightChara);
    EXPECT_EQ(cat->getColor(), eng::Color3B::white()) << "a new character without a shade key";
    app.tap(nextButton());
    EXPECT_EQ(sprite(Scenario::kRightChara), cat);
    EXPECT_EQ(cat->getColor(), eng::Color3B::white()) << "a shade alone changes nothing";
}

TEST_F(ScenarioTest, BackslashNInATextIsALineBreak) {
    // The C++ literal holds a backslash followed by the letter n, two characters, and the player
    // turns them into one real line break.
    Scenario* player = play({ValueMap{{"text", Value("一行目\\n二行目")}}});
    auto* text = dynamic_cast<eng::Label*>(element(player, Scenario::kText));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "一行目\n二行目");
    EXPECT_EQ(text->getLineCount(), 2u);
}

TEST_F(ScenarioTest, DamagedStoriesEndOrPassOverSafely) {
    // A missing file and a file without the page array end at start().
    playFile(app.writableDir() + "missing.plist");
    EXPECT_TRUE(app.logged("no story file"));
    eng::ValueMap noPages{{"title", Value("x")}};
    // This file is a readable dictionary, so it gets past loading and fails only for want of its
    // pages.
    ASSERT_TRUE(eng::PropertyList::writeFile(Value(noPages), app.writableDir() + "nopages.plist"));
    playFile(app.writableDir() + "nopages.plist");
    app.advance(1.0);
    EXPECT_FALSE(playing());

    // A page that is not a dictionary is passed over; a missing frame leaves its element empty.
    Scenario* player =
        play({Value("not a page"), ValueMap{{"text", Value("本文")}, {"r_chara", Value("nothing.png")}}});
    EXPECT_TRUE(app.logged("page 0 is not a dictionary"));
    // The bad page 0 is passed over within start(), so the second page is on screen without a tap,
    // and a single tap then ends the story.
    EXPECT_NE(element(player, Scenario::kText), nullptr);
    EXPECT_EQ(element(player, Scenario::kRightChara), nullptr);
    app.tap(nextButton());
    app.advance(1.0);
    EXPECT_FALSE(playing());
    // Only the last story counts: the two before it ended before their callbacks were set.
    EXPECT_EQ(ended, 1);
}

// Removal alone must release the sheet, since neither the end nor the skip runs on this way out.
TEST_F(ScenarioTest, LeavingTheSceneDropsTheStoryTexture) {
    Scenario* player = play({ValueMap{{"r_chara", Value("story_chara_hero.png")}}});
    player->removeFromParent();  // the back key's way: no callback
    EXPECT_EQ(player->getContentLayer(), nullptr);
    EXPECT_EQ(eng::TextureCache::getInstance()->getTextureForKey("images/story.png"), nullptr);
    EXPECT_EQ(eng::SpriteFrameCache::getInstance()->findSpriteFrame("story_chara_hero.png"), nullptr)
        << "the sheet's frames go with it, so nothing holds its texture";
    EXPECT_EQ(ended, 0);
}

// Review image: a story page with two characters and a balloon.
TEST_F(ReviewImagesTest, StoryPageWithTwoCharactersAndABalloon) {
    // This fixture has no play() helper, so the scene and the player are set up by hand, without a
    // callback.
    runEmptyScene();
    eng::ValueMap page{
        {"color_r", eng::Value(60)},
        {"color_g", eng::Value(30)},
        {"color_b", eng::Value(30)},
        {"name", eng::Value("女神")},
        {"l_chara", eng::Value("story_chara_hero.png")},
        {"l_shade", eng::Value(1)},
        {"l_emotion", eng::Value("story_emo_sweat.png")},
        {"r_chara", eng::Value("story_chara_goddess.png")},
        {"r_look", eng::Value("story_look_goddess_smile.png")},
        {"r_balloon", eng::Value("再挑戦!")},
        {"text", eng::Value("強くなったら、右上のボタンで\\nもう一度ボスに挑戦\\nできますよ！")},
    };
    eng::RefPtr<Scenario> player = eng::makeRef<Scenario>();
    ASSERT_TRUE(player);
    player->loadFile(writeStory("review.plist", {eng::Value(page)}));
    app.scene()->addChild(player, tag::StorySlot, tag::StorySlot);
    player->start();
    // Longer than the 0.3 s pop-in, so the picture shows the page at rest.
    app.advance(0.5);
    shoot("story_page.png");
}

// Review image: the opening's third page, the hero's surprise mark beside his head and his
// balloon above it.
TEST_F(ReviewImagesTest, OpeningStoryPageWithAMarkAndABalloon) {
    runEmptyScene();
    eng::RefPtr<Scenario> player = eng::makeRef<Scenario>();
    ASSERT_TRUE(player);
    player->loadFile("story/_tutorial_00.plist");
    app.scene()->addChild(player, tag::StorySlot, tag::StorySlot);
    player->start();
    // start() shows the first page and each direct call moves on by one, which brings up the third
    // without taps.
    player->story();
    player->story();
    app.advance(0.5);
    // Checked before the picture is taken, so a page without the hero's balloon fails here.
    ASSERT_NE(player->getContentLayer()->getChildByTag(Scenario::kLeftBalloon), nullptr);
    shoot("story_page_mark.png");
}
