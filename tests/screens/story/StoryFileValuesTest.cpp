// Story files from outside the program: a page value of the wrong type counts as absent, and a
// voice or image name that is absolute or holds ".." is refused, each with a log line.
#include "engine/scene/Layer.h"
#include "engine/sprite/Sprite.h"
#include "screens/story/Scenario.h"
#include "tests/screens/ScreenTestSupport.h"

using eng::Value;
using eng::ValueMap;
using eng::ValueVector;

namespace {

class StoryFileValuesTest : public ScreenTest {
protected:
    StoryFileValuesTest() { runEmptyScene(); }

    // Sets no callback: these tests look only at the elements and the log. The returned pointer is
    // good as long as the scene holds the player.
    Scenario* play(const ValueVector& pages) {
        eng::RefPtr<Scenario> player = eng::makeRef<Scenario>();
        EXPECT_TRUE(player);
        player->loadFile(writeStory("story.plist", pages));
        app.scene()->addChild(player, tag::StorySlot, tag::StorySlot);
        player->start();
        app.advance(0.3);
        return player.get();
    }
    eng::Node* element(Scenario* player, int tag) { return player->getContentLayer()->getChildByTag(tag); }
};

TEST_F(StoryFileValuesTest, WrongTypesAreAbsentAndPathsOutOfTheirFolderAreRefused) {
    // Marks the rows whose bad value has no element of its own to look for, the voices and the
    // colour. For those the log line and the tint are the evidence.
    constexpr int kNoElement = -1;
    struct Case {
        const char* name;
        ValueMap page;
        int absentTag;  // the element the page must not show
        const char* logged;
    };
    // Some refused paths end in a frame name that other tests show successfully, such as
    // story_chara_goddess.png behind "../". The element is therefore missing because the path was
    // refused, not because the frame doesn't exist. The expected log text includes the key in
    // quotes, so a complaint about another key doesn't count.
    const Case cases[] = {
        {"number as text", {{"text", Value(5)}}, Scenario::kText, "\"text\" holds no string"},
        {"real as text", {{"text", Value(1.5)}}, Scenario::kText, "\"text\" holds no string"},
        {"dictionary as name", {{"name", Value(ValueMap{})}}, Scenario::kName, "\"name\" holds no string"},
        {"bool as balloon",
         {{"r_balloon", Value(true)}},
         Scenario::kRightBalloon,
         "\"r_balloon\" holds no string"},
        {"number as character", {{"l_chara", Value(7)}}, Scenario::kLeftChara, "\"l_chara\" holds no string"},
        {"number as voice", {{"voice", Value(3)}}, kNoElement, "\"voice\" holds no string"},
        {"text as colour",
         {{"color_r", Value("255")}, {"color_g", Value(0)}, {"color_b", Value(0)}},
         kNoElement,
         "\"color_r\" holds no integer"},
        {"voice climbing out", {{"voice", Value("../../data.sqlite")}}, kNoElement, "\"voice\" names a path"},
        {"absolute voice", {{"voice", Value("/etc/passwd")}}, kNoElement, "\"voice\" names a path"},
        {"character climbing out",
         {{"r_chara", Value("../story_chara_goddess.png")}},
         Scenario::kRightChara,
         "\"r_chara\" names a path"},
        {"absolute look",
         {{"l_look", Value("/story_chara_hero.png")}},
         Scenario::kLeftLook,
         "\"l_look\" names a path"},
        {"emotion by drive",
         {{"r_emotion", Value("C:\\story_emo_anger.png")}},
         Scenario::kRightEmotion,
         "\"r_emotion\" names a path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this a line from an earlier row could satisfy a later one: the first two rows
        // expect the very same message.
        app.clearLog();
        Scenario* player = play({c.page});
        if (c.absentTag != kNoElement) {
            EXPECT_EQ(element(player, c.absentTag), nullptr);
        }
        EXPECT_TRUE(app.logged(c.logged));
        auto* tint = dynamic_cast<eng::LayerColor*>(element(player, Scenario::kTint));
        // The tint layer is there even when the page names no colour. In the colour row, reading
        // the text "255" as a number would have given (255, 0, 0), so black shows that the whole
        // colour was dropped.
        ASSERT_NE(tint, nullptr);
        EXPECT_EQ(tint->getColor(), eng::Color3B(0, 0, 0)) << "the first tint stays";
        // Each row takes its own player away, so stories don't pile up under the one slot tag.
        player->removeFromParent();
    }
}

// The first page sets a character and a text, the second offers only bad values for both, and the
// third brings a good character with a bad shade. A bad value must act like an absent key, not
// like an empty one, which would clear the element.
TEST_F(StoryFileValuesTest, ARefusedOrMistypedValueKeepsWhatThePageBeforeShowed) {
    Scenario* player = play({
        ValueMap{{"r_chara", Value("story_chara_goddess.png")}, {"text", Value("一")}},
        ValueMap{{"r_chara", Value("../../x.png")}, {"text", Value(ValueVector{})}},
        ValueMap{{"r_chara", Value("story_chara_cat.png")}, {"r_shade", Value("1")}},
    });
    eng::Node* goddess = element(player, Scenario::kRightChara);
    eng::Node* text = element(player, Scenario::kText);
    ASSERT_NE(goddess, nullptr);
    ASSERT_NE(text, nullptr);
    // Turns the page directly, without a tap on the button; start() has already shown the first
    // page.
    player->story();
    EXPECT_EQ(element(player, Scenario::kRightChara), goddess);
    EXPECT_EQ(element(player, Scenario::kText), text);
    player->story();
    auto* cat = dynamic_cast<eng::Sprite*>(element(player, Scenario::kRightChara));
    ASSERT_NE(cat, nullptr);
    EXPECT_NE(cat, goddess);
    // The third page does replace the character, so a shade that was accepted would have turned
    // the sprite grey here.
    EXPECT_EQ(cat->getColor(), eng::Color3B::white()) << "a shade given as text is absent";
    EXPECT_TRUE(app.logged("\"r_shade\" holds no integer"));
}

}  // namespace
