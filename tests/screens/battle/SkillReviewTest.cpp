// Review image of the six skill buttons on the battle scene in their states (ready, running,
// cooling at two points, a free run, locked) and the armour-skill icons, one of them stacked.
#include <string>

#include "tests/screens/battle/GameTestSupport.h"

class SkillReviewTest : public BattleTest {};

TEST_F(SkillReviewTest, SkillButtonsMidCooldown) {
    for (int s = 0; s < 5; ++s) model->setSkillLv(s, 1);
    model->setMercenaryLv(0, 1);
    model->setMercenaryArmorLv(0, 1, 1);
    model->useSkill(1);
    model->setSkillTime(1, 12.3f);
    model->setSkillHealTime(2);  // 600 s from now
    model->setSkillHealTime(3);  // 1800 s from now
    model->usePresentSkill(4);
    start();
    model->useArmorSkill(1);
    model->useArmorSkill(4);
    model->useArmorSkill(4);
    app.frames(1);
    now += 150;  // skill 2 a quarter through its cooldown, skill 3 a twelfth
    app.advance(2.0);
    const std::string path = reviewPath("skill_buttons.png");
    ASSERT_TRUE(kit::screenshot(path)) << path;
    EXPECT_FALSE(app.logged("no frame"));
}
