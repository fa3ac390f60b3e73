// Sprites and frames: a tiled sky, a footer and a solid ground, the running hero with its
// shadow clone, spinning coins, a monster from its own file and a flipped, tinted hint.
#include "engine/action/Actions.h"
#include "samples/SampleCommon.h"
#include "samples/Samples.h"

namespace samples {

using namespace eng;

// Depth comes from the z-order given to addChild, not from the order of the blocks. Heights are
// measured down from the visible top, except the footer's, which is measured from the bottom. The
// hero and coins need their sheets registered beforehand.
RefPtr<Scene> createSpritesSample() {
    View v = view();
    auto scene = Scene::create();

    auto sky = tiledSprite("main_bg/main_bg_a_00.png", Rect(0, 0, v.W + v.ox, 512));
    sky->setAnchorPoint({0.5f, 1});
    sky->setPosition(v.cx(), v.top());
    sky->setName("sky");
    scene->addChild(sky, 0);

    auto ground = Sprite::create();
    ground->setTextureRect(Rect(0, 0, v.W + 2 * v.ox, 370));
    ground->setColor({64, 40, 48});
    ground->setAnchorPoint({0.5f, 1});
    // The sky is 512 high and hangs from the top, so the ground starts exactly at its lower edge.
    ground->setPosition(v.cx(), v.top() - 512);
    ground->setName("ground");
    scene->addChild(ground, 1);

    auto footer = tiledSprite("main_bg/main_bg_footer.png", Rect(0, 0, v.W + 2 * v.ox, 512));
    footer->setAnchorPoint({0.5f, 0});
    // The lower 300 of its 512 lie below the visible bottom, so 212 show. With a visible height of
    // 1024 the ground ends 142 above the bottom; the footer fills that gap and overlaps the ground
    // by 70.
    footer->setPosition(v.cx(), v.oy - 300);
    footer->setName("footer");
    scene->addChild(footer, 2);

    if (auto hero = Sprite::createWithSpriteFrameName("p_form_00_r_0.png")) {
        hero->setPosition(v.cx() - 80, v.top() - 470);
        hero->setName("hero");
        if (auto run = frameAnimation({"p_form_00_r_0.png", "p_form_00_r_1.png"}, 0.19f))
            hero->runAction(RepeatForever::create(Animate::create(run)));
        scene->addChild(hero, 5);

        // Used without a null check, as the same frame name has just produced the hero.
        auto shadow = Sprite::createWithSpriteFrameName("p_form_00_r_0.png");
        shadow->setFlippedX(true);
        shadow->setColor({0, 0, 0});
        shadow->setOpacity(100);
        shadow->setPosition(v.cx() + 80, v.top() - 470);
        shadow->setName("shadow");
        // The hero's two frames in reverse order, so the shadow runs in the opposite step.
        if (auto run = frameAnimation({"p_form_00_r_1.png", "p_form_00_r_0.png"}, 0.19f))
            shadow->runAction(RepeatForever::create(Animate::create(run)));
        scene->addChild(shadow, 5);
    }

    for (int i = 0; i < 4; ++i) {
        auto coin = Sprite::createWithSpriteFrameName("coin_" + std::to_string(i) + ".png");
        if (!coin) break;
        std::vector<std::string> names;
        // Coin i starts its loop at frame i: coin 2 plays 2, 3, 0, 1. Neighbouring coins therefore
        // stay one frame of 0.05 s apart.
        for (int k = 0; k < 4; ++k) names.push_back("coin_" + std::to_string((i + k) % 4) + ".png");
        coin->runAction(RepeatForever::create(Animate::create(frameAnimation(names, 0.05f))));
        coin->setPosition(v.cx() - 150 + 100 * float(i), v.top() - 650);
        coin->setName("coin");
        scene->addChild(coin, 6);
    }

    if (auto monster = Sprite::create("mob/monster_n_000.png")) {
        monster->setPosition(v.cx(), v.top() - 300);
        monster->setName("monster");
        // The two moves cancel out, so the endless repeat bobs in place without drifting.
        monster->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f, {0, 10}), MoveBy::create(0.5f, {0, -10}))));
        scene->addChild(monster, 4);
    }

    if (auto hint = Sprite::create("op/tutorial_img_00.png")) {
        hint->setFlippedY(true);
        hint->setColor({255, 168, 0});
        hint->setScale(0.5f);
        hint->setPosition(v.cx() + 180, v.top() - 150);
        hint->setName("hint");
        hint->runAction(
            RepeatForever::create(Sequence::create(RotateBy::create(1, 10), RotateBy::create(1, -10))));
        scene->addChild(hint, 7);
    }
    return scene;
}

}  // namespace samples
