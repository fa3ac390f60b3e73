// Labels drawn through the renderer: the game font in Japanese (wrapped, centred, outlined)
// and the bitmap font's digits, one of them changing every frame.
#include <cstdio>

#include "engine/text/Label.h"
#include "samples/SampleCommon.h"
#include "samples/Samples.h"

namespace samples {

using namespace eng;

// The frames and fonts are looked up at creation, and a label that cannot be made is left out
// while the rest of the scene is still built.
RefPtr<Scene> createLabelsSample() {
    View v = view();
    auto scene = titledScene("ラベル");
    const std::string font = "fonts/logotypejp_mp_b_1.ttf";
    if (auto wrapped = Label::createWithTTF("女神の加護を受けた勇者は、今日も果てしなく続く魔物の列に挑む。",
                                            font, 24, Size(450, 0), TextHAlign::Center)) {
        wrapped->setPosition(v.cx(), v.cy() + 200);
        wrapped->setColor({51, 51, 51});
        wrapped->setName("wrapped");
        scene->addChild(wrapped);
    }
    if (auto outlined = Label::createWithTTF("スキル発動！", font, 40)) {
        outlined->enableOutline({51, 51, 51, 255}, 2);
        outlined->setPosition(v.cx(), v.cy());
        outlined->setName("outlined");
        scene->addChild(outlined);
    }
    if (auto counter = Label::createWithBMFont("fonts/sf-intellivised.fnt", "0")) {
        counter->setPosition(v.cx(), v.cy() - 150);
        counter->setScale(0.8f);
        counter->setName("counter");
        // A raw pointer, because the callback is scheduled on this same label: a RefPtr captured
        // in it could keep the label alive through its own callback.
        Label* target = counter.get();
        // The mutable lambda counts in its own copy, so this variable stays 0. The increment comes
        // before printing: the first call replaces "0" with "1".
        int frames = 0;
        counter->schedule(
            [target, frames](float) mutable {
                // Holds the longest int: "-2147483648" takes 12 chars with its terminator.
                char text[16];
                std::snprintf(text, sizeof text, "%d", ++frames);
                target->setString(text);
            },
            0, "count");
        scene->addChild(counter);
    }
    return scene;
}

}  // namespace samples
