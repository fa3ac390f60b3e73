// Widgets drawing through the renderer: a scroll view (scissor) of rows, each row a button
// holding armour art clipped to its frame (a stencil inside a button inside a scroll view),
// and a close item in a menu.
#include <cstdio>

#include "engine/sprite/ClippingNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "samples/SampleCommon.h"
#include "samples/Samples.h"

namespace samples {

using namespace eng;

RefPtr<Scene> createWidgetsSample() {
    View v = view();
    auto scene = titledScene("ウィジェット");
    auto list = ScrollView::create();
    const float listH = v.H / 2 + v.oy - 200 + 300;
    list->setContentSize({580, listH});
    list->setPosition(v.cx() - 290, v.cy() - listH / 2);
    list->setScrollBarEnabled(true);
    list->setScrollBarWidth(5);
    list->setScrollBarPositionFromCorner({5, 5});
    list->setName("list");
    const int rows = 8;
    const float rowH = 110;
    list->setInnerContainerSize({580, rowH * rows});
    for (int i = 0; i < rows; ++i) {
        auto button = Button::create("main_button_long.png", "", "", TextureType::Plist);
        if (!button) break;
        char title[32];
        std::snprintf(title, sizeof title, "装備 %d", i + 1);
        button->setTitleFontName("fonts/logotypejp_mp_b_1.ttf");
        button->setTitleFontSize(22);
        button->setTitleText(title);
        button->setZoomScale(0.05f);
        button->setPosition(340, rowH * float(rows - i) - rowH / 2);
        button->setName("row");
        list->addChild(button);

        auto stencil = Sprite::createWithSpriteFrameName("heroes_list_bg_0.png");
        auto art = Sprite::createWithSpriteFrameName("p_form_00_s_0.png");
        if (!stencil || !art) continue;
        stencil->setScale(0.97f);
        auto clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(i % 2 == 0 ? 0.0f : 1.0f);  // shape, or the default box
        art->setScale(0.55f * 2);
        clip->addChild(art);
        clip->setName("art");
        list->addChild(clip);
        clip->setPosition(70, button->getPositionY());
    }
    scene->addChild(list, 5);

    if (auto x = Sprite::createWithSpriteFrameName("window_x.png")) {
        auto close = MenuItemSprite::create(x, nullptr, [](Ref*) {});
        close->setPosition(v.cx() + 250, v.cy() + listH / 2 + 40);
        close->setName("close");
        auto menu = Menu::create(close);
        menu->setPosition(0, 0);
        scene->addChild(menu, 6);
    }
    return scene;
}

}  // namespace samples
