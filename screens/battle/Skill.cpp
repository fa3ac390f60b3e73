/*
 * Each frame the button moves one of the skill's clocks in the model, then showProgress copies the
 * result to the ring, tint and text. A locked button has just its update running. Once the skill's
 * level is above zero, setSkillNo adds the icon and the touch listener, and the shown flag keeps
 * that from happening twice. A tap goes through touchBegan, which asks the model whether the skill
 * is available, to touchEnded, which starts the skill or, for skill 0, sends an event.
 */
#include "screens/battle/Skill.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "model/DataManager.h"
#include "screens/battle/Game.h"
#include "screens/common/ScreenEvents.h"
#include "screens/common/ScreenTags.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"

namespace {

constexpr int kSpeedSkill = 3;  // changes the companions' attack speed, so the party's DPS
const eng::Color3B kRunningTint(166, 166, 166);
const eng::Color3B kCoolingTint(100, 100, 100);

}  // namespace

bool Skill::init() {
    eng::RefPtr<eng::SpriteFrame> locked =
        eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("main_skill_x.png");
    // initWithSpriteFrame would call this init again.
    if (!locked || !eng::Sprite::init()) return false;
    setSpriteFrame(locked);
    // A locked button needs this too, because update is what notices that the skill has been
    // learned.
    scheduleUpdate();
    return true;
}

Game* Skill::game() const {
    // Looked up on each call, so a button without a battle scene as its parent gets null and
    // callers skip the scene's part.
    return dynamic_cast<Game*>(getParent());
}

void Skill::setSkillNo(int s) {
    if (s < 0 || s > 5) {
        eng::log("Skill: no button for skill %d", s);
        return;
    }
    // Stored before the early return, so that update asks about the right skill while the button
    // is still locked.
    skillNo = s;
    if (shown || model->getSkillLv(s) <= 0) return;
    shown = true;
    // The centre below comes from the content size, so the new face has to be set first.
    setSpriteFrame("main_skill_bg.png");
    const eng::Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    if (eng::RefPtr<eng::Sprite> face =
            eng::Sprite::createWithSpriteFrameName("main_skill_" + std::to_string(s) + ".png")) {
        face->setPosition(centre);
        addChild(face, tag::SkillButtonIcon, tag::SkillButtonIcon);
        icon = face.get();
    }
    eng::RefPtr<eng::EventListenerTouchOneByOne> touch = eng::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](eng::Touch* t, eng::Event*) { return touchBegan(t); };
    touch->onTouchEnded = [this](eng::Touch*, eng::Event*) { touchEnded(); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
    showProgress();
}

void Skill::update(float dt) {
    const int s = skillNo;
    // One branch runs per frame, chosen before the clock moves. With 0.01 s left and a frame of
    // 0.016 s, the model is handed -0.006, and the end of the run is picked up on a later frame.
    if (model->isUsingSkill(s)) {
        model->setSkillTime(s, model->getSkillTime(s) - dt);
    } else if (model->isUsingPresentSkill(s)) {
        model->setPresentSkillTime(s, model->getPresentSkillTime(s) - dt);
        if (Game* g = game()) g->showPresentSkillTime(10 + s);
    } else if (model->isEndSkill(s)) {
        model->setSkillHealTime(s);
        if (s == kSpeedSkill) {
            if (Game* g = game()) g->redrawMercenaryDps();
        }
    }
    if (model->getSkillLv(s) > 0) {
        if (!shown) setSkillNo(s);  // learned while the battle runs: live within one frame
        showProgress();
    }
}

void Skill::showProgress() {
    const int s = skillNo;
    const std::string text = model->getFormatSkillTime(s);
    const eng::Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    // The label doubles as the sign that these children were made. The ring is tried in the same
    // pass, so if its image fails the button carries on without one, which is why ring is checked
    // again below.
    if (!timeText) {
        eng::RefPtr<eng::Label> label =
            TranslateManager::getInstance()->getLabel(text, 20, eng::Color3B::white());
        label->setPosition(centre);
        addChild(label, tag::SkillButtonTime, tag::SkillButtonTime);
        timeText = label.get();

        eng::RefPtr<eng::ProgressTimer> bar =
            eng::ProgressTimer::create(eng::Sprite::createWithSpriteFrameName("main_skill_bar.png"));
        if (bar) {
            bar->setType(eng::ProgressTimer::Type::Radial);
            bar->setPosition(centre);
            addChild(bar, tag::SkillButtonRing, tag::SkillButtonRing);
            ring = bar.get();
        }
    }
    if (icon) {
        if (!text.empty()) {
            icon->setColor(model->isUsingSkill(s) ? kRunningTint : kCoolingTint);
        } else {
            // With no time text the skill is either ready or in a present run, so the present run
            // is asked for separately to get the running tint.
            icon->setColor(model->isUsingPresentSkill(s) ? kRunningTint : eng::Color3B::white());
        }
    }
    timeText->setString(text);
    if (ring) {
        ring->setColor(model->getSkillPrgressColor(s));
        ring->setPercentage(static_cast<float>(model->getSkillPer(s)));
    }
}

bool Skill::touchBegan(eng::Touch* touch) {
    const eng::Vec2 local = convertToNodeSpace(touch->getLocation());
    const eng::Rect box(0, 0, getContentSize().width, getContentSize().height);
    // An unavailable skill refuses the touch here, so touchEnded is not reached for it.
    return box.containsPoint(local) && model->availableSkill(skillNo);
}

void Skill::touchEnded() {
    const int s = skillNo;
    // The skill may have started between press and release, so its state is asked again before it
    // is used.
    if (model->isUsingSkill(s) || model->isUsingPresentSkill(s)) return;
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    if (s == 0) {
        // The hero strikes and uses the skill himself; between monsters he uses nothing.
        eng::log("skill0 hatudo========================");
        events->dispatchCustomEvent(event::Skill0);
        return;
    }
    if (Game* g = game()) g->showNotice(s, "");
    AudioManager::getInstance()->playSE("se/skill.mp3");
    model->useSkill(s);
    model->setTotalUsedSkillNum(model->getTotalUsedSkillNum() + 1);
    // Sent after the total is raised, so a listener that reads the total already finds this use in
    // it.
    events->dispatchCustomEvent(event::ReloadAchievement);
    if (s == kSpeedSkill) {
        if (Game* g = game()) g->redrawMercenaryDps();
    }
}
