#include "screens/common/PanelParts.h"

#include "engine/base/Color.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"
#include "screens/common/ScreenFrame.h"
#include "services/TranslateManager.h"

namespace panelparts {

void addBackground(eng::Node* panel, const ScreenFrame& s) {
    if (eng::RefPtr<eng::Sprite> bg = eng::Sprite::create("upgrade/tab_bg.png")) {
        bg->setPosition(s.cx, s.cy - 200);
        panel->addChild(bg, 0);
    }
}

void addHeaderBg(eng::Node* panel, const ScreenFrame& s, int headerTag) {
    if (eng::RefPtr<eng::Sprite> header = eng::Sprite::createWithSpriteFrameName("tab_header_bg.png")) {
        header->setPosition(s.cx, s.cy + 15);
        panel->addChild(header, 0, headerTag);
    }
}

eng::RefPtr<eng::ScrollView> createListView(const ScreenFrame& s, float width, float height) {
    eng::RefPtr<eng::ScrollView> view = eng::ScrollView::create();
    if (!view) return nullptr;
    view->setContentSize(eng::Size(width, height));
    view->setBounceEnabled(true);
    view->setScrollBarWidth(5);
    view->setScrollBarPositionFromCorner(eng::Vec2(5, 5));
    view->setScrollBarColor(eng::Color3B::white());
    view->setScrollBarOpacity(200);
    view->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    view->setPosition(s.cx, s.cy - 15);
    return view;
}

eng::RefPtr<eng::Sprite> headerFace(bool pressed, const std::vector<FaceText>& texts) {
    eng::RefPtr<eng::Sprite> face = eng::Sprite::createWithSpriteFrameName("tab_header_button.png");
    if (!face) return nullptr;
    if (pressed) face->setColor(eng::Color3B::gray());
    for (const FaceText& t : texts) {
        if (eng::RefPtr<eng::Label> text =
                TranslateManager::getInstance()->getLabel(t.text, t.size, eng::Color3B::white())) {
            text->setPosition(face->getContentSize().width / 2, t.y);
            face->addChild(text);
        }
    }
    return face;
}

}  // namespace panelparts
