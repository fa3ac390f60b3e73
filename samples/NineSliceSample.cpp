// Nine-slice frames at the sizes the dialogs use: the window frame stretched to 550 x 550 and
// a prize plate, tinted.
#include "engine/action/Actions.h"
#include "engine/sprite/Scale9Sprite.h"
#include "samples/SampleCommon.h"
#include "samples/Samples.h"

namespace samples {

using namespace eng;

// Stacks three nine-slice frames in a titled scene, each created from a sheet frame, resized and
// placed separately, so a missing frame drops only its own piece. The sheets must be registered
// beforehand, as createSample does.
RefPtr<Scene> createNineSliceSample() {
    View v = view();
    auto scene = titledScene("ナインスライス");
    // The rectangle marks the stretchable middle, starting at 90, 110 and measuring 90 by 70; the
    // borders around it keep their size.
    if (auto win = Scale9Sprite::createWithSpriteFrameName("window_waku.png", Rect(90, 110, 90, 70))) {
        win->setContentSize({550, 550});
        win->setPosition(v.cx(), v.cy() + 100);
        win->setName("win");
        scene->addChild(win);
    }
    if (auto plate = Scale9Sprite::createWithSpriteFrameName("heroes_bg_0.png", Rect(30, 30, 30, 30))) {
        plate->setContentSize({400, 60});
        plate->setPosition(v.cx(), v.cy() - 250);
        plate->setColor({61, 141, 142});
        plate->setName("plate");
        scene->addChild(plate);
    }
    if (auto bonus = Scale9Sprite::createWithSpriteFrameName("avatar_bonus_bg.png", Rect(30, 30, 30, 30))) {
        bonus->setContentSize({486, 90});
        // With centred anchors the plate ends at cy - 280 and this one starts at cy - 305, leaving
        // 25 between them.
        bonus->setPosition(v.cx(), v.cy() - 350);
        bonus->setColor({51, 51, 51});
        bonus->setName("bonus");
        scene->addChild(bonus);
    }
    return scene;
}

}  // namespace samples
