// The per-frame button: its callback runs once per scheduled frame, never while unscheduled,
// and a new callback replaces (and releases) the old one.
#include <memory>

#include "engine/scene/Scene.h"
#include "screens/common/CButton.h"
#include "tests/screens/ScreenTestSupport.h"

// Counts callback runs against the frames the test app is stepped through. add() puts a fresh
// button into the running scene, scheduled or not, and the tests that set a callback use closures
// that bump a local counter. Reading the counter after app.frames(n) then tells which frames
// reached the callback.
class CButtonTest : public ScreenTest {
protected:
    CButtonTest() { runEmptyScene(); }

    CButton* add(bool scheduled) {
        eng::RefPtr<CButton> button = CButton::create();
        EXPECT_TRUE(button);
        if (scheduled) button->scheduleUpdate();
        app.scene()->addChild(button);
        // The local RefPtr ends here; the raw pointer stays usable because the scene holds the
        // button as its child.
        return button.get();
    }
};

TEST_F(CButtonTest, WithoutACallbackItIsAPlainButton) {
    CButton* button = add(true);
    app.frames(3);
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(CButtonTest, TheCallbackRunsOncePerScheduledFrameWhateverItsLength) {
    CButton* button = add(true);
    int calls = 0;
    button->setCallback([&] { ++calls; });
    app.frames(3);
    EXPECT_EQ(calls, 3);
    app.director().mainLoop(2.5f);
    EXPECT_EQ(calls, 4) << "a long frame is still one call";

    button->unscheduleUpdate();
    app.frames(5);
    EXPECT_EQ(calls, 4);
    button->scheduleUpdate();
    app.frames(1);
    EXPECT_EQ(calls, 5) << "no calls for the frames that passed meanwhile";
}

TEST_F(CButtonTest, ANewCallbackReplacesAndReleasesTheOld) {
    CButton* button = add(true);
    auto held = std::make_shared<int>(0);
    int first = 0, second = 0;
    button->setCallback([&first, held] { ++first; });
    // Two owners: held itself and the copy captured by the stored closure. Dropping that closure
    // brings the count back to 1.
    EXPECT_EQ(held.use_count(), 2);
    button->setCallback([&second] { ++second; });
    EXPECT_EQ(held.use_count(), 1) << "the first closure is released at once";
    app.frames(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
}

TEST_F(CButtonTest, AnUnscheduledButtonNeverCalls) {
    CButton* button = add(false);
    int calls = 0;
    button->setCallback([&] { ++calls; });
    app.frames(3);
    EXPECT_EQ(calls, 0);
}
