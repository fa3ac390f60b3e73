/*
 * Runs the icon of one timed skill: on each frame it takes the elapsed time off the model's
 * remaining time while the skill is in use, then refreshes the fill and the stack number from the
 * model. Time and stacks live in the model; the icon keeps its skill number and pointers to two
 * children, which are made on the first refresh and reused afterwards.
 */
#include "screens/battle/ArmorSkill.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "model/DataManager.h"
#include "screens/common/ScreenTags.h"
#include "services/TranslateManager.h"

namespace {

const eng::Color3B kDim(100, 100, 100);
const eng::Color4B kOutline(51, 51, 51, 255);

}  // namespace

bool ArmorSkill::init(int t) {
    if (t < 1 || t > 5) {
        eng::log("ArmorSkill: no armour skill %d", t);
        return false;
    }
    type = t;
    const std::string frame = TranslateManager::getInstance()->getMercenaryArmorTypeFileName(t);
    eng::RefPtr<eng::SpriteFrame> icon = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    if (!icon || !initWithSpriteFrame(icon)) return false;
    setScale(0.5f);
    setColor(kDim);
    scheduleUpdate();
    return true;
}

void ArmorSkill::update(float dt) {
    if (model->isUsingArmorSkill(type)) model->setArmorSkillTime(type, model->getArmorSkillTime(type) - dt);
    showProgress();
}

void ArmorSkill::showProgress() {
    const eng::Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    // If the fill cannot be created, bar stays null and the next frame tries again.
    if (!bar) {
        eng::RefPtr<eng::ProgressTimer> fill =
            eng::ProgressTimer::create(eng::Sprite::createWithSpriteFrame(getSpriteFrame()));
        if (fill) {
            fill->setType(eng::ProgressTimer::Type::Bar);
            // The midpoint at the bottom and a change rate of 0 across and 1 up make the bar grow
            // upwards at full width.
            fill->setMidpoint(eng::Vec2(0.5f, 0.0f));
            fill->setBarChangeRate(eng::Vec2(0.0f, 1.0f));
            fill->setPosition(centre);
            addChild(fill, tag::ArmorSkillBar, tag::ArmorSkillBar);
            bar = fill.get();
        }
    }
    const int n = model->getUseArmorSkillNum(type);
    // A single stack shows no number; the count appears from 2 on.
    const std::string text = n > 1 ? std::to_string(n) : std::string();
    if (!stacks) {
        // Children inherit the icon's scale of 0.5, so size 30 appears as 15.
        eng::RefPtr<eng::Label> label =
            TranslateManager::getInstance()->getLabel(text, 30, eng::Color3B::white());
        label->enableOutline(kOutline, 2);
        label->setPosition(centre);
        addChild(label, tag::ArmorSkillStacks, tag::ArmorSkillStacks);
        stacks = label.get();
    }
    stacks->setString(text);
    // Read after the stacks: it clears them once the time is out.
    const int per = model->getArmorSkillPer(type);
    if (bar) bar->setPercentage(static_cast<float>(per));
}
