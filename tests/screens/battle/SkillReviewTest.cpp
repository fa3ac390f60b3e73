// Review image of the six skill buttons in their states (ready, running, cooling at two points,
// a free run, locked) and the armour-skill icons, one of them stacked, on the battle scene.
#include <string>

#include "screens/battle/ArmorSkill.h"
#include "screens/battle/Game.h"
#include "screens/battle/Skill.h"
#include "screens/common/ScreenFrame.h"
#include "tests/screens/ScreenTestSupport.h"

class SkillReviewTest : public ReviewImagesTest {};

TEST_F(SkillReviewTest, SkillButtonsMidCooldown) {
    DataManager* model = DataManager::getInstance();
    endTutorial();
    for (int s = 0; s < 5; ++s) model->setSkillLv(s, 1);
    model->setMercenaryLv(0, 1);
    model->setMercenaryArmorLv(0, 1, 1);
    model->useSkill(1);
    model->setSkillTime(1, 12.3f);
    model->setSkillHealTime(2);  // 600 s from now
    model->setSkillHealTime(3);  // 1800 s from now
    model->usePresentSkill(4);
    model->useArmorSkill(1);
    model->useArmorSkill(4);
    model->useArmorSkill(4);

    auto* frames = eng::SpriteFrameCache::getInstance();
    for (const char* sheet : {"images/avatar_m0", "images/avatar_m1", "images/avatar0", "images/players0",
                              "images/main", "images/main2"})
        frames->addSpriteFramesWithFile(std::string(sheet) + ".plist", std::string(sheet) + ".png");
    app.run(Game::scene());
    auto* game = dynamic_cast<Game*>(app.scene()->getChildren().front().get());
    ASSERT_NE(game, nullptr);
    const ScreenFrame f = ScreenFrame::current();
    for (int s = 0; s < 6; ++s) {
        if (game->getChildByTag(tag::skillButton(s))) continue;
        auto button = Skill::create();
        button->setSkillNo(s);
        button->setPosition(f.cx - 238 + 95 * static_cast<float>(s), f.H * 230 / 1024 + f.oy);
        game->addChild(button, tag::skillButton(s), tag::skillButton(s));
    }
    for (int t = 1; t <= 5; ++t) {
        if (game->getChildByTag(tag::armorSkill(t))) continue;
        auto icon = ArmorSkill::create(t);
        icon->setPosition(f.cx - 87 + 30 * static_cast<float>(t), f.top - 60);
        game->addChild(icon, tag::armorSkill(t), tag::armorSkill(t));
    }
    app.frames(1);
    now += 150;  // skill 2 a quarter through its cooldown, skill 3 a twelfth
    app.advance(2.0);
    shoot("skill_buttons.png");
}
