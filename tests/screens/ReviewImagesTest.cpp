// Headless screenshots kept for review in <build>/review/: the splash, the loading scene at
// 50 %, a dialog over a dialog and a story page with two characters and a balloon. The checks
// here only make sure each image was drawn; the pictures are for a person to look at.
#include "battle/Loading.h"
#include "battle/Splash.h"
#include "engine/sprite/ProgressTimer.h"
#include "tests/screens/ScreenTestSupport.h"
#include "ui/Modal.h"
#include "ui/Scenario.h"

class ReviewImagesTest : public ScreenTest {
protected:
    void shoot(const std::string& name) {
        const std::string path = reviewPath(name);
        ASSERT_TRUE(kit::screenshot(path)) << path;
        EXPECT_FALSE(app.logged("no frame")) << name << " asked for a frame the sheets lack";
    }
};

TEST_F(ReviewImagesTest, Splash) {
    app.run(Splash::scene());
    shoot("splash.png");
}

TEST_F(ReviewImagesTest, LoadingAtHalf) {
    app.run(Loading::scene());
    app.advance(2.95);  // five ticks (1.0 … 2.6 s) and the last step's 0.3 s
    auto* bar = dynamic_cast<eng::ProgressTimer*>(app.findByName("timer"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercentage(), 50);
    shoot("loading_50.png");
}

TEST_F(ReviewImagesTest, DialogOverDialog) {
    runEmptyScene();
    eng::RefPtr<Modal> first = Modal::create();
    first->createWindow(eng::Size(540, 700), true);
    app.scene()->addChild(first, 7118, 7118);
    first->setTitle("下のダイアログ");
    eng::RefPtr<Modal> second = Modal::create();
    second->createWindow(eng::Size(480, 320), true);
    first->addChild(second, 7118, 7118);
    second->setTitle("上のダイアログ");
    second->setRButton("はい", [] {});
    second->setLButton("いいえ", [] {});
    app.advance(0.5);
    shoot("dialog_over_dialog.png");
}

TEST_F(ReviewImagesTest, StoryPageWithTwoCharactersAndABalloon) {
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
    app.scene()->addChild(player, 7119, 7119);
    player->start();
    app.advance(0.5);
    shoot("story_page.png");
}
