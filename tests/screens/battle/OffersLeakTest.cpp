// Each goddess and offer window opened and closed a hundred times in a row leaves no listener
// behind: the event dispatcher's count is back where it was. Under the asan preset the same run
// also shows that nothing leaks.
#include <functional>

#include "engine/event/EventDispatcher.h"
#include "tests/screens/battle/OffersTestSupport.h"

class OffersLeakTest : public OffersTest {
protected:
    static constexpr int kRounds = 100;

    size_t listeners() const { return app.director().getEventDispatcher()->getListenerCount(); }
    // The cat and the review button come and go with their windows; the count is taken without them.
    size_t listenersWithoutButtons() {
        game->removeChildByTag(tag::CoinBoostCat);
        game->removeChildByTag(tag::ReviewButton);
        return listeners();
    }
};

TEST_F(OffersLeakTest, EachWindowOpenedAndClosedAHundredTimesLeavesNoListenerBehind) {
    struct Window {
        const char* name;
        std::function<Modal*()> open;
    };
    int popupVersion = 0;
    const Window windows[] = {
        {"goddess window",
         [&] {
             game->tapGoddess();
             return dialog();
         }},
        {"goddess prize window",
         [&] {
             game->tapGoddess();
             settle();
             tapGet(true);
             host.videoFinished();
             app.advance(0.5);
             return sceneDialog();
         }},
        {"coin-boost window", [&] { return openCatWindow(); }},
        {"review dialog",
         [&] {
             game->showReviewBtn();
             app.tap(screen.ox + 130, screen.cy + 300);
             return dialog();
         }},
        {"cross-promotion popup",
         [&] {
             feed(
                 R"({"popup": {"urlschemes": "jp.example.other", "text": "新作", "ignore_version": "x", "version": )" +
                 std::to_string(++popupVersion) + "}}");
             game->showVaruPopupWindow();
             return dialog();
         }},
    };

    preparePrizes();
    start();
    rollAlways(0);  // every goddess tap offers the video with the coin prize
    for (const Window& window : windows) {
        SCOPED_TRACE(window.name);
        const size_t before = listenersWithoutButtons();
        for (int i = 0; i < kRounds; ++i) {
            Modal* opened = window.open();
            ASSERT_NE(opened, nullptr) << "round " << i;
            opened->close(true);
            app.advance(0.4);
            ASSERT_EQ(dialog(), nullptr) << "round " << i;
            ASSERT_EQ(sceneDialog(), nullptr) << "round " << i;
        }
        EXPECT_EQ(listenersWithoutButtons(), before);
    }
}
