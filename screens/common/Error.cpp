/*
 * Builds a notice directly on the dialog base's content layer, without createWindow. The frame is
 * not named "win", so the base's outside-tap test finds no frame and a tap beside the notice does
 * not close it; the close button does.
 */
#include "screens/common/Error.h"

#include "engine/sprite/Scale9Sprite.h"
#include "engine/text/Label.h"
#include "screens/common/ScreenFrame.h"
#include "services/TranslateManager.h"

const char* Error::message(Code code) {
    switch (code) {
        case Code::Network:
            return "ネットワークが不安定になっているか、サーバーへアクセスができなかったため、一部の機能が制"
                   "限されています。"
                   "通信環境が良い場所でお試しください。";
        case Code::Clock:
            return "端末の時刻が正しくないため、一部の機能が制限されています。"
                   "端末の設定で時刻を正しく合わせてください。";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "";
}

void Error::showWindow(Code code) {
    const eng::Size size(700, 140);
    const eng::Vec2 centre = ScreenFrame::current().centre();
    eng::RefPtr<eng::Scale9Sprite> frame =
        eng::Scale9Sprite::createWithSpriteFrameName("window_attention.png", eng::Rect(30, 30, 34, 34));
    if (frame) {
        frame->setContentSize(size);
        frame->setPosition(centre);
        getChildLayer()->addChild(frame);

        TranslateManager* texts = TranslateManager::getInstance();
        if (eng::RefPtr<eng::Label> title = texts->getLabel("ERROR", 30, eng::Color3B(254, 215, 0))) {
            title->setAnchorPoint(eng::Vec2(0, 0));
            // Anchored at its bottom left corner on the frame's top edge, so the title stands
            // above the frame.
            title->setPosition(eng::Vec2(10, size.height));
            frame->addChild(title);
        }
        if (eng::RefPtr<eng::Label> text = texts->getLabel(message(code), 20, eng::Color3B(255, 250, 240))) {
            // 660 of the frame's 700 leaves 20 on each side; height 0 lets the text grow with its
            // lines.
            text->setDimensions(660, 0);
            text->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            text->setPosition(eng::Vec2(size.width / 2, size.height / 2));
            frame->addChild(text);
        }
    }
    // Added even when the frame image is missing, so the dialog can still be closed. It sits 30
    // above the frame's top edge.
    addCloseButton("window_error_x.png",
                   eng::Vec2(centre.x + size.width / 2 - 20, centre.y + size.height / 2 + 30), true);
}
