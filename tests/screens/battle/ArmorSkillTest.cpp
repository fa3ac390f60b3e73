// The armour-skill icons: a dim icon while inactive; fired twice within its time it shows the
// stack count 2 and refills; when the time is out the bar empties and the count goes.
#include <string>

#include "engine/scene/Layer.h"
#include "screens/battle/ArmorSkill.h"
#include "tests/screens/ScreenTestSupport.h"

class ArmorSkillTest : public ScreenTest {
protected:
    ArmorSkillTest() {
        model = DataManager::getInstance();
        loadSheets();
        eng::RefPtr<eng::Scene> scene = eng::Scene::create();
        icon = ArmorSkill::create(4);
        scene->addChild(icon, tag::armorSkill(4), tag::armorSkill(4));
        app.run(scene);
        app.frames(1);  // the first update builds the bar and the count
    }
    std::string stacks() const {
        auto* label = dynamic_cast<eng::Label*>(icon->getChildByTag(tag::ArmorSkillStacks));
        return label ? label->getString() : "<none>";
    }
    float fill() const {
        auto* bar = dynamic_cast<eng::ProgressTimer*>(icon->getChildByTag(tag::ArmorSkillBar));
        return bar ? bar->getPercentage() : -1;
    }

    DataManager* model = nullptr;
    eng::RefPtr<ArmorSkill> icon;
};

TEST_F(ArmorSkillTest, FiredTwiceWithinItsTimeStacksAndRefills) {
    EXPECT_EQ(icon->getColor(), eng::Color3B(100, 100, 100));
    EXPECT_FLOAT_EQ(icon->getScale(), 0.5f);
    EXPECT_EQ(fill(), 0);
    EXPECT_EQ(stacks(), "");

    model->useArmorSkill(4);
    app.frames(1);
    EXPECT_EQ(fill(), 99);
    EXPECT_EQ(stacks(), "") << "one stack shows no number";
    app.advance(2.5);
    EXPECT_NEAR(fill(), 49, 1);

    model->useArmorSkill(4);
    app.frames(1);
    EXPECT_EQ(stacks(), "2");
    EXPECT_EQ(fill(), 99) << "refilled";

    app.advance(5.0);
    EXPECT_EQ(fill(), 0);
    EXPECT_EQ(model->getUseArmorSkillNum(4), 0);
    app.frames(1);
    EXPECT_EQ(stacks(), "");
}
