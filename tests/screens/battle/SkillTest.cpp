// The active-skill buttons: a run, its end and the cooldown with their texts, rings and tints;
// locked and cooling buttons let the touch through; a skill learned while the battle runs turns
// its button live; skill 0 only asks the hero; a free run shows no text. On the battle scene: the
// six buttons and the armour icons in their places, a use raises its notice, and the end of
// skill 3 redraws the party's DPS.
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "model/Utils.h"
#include "screens/battle/ArmorSkill.h"
#include "screens/battle/Skill.h"
#include "screens/panels/MercenaryUpgrade.h"
#include "tests/screens/battle/GameTestSupport.h"

namespace {

// Each button of the SkillTest fixture stands here and is tapped here, so a touch it lets through
// still reaches the layer below.
const eng::Vec2 kAt(300, 300);
// kLit is the ring's tint when ready and in a free run. kGrey tints the icon during a run but the
// ring during a cooldown, when the icon takes kDim.
const eng::Color3B kLit(57, 239, 255), kGrey(166, 166, 166), kDim(100, 100, 100);

}  // namespace

// Builds a bare scene of two layers, with a touch counter on the lower one and the button under
// test on the upper one. A tap that the button claims leaves passedThrough as it was; one it
// declines raises it by one.
class SkillTest : public ScreenTest {
protected:
    SkillTest() {
        model = DataManager::getInstance();
        loadSheets();
        eng::RefPtr<eng::Scene> scene = eng::Scene::create();
        // Added before the buttons' layer and so drawn beneath it. Scene-graph priority offers a
        // touch to the topmost node first, so this listener hears only what the button declined.
        eng::RefPtr<eng::Layer> below = eng::Layer::create();
        scene->addChild(below);
        // Whatever the buttons let through lands here.
        eng::RefPtr<eng::EventListenerTouchOneByOne> touch = eng::EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](eng::Touch*, eng::Event*) {
            ++passedThrough;
            // The touch is counted but not claimed, so no move or end events follow and each tap
            // adds one at most.
            return false;
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(touch, below);
        eng::RefPtr<eng::Layer> buttons = eng::Layer::create();
        scene->addChild(buttons);
        layer = buttons.get();
        app.run(scene);
    }
    static eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

    // Puts a button for skill s on the upper layer and runs one frame. The layer's reference keeps
    // the button alive after the local RefPtr is gone, so the raw pointer holds as long as the
    // button stays a child.
    Skill* button(int s) {
        eng::RefPtr<Skill> b = Skill::create();
        b->setSkillNo(s);
        b->setPosition(kAt);
        layer->addChild(b, tag::skillButton(s), tag::skillButton(s));
        app.frames(1);
        return b.get();
    }
    static std::string text(Skill* b) {
        auto* label = dynamic_cast<eng::Label*>(b->getChildByTag(tag::SkillButtonTime));
        return label ? label->getString() : "<none>";
    }
    static eng::ProgressTimer* ring(Skill* b) {
        return dynamic_cast<eng::ProgressTimer*>(b->getChildByTag(tag::SkillButtonRing));
    }
    // Null while the skill is locked, so a test must know the button is live before it reads the
    // tint.
    static eng::Node* icon(Skill* b) { return b->getChildByTag(tag::SkillButtonIcon); }

    DataManager* model = nullptr;
    eng::Node* layer = nullptr;
    int passedThrough = 0;
};

TEST_F(SkillTest, RunThenCooldownWithTheirTextsRingsAndTints) {
    model->setSkillLv(1, 1);
    Skill* b = button(1);
    ASSERT_TRUE(b->isShown());
    EXPECT_EQ(text(b), "") << "ready";
    EXPECT_EQ(ring(b)->getPercentage(), 100);
    EXPECT_EQ(ring(b)->getColor(), kLit);
    EXPECT_EQ(icon(b)->getColor(), eng::Color3B::white());

    app.tap(kAt);
    EXPECT_EQ(passedThrough, 0);
    EXPECT_TRUE(model->isUsingSkill(1));
    EXPECT_EQ(model->getTotalUsedSkillNum(), 1);
    // The run lasts 30 s: after 1 s, 29.0 remain, and 29 / 30 = 96.67% is expected on the ring as
    // the whole number 96.
    app.advance(1.0);
    EXPECT_EQ(text(b), "29.0");
    EXPECT_EQ(ring(b)->getPercentage(), 96);
    EXPECT_EQ(icon(b)->getColor(), kGrey);
    app.tap(kAt);
    EXPECT_EQ(model->getTotalUsedSkillNum(), 1) << "a running skill is not used again";

    // With the second already spent this completes the 30 s; the two extra frames give the end of
    // the run time to start the cooldown.
    app.advance(29.0);
    app.frames(2);
    EXPECT_FALSE(model->isUsingSkill(1));
    EXPECT_FALSE(model->isEndSkill(1)) << "the cooldown started when the run ended";
    EXPECT_EQ(text(b), Utils::intToMS(600)) << "10:00 in whole-hour zones";
    EXPECT_EQ(ring(b)->getPercentage(), 0);
    EXPECT_EQ(ring(b)->getColor(), kGrey);
    EXPECT_EQ(icon(b)->getColor(), kDim);

    app.tap(kAt);
    EXPECT_EQ(passedThrough, 1) << "a cooling button lets the touch through";
    EXPECT_EQ(model->getTotalUsedSkillNum(), 1);

    // The cooldown follows the wall clock in `now`, not the frame time that app.advance spends. Of
    // its 600 s, 150 are gone: 450 remain and the ring stands at 150 / 600 = 25%.
    now += 150;
    app.frames(1);
    EXPECT_EQ(text(b), Utils::intToMS(450));
    EXPECT_EQ(ring(b)->getPercentage(), 25);
    // 150 + 450 = 600, so this checks the very second the cooldown runs out.
    now += 450;
    app.frames(1);
    EXPECT_EQ(text(b), "");
    EXPECT_EQ(ring(b)->getColor(), kLit);
    app.tap(kAt);
    EXPECT_TRUE(model->isUsingSkill(1)) << "ready again";
}

TEST_F(SkillTest, LockedButtonLetsTouchesThroughAndTurnsLiveOnceLearned) {
    Skill* b = button(2);
    EXPECT_FALSE(b->isShown());
    EXPECT_EQ(icon(b), nullptr);
    app.tap(kAt);
    EXPECT_EQ(passedThrough, 1);
    EXPECT_FALSE(model->isUsingSkill(2));

    model->setSkillLv(2, 1);
    // The button was built while the skill was locked; this frame lets the same object pick up the
    // new level.
    app.frames(1);
    EXPECT_TRUE(b->isShown());
    EXPECT_NE(icon(b), nullptr);
    app.tap(kAt);
    // Still 1 from the locked tap: the live button claimed this one.
    EXPECT_EQ(passedThrough, 1);
    EXPECT_TRUE(model->isUsingSkill(2));
}

TEST_F(SkillTest, SkillZeroOnlyAsksTheHero) {
    model->setSkillLv(0, 1);
    Skill* b = button(0);
    int asked = 0;
    eng::EventListenerCustom* hero =
        dispatcher()->addCustomEventListener(event::Skill0, [&asked](eng::EventCustom*) { ++asked; });
    app.tap(kAt);
    // The listener holds a reference to the local `asked`, so it must go before the test returns.
    dispatcher()->removeEventListener(hero);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(model->isEndSkill(0)) << "the hero uses it, not the button";
    EXPECT_EQ(text(b), "");
}

TEST_F(SkillTest, FreeRunShowsNoTextAndCountsItsOwnTime) {
    model->setSkillLv(4, 1);
    Skill* b = button(4);
    // A free run is kept apart from a normal one: its time is read with getPresentSkillTime, and
    // isUsingSkill stays false throughout.
    model->usePresentSkill(4);
    app.advance(1.0);
    EXPECT_NEAR(model->getPresentSkillTime(4), 29.0f, 0.01f);
    EXPECT_EQ(text(b), "");
    EXPECT_EQ(ring(b)->getPercentage(), 0);
    EXPECT_EQ(ring(b)->getColor(), kLit);
    EXPECT_EQ(icon(b)->getColor(), kGrey);
    app.tap(kAt);
    EXPECT_FALSE(model->isUsingSkill(4)) << "nothing while the free run lasts";
}

class SkillOnTheBattleSceneTest : public BattleTest {};

TEST_F(SkillOnTheBattleSceneTest, SixButtonsAndTheArmourIconsOnceTheSecondArmourIsOwned) {
    for (bool owned : {false, true}) {
        SCOPED_TRACE(owned);
        if (owned) {
            // The armour level has to come after the new game begins and before start() builds the
            // scene.
            freshGame();
            model->setMercenaryArmorLv(0, 1, 1);
        }
        start();
        // The buttons stand 95 apart, from cx - 238 for skill 0 to cx + 237 for skill 5.
        for (int s = 0; s < 6; ++s) {
            auto* b = dynamic_cast<Skill*>(at(tag::skillButton(s)));
            ASSERT_NE(b, nullptr) << s;
            EXPECT_EQ(b->getSkillNo(), s);
            EXPECT_EQ(b->getPosition(),
                      eng::Vec2(screen.cx - 238 + 95 * s, screen.H * 230 / 1024 + screen.oy));
        }
        for (int t = 1; t <= 5; ++t) {
            auto* icon = dynamic_cast<ArmorSkill*>(at(tag::armorSkill(t)));
            // Checked both ways: no icon may appear without the armour, and none of the five may
            // be missing with it.
            EXPECT_EQ(icon != nullptr, owned) << t;
            if (icon) {
                EXPECT_EQ(icon->getPosition(), eng::Vec2(screen.cx - 87 + 30 * t, screen.top - 60));
            }
        }
    }
}

TEST_F(SkillOnTheBattleSceneTest, AUseRaisesItsNoticeAndSkillThreeRedrawsThePartyDps) {
    model->setMercenaryLv(0, 1);
    model->setSkillLv(3, 1);
    start();
    app.frames(1);
    auto* b = dynamic_cast<Skill*>(at(tag::skillButton(3)));
    ASSERT_NE(b, nullptr);
    // Drops the sounds recorded so far, so the next take() holds only what the tap played.
    sounds.take();
    app.tap(b->getPosition());
    EXPECT_TRUE(model->isUsingSkill(3));
    EXPECT_NE(at(tag::notice(3)), nullptr);
    EXPECT_EQ(sounds.take(), std::vector<std::string>{"se/skill.mp3"});
    app.tap(b->getPosition());
    EXPECT_TRUE(sounds.take().empty()) << "a running skill's button is silent";
    // Looks the label up afresh on each call, so the test doesn't depend on the same label
    // surviving a redraw.
    auto partyDps = [this] {
        auto* label = dynamic_cast<eng::Label*>(at(tag::MainStatus)->getChildByTag(tag::StatusPartyDps));
        return label ? label->getString() : "<none>";
    };
    // 50 / 7 = 7.14 shows as 7; after the run, 50 / 15 = 3.33 shows as 3.
    EXPECT_EQ(partyDps(), "7") << "5 x 10 / 7 in skill 3";

    // Leaves a hundredth of a second of the run, so it ends within the next frames without playing
    // out in full.
    model->setSkillTime(3, 0.01f);
    app.frames(2);
    EXPECT_GT(model->getSkillHealTime(3), 0) << "the cooldown started";
    EXPECT_EQ(partyDps(), "3") << "5 x 10 / 15 again";
}
