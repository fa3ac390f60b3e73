// The dialog base: taps inside and outside the frame, closing once, stacked dimming, the side
// buttons' lock, initLayer, and dialogs that leave without closing.
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "screens/common/Error.h"
#include "screens/common/Modal.h"
#include "tests/screens/ScreenTestSupport.h"

namespace {

// Opens dialogs on an empty scene and checks how they are built, dimmed, tapped and closed. A
// dialog gets its window first, then its title and buttons, and is added to the dialog slot of the
// scene or of another dialog. Closing runs the callback at once and the dialog leaves the scene
// after its dim has faded, so the tests look at the callback count straight away and at the slot
// after some time. The tests built on open() share this window size, from which the tap points are
// worked out.
const eng::Size kWindow(500, 400);

}  // namespace

class ModalTest : public ScreenTest {
protected:
    // The scene must run before open() can add anything to it.
    ModalTest() { runEmptyScene(); }

    // A dialog in the dialog slot, its pop-ins finished.
    Modal* open(bool closeBtn = true, eng::Node* parent = nullptr) {
        // The local reference ends with this function and the parent keeps the dialog alive. The
        // returned pointer is therefore good only until the dialog leaves the scene; after that,
        // tests ask the slot instead.
        eng::RefPtr<Modal> modal = Modal::create();
        modal->createWindow(kWindow, closeBtn);
        (parent ? parent : app.scene())->addChild(modal, tag::DialogSlot, tag::DialogSlot);
        // Every dialog opened here adds to the same counter, so with several dialogs it gives the
        // total.
        modal->setCloseCallback([this] { ++closed; });
        app.advance(0.5);
        return modal.get();
    }
    eng::Vec2 centre() const {
        return {app.director().getVisibleSize().width / 2, app.director().getVisibleSize().height / 2};
    }
    eng::Vec2 closeButton() const {
        // 35 in from the top right corner of the frame: for 500 x 400 that is 215 right of and 165
        // above the centre.
        return centre() + eng::Vec2(kWindow.width / 2 - 35, kWindow.height / 2 - 35);
    }
    bool inScene(Modal* modal) const { return modal->getParent() != nullptr && modal->isRunning(); }

    int closed = 0;
};

TEST_F(ModalTest, BuildsTheFrameCloseButtonAndDim) {
    Modal* modal = open();
    EXPECT_EQ(modal->getName(), "modal_layer");
    EXPECT_EQ(modal->getOpacity(), 150);
    auto* win = dynamic_cast<eng::Scale9Sprite*>(modal->getChildLayer()->getChildByName("win"));
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->getContentSize().width, kWindow.width);
    EXPECT_EQ(win->getPosition().x, centre().x);
    eng::Node* menu = modal->getChildLayer()->getChildByTag(10000);
    ASSERT_NE(menu, nullptr);
    // The high order keeps this menu in front of whatever is added to the layer with a lower one.
    EXPECT_EQ(menu->getLocalZOrder(), 10000);
    EXPECT_FLOAT_EQ(modal->getChildLayer()->getScaleX(), 1.0f) << "the pop-in has settled";
}

TEST_F(ModalTest, TapInsideDoesNothingTapOutsideClosesWithTheCallback) {
    Modal* modal = open();
    app.tap(centre());
    app.advance(0.5);
    EXPECT_TRUE(inScene(modal));
    EXPECT_EQ(closed, 0);

    // The point is near the screen's corner, well outside the centred frame.
    app.tap(10, 10);
    EXPECT_EQ(closed, 1) << "the callback runs at once, before any animation";
    EXPECT_FALSE(modal->isOpen());
    app.advance(0.2);
    EXPECT_TRUE(inScene(modal)) << "the dim lasts 0.3 s";
    // 0.2 s into the 0.3 s fade the dialog is still there to be tapped, but it must not close a
    // second time. Another 0.2 s makes 0.4 s, and the slot is empty.
    app.tap(10, 10);
    app.advance(0.2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(app.scene()->getChildByTag(tag::DialogSlot), nullptr);
}

TEST_F(ModalTest, TapOutsideIsIgnoredWithoutCloseButtonOrWhenSwitchedOff) {
    // The first round has no close button and leaves the tap setting alone; the second has the
    // button but switches closing by tap off.
    for (bool closeBtn : {false, true}) {
        Modal* modal = open(closeBtn);
        if (closeBtn) modal->setTapClose(false);
        app.tap(10, 10);
        app.advance(0.5);
        EXPECT_TRUE(inScene(modal)) << "closeBtn " << closeBtn;
        EXPECT_EQ(closed, 0);
        // The dialog refused to close, so it is taken out by hand to free the slot for the next
        // round.
        modal->removeFromParent();
        app.frames(1);
    }
}

TEST_F(ModalTest, EveryCloserTogetherClosesOnce) {
    Modal* modal = open();
    // Taking the sounds also empties the list, so the later check sees what closing played and
    // nothing older.
    EXPECT_EQ(sounds.take(), std::vector<std::string>{"se/click.mp3"}) << "the window's own sound";
    app.tap(closeButton());
    EXPECT_EQ(closed, 1) << "the close button closes";
    // No time passes between these closers, so the dialog is still in the scene and each of them
    // really reaches it.
    app.tap(closeButton());
    modal->close(true);
    app.tap(10, 10);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(sounds.take(), std::vector<std::string>{"se/btn.mp3"}) << "one close, one sound";
    app.advance(0.4);
    EXPECT_EQ(app.scene()->getChildByTag(tag::DialogSlot), nullptr);
}

TEST_F(ModalTest, OnlyTheTopDialogIsDimmedAndClosingItDimsTheRestAgain) {
    Modal* first = open();
    // The second dialog is a child of the first and the third a child of the second, so the stack
    // is three levels deep.
    Modal* second = open(true, first);
    EXPECT_EQ(first->getOpacity(), 0);
    EXPECT_EQ(second->getOpacity(), 150);

    Modal* third = open(true, second);
    EXPECT_EQ(first->getOpacity(), 0);
    EXPECT_EQ(second->getOpacity(), 0);
    // Closing the third brings both dialogs below it back to 150, not just the one directly
    // beneath.
    third->close(true);
    app.advance(0.4);
    EXPECT_EQ(first->getOpacity(), 150);
    EXPECT_EQ(second->getOpacity(), 150);

    second->close(true);
    app.advance(0.4);
    EXPECT_EQ(first->getOpacity(), 150);
    EXPECT_TRUE(inScene(first));
}

TEST_F(ModalTest, RemovedWithoutClosingSkipsTheCallbackButRestoresTheDim) {
    Modal* first = open();
    // This one stands beside the first in the scene instead of inside it; the dim must pass to it
    // all the same.
    Modal* second = open();
    EXPECT_EQ(first->getOpacity(), 0);
    second->removeFromParent();
    // No frame runs after the removal, so the dim has to come back during the removal itself.
    EXPECT_EQ(first->getOpacity(), 150);
    EXPECT_EQ(closed, 0);
}

// The first dialog is created and dropped within one block without ever being added to a scene.
TEST_F(ModalTest, ADialogThatNeverRanLeavesNoListenerBehind) {
    { eng::RefPtr<Modal> dropped = Modal::create(); }
    // Both events reach every listener still registered; a listener of the dropped dialog
    // would touch freed memory (the asan preset shows it).
    Modal* modal = open();
    modal->removeFromParent();
    // There is no value to compare: reaching this line without a crash is the result.
    SUCCEED();
}

TEST_F(ModalTest, SideButtonsLockForOneSecond) {
    Modal* modal = open();
    int right = 0, left = 0;
    modal->setRButton("はい", [&] { ++right; });
    modal->setLButton("いいえ", [&] { ++left; });
    eng::Node* rbutton = modal->getChildLayer()->getChildByName("rbutton");
    ASSERT_NE(rbutton, nullptr);
    const eng::Vec2 r = rbutton->getPosition();
    EXPECT_FLOAT_EQ(r.x, centre().x + 130);
    // For the 400-high window this is 146 below the centre: half the height, less 54.
    EXPECT_FLOAT_EQ(r.y, centre().y - kWindow.height / 2 + 54) << "inside the frame, above its bottom border";
    const eng::Vec2 l(centre().x - 130, r.y);
    // The right button agrees in green, the left declines in grey, as in every other dialog.
    auto shows = [](eng::Node* button, const char* frame) {
        // The button's picture is one of its direct children, so one level is enough to search.
        for (const auto& child : button->getChildren())
            if (auto* image = dynamic_cast<eng::Sprite*>(child.get()))
                if (image->isFrameDisplayed(
                        eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)))
                    return true;
        return false;
    };
    EXPECT_TRUE(shows(rbutton, "window_button_00.png"));
    eng::Node* lbutton = nullptr;
    // The left button is found by elimination: the button on the layer that is not the right one.
    for (const auto& child : modal->getChildLayer()->getChildren())
        if (dynamic_cast<eng::Button*>(child.get()) && child.get() != rbutton) lbutton = child.get();
    ASSERT_NE(lbutton, nullptr);
    EXPECT_TRUE(shows(lbutton, "window_button_01.png"));

    app.tap(r);
    app.tap(l);
    // The first taps count at 0 s, the next pair at 0.5 s falls into the lock, and the pair at 1.1
    // s counts again. Right and left are tapped without a pause and both count, so each has a lock
    // of its own.
    app.advance(0.5);
    app.tap(r);
    app.tap(l);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(left, 1);
    app.advance(0.6);
    app.tap(r);
    app.tap(l);
    EXPECT_EQ(right, 2);
    EXPECT_EQ(left, 2);
    EXPECT_TRUE(modal->isOpen()) << "the buttons never close the dialog themselves";
    EXPECT_EQ(closed, 0);
}

// The title keeps clear of the frame's rounded left edge and the side buttons stand inside the
// frame, above its bottom border, whatever the window's size.
TEST_F(ModalTest, TitleAndSideButtonsStayInsideTheFrame) {
    for (const eng::Size size : {eng::Size(480, 320), eng::Size(500, 400), eng::Size(640, 700)}) {
        eng::RefPtr<Modal> modal = Modal::create();
        // The window comes first, because a title or button set before it is ignored.
        modal->createWindow(size, true);
        modal->setTitle("タイトル");
        modal->setRButton("はい", [] {});
        modal->setLButton("いいえ", [] {});
        app.scene()->addChild(modal, tag::DialogSlot, tag::DialogSlot);
        app.advance(0.5);
        // The frame is a child of the same layer as the title and buttons, so their boxes can be
        // compared without conversion.
        const eng::Rect frame = modal->getChildLayer()->getChildByName("win")->getBoundingBox();
        const float border = 12;  // the frame's edge in window_waku.png
        int buttons = 0;
        for (eng::Node* child : modal->getChildLayer()->getChildren()) {
            const eng::Rect box = child->getBoundingBox();
            if (dynamic_cast<eng::Label*>(child)) {
                EXPECT_GE(box.getMinX(), frame.getMinX() + 30) << "title, width " << size.width;
            } else if (dynamic_cast<eng::Button*>(child)) {
                ++buttons;
                EXPECT_GE(box.getMinY(), frame.getMinY() + border) << "button, width " << size.width;
                EXPECT_GE(box.getMinX(), frame.getMinX() + border) << "button, width " << size.width;
                EXPECT_LE(box.getMaxX(), frame.getMaxX() - border) << "button, width " << size.width;
            }
        }
        // Without this count, a missing button would skip its checks and the test would still
        // pass.
        EXPECT_EQ(buttons, 2);
        modal->removeFromParent();
        app.frames(1);
    }
}

TEST_F(ModalTest, InitLayerSwapsTheContentWhileOpenAndNotWhileClosing) {
    Modal* modal = open();
    modal->setTitle("タイトル");
    eng::Layer* before = modal->getChildLayer();
    modal->initLayer();
    eng::Layer* fresh = modal->getChildLayer();
    EXPECT_NE(fresh, before);
    // The new layer starts empty, so the window has to be built again before anything is put on
    // it.
    EXPECT_EQ(fresh->getChildrenCount(), 0u);
    EXPECT_EQ(before->getParent(), nullptr);
    EXPECT_FLOAT_EQ(fresh->getScaleX(), 1.0f) << "no pop-in";
    modal->createWindow(kWindow, true);
    EXPECT_NE(fresh->getChildByName("win"), nullptr);

    modal->close(true);
    // During the fade the call must change nothing, so the leaving dialog keeps its window to the
    // end.
    modal->initLayer();
    EXPECT_EQ(modal->getChildLayer(), fresh);
    EXPECT_NE(fresh->getChildByName("win"), nullptr);
}

TEST_F(ModalTest, TitleAndButtonsBeforeTheWindowAreLoggedAndIgnored) {
    eng::RefPtr<Modal> modal = Modal::create();
    modal->setTitle("タイトル");
    modal->setRButton("はい", [] {});
    // The layer exists as soon as the dialog is created, so it can be counted although the dialog
    // was never shown.
    EXPECT_EQ(modal->getChildLayer()->getChildrenCount(), 0u);
    EXPECT_TRUE(app.logged("before createWindow"));
}

TEST_F(ModalTest, ErrorDialogShowsItsNoticeAndClosesByItsButton) {
    eng::RefPtr<Error> error = Error::create();
    error->showWindow(Error::Code::Network);
    app.scene()->addChild(error, tag::DialogSlot, tag::DialogSlot);
    app.advance(0.5);
    EXPECT_NE(app.dump(error).find(Error::message(Error::Code::Network)), std::string::npos);
    EXPECT_NE(app.dump(error).find("ERROR"), std::string::npos);
    app.tap(centre() + eng::Vec2(350 - 20, 70 + 30));
    // No time passes after the tap: the dialog counts as closed before its fade ends.
    EXPECT_FALSE(error->isOpen());
}

// Review image: a dialog over a dialog.
TEST_F(ReviewImagesTest, DialogOverDialog) {
    runEmptyScene();
    eng::RefPtr<Modal> first = Modal::create();
    first->createWindow(eng::Size(540, 700), true);
    app.scene()->addChild(first, tag::DialogSlot, tag::DialogSlot);
    first->setTitle("下のダイアログ");
    eng::RefPtr<Modal> second = Modal::create();
    second->createWindow(eng::Size(480, 320), true);
    // With both frames centred, the lower one stands out 190 above and below the upper, (700 -
    // 320) / 2, which leaves room to see its title.
    first->addChild(second, tag::DialogSlot, tag::DialogSlot);
    second->setTitle("上のダイアログ");
    second->setRButton("はい", [] {});
    second->setLButton("いいえ", [] {});
    app.advance(0.5);
    shoot("dialog_over_dialog.png");
}
