/*
 * Runs one companion as a loop of tagged actions: a timed approach, a strike that sends one damage
 * event, a leap back and a landing that starts the next approach. Each stage starts the next
 * through a callback at the end of its action sequence. Custom events steer the loop from outside:
 * one makes the companion stand, one sets it going again, one reloads its walking frames.
 * MercenaryState tells these handlers and the landing what is allowed, and moveTime carries the
 * unused approach time across a stop.
 */
#include "screens/battle/Mercenary.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "model/DataManager.h"
#include "model/ModelClock.h"
#include "screens/battle/MobDamage.h"
#include "screens/common/ScreenEvents.h"
#include "screens/common/ScreenTags.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"

namespace {

constexpr float kWalkInSeconds = 3.0f;
constexpr float kWalkInDistance = 500.0f;
constexpr float kWalkFrameSeconds = 0.2f;
constexpr int kStrengthenedArmorLv = 5;  // above this level the "_m" frames show
// Two whole turns, so the companion lands at the angle it started from; a value that is not a
// multiple of 360 would leave it tilted more after each strike.
constexpr float kTurnDegrees = -720.0f;
constexpr int kBaseZ = 3044;

eng::EventDispatcher* dispatcher() {
    return eng::Director::getInstance()->getEventDispatcher();
}

std::string numbered(const char* format, int n) {
    char name[48];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

}  // namespace

eng::RefPtr<Mercenary> Mercenary::create(int index) {
    return eng::makeRef<Mercenary>(index);
}

bool Mercenary::init(int i) {
    if (i < 0 || i >= DataManager::kMercenaryCount) {
        eng::log("Mercenary: no companion %d", i);
        return false;
    }
    // Must be set before walkFrame below, which builds the frame name from it.
    index = i;
    screen = ScreenFrame::current();
    eng::RefPtr<eng::SpriteFrame> frame =
        eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(walkFrame(0, false));
    if (!frame || !initWithSpriteFrame(frame)) return false;
    setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    addEvents();
    scheduleUpdate();
    return true;
}

Mercenary::~Mercenary() {
    removeListeners();
}

// Safe to repeat: onExit and the destructor both come here, and the resets leave the later call
// nothing to remove. The listeners capture a bare this, so none may outlive the companion.
void Mercenary::removeListeners() {
    // A companion dropped without ever entering has not exited; its listeners must still go.
    if (eng::Director* director = eng::Director::peekInstance()) {
        for (auto* l : {&stayListener, &attackListener, &reloadListener}) {
            if (*l) director->getEventDispatcher()->removeEventListener(*l);
        }
    }
    stayListener.reset();
    attackListener.reset();
    reloadListener.reset();
}

void Mercenary::onExit() {
    removeListeners();
    eng::Sprite::onExit();
}

std::string Mercenary::walkFrame(int n, bool strong) const {
    char name[48];
    std::snprintf(name, sizeof name, "h_%02d_%d_r_%d%s.png", index, model->getMercenaryEquipArmorNo(index), n,
                  strong ? "_m" : "");
    return name;
}

// At armour level 5 the plain frames still show; 6 is the first level with the "_m" ones.
bool Mercenary::strengthened() const {
    return model->getMercenaryArmorLv(index, model->getMercenaryEquipArmorNo(index)) > kStrengthenedArmorLv;
}

void Mercenary::addEvents() {
    // Half the attack interval goes to the approach and the other half to the leap, so an interval
    // of 4 s gives 2 s each.
    moveTime = model->getMercenaryAttackSpeed(index) * 0.5f;
    // A repeated call replaces the listeners instead of registering a second set, which would
    // handle each event twice.
    removeListeners();
    // Only the approach is stopped. A leap under way runs on to its landing, where land sees
    // kStaying and starts no new approach.
    stayListener = dispatcher()->addCustomEventListener(event::StayMercenary, [this](eng::EventCustom*) {
        MercenaryState = kStaying;
        stopActionByTag(kApproachAction);
    });
    attackListener = dispatcher()->addCustomEventListener(event::AttackMercenary, [this](eng::EventCustom*) {
        // A companion already approaching or leaping ignores the event, so its rhythm is not
        // restarted.
        if (MercenaryState != kStaying) return;
        MercenaryState = kStarting;
        attackMove();
    });
    reloadListener = dispatcher()->addCustomEventListener(event::reloadMercenary(index),
                                                          [this](eng::EventCustom*) { move(); });
}

void Mercenary::update(float dt) {
    if (MercenaryState == kApproaching) moveTime -= dt;
}

void Mercenary::move() {
    stopActionByTag(kWalkAnimation);
    const bool strong = strengthened();
    std::vector<eng::RefPtr<eng::SpriteFrame>> frames;
    for (int n = 0; n < 2; ++n) {
        if (auto frame = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(walkFrame(n, strong)))
            frames.push_back(frame);
    }
    // One frame of the two is enough to go on; with none, the sprite keeps its present image,
    // standing still.
    if (frames.empty()) return;
    setSpriteFrame(frames.front());  // a new armour shows at once, not on the next animation step
    eng::RefPtr<eng::Animation> animation = eng::Animation::createWithSpriteFrames(frames, kWalkFrameSeconds);
    if (!animation) return;
    eng::RefPtr<eng::Action> walk = eng::RepeatForever::create(eng::Animate::create(animation));
    walk->setTag(kWalkAnimation);
    runAction(walk);
}

void Mercenary::showShadow() {
    if (eng::Node* shadow = getChildByTag(tag::DropShadow)) {
        shadow->setVisible(true);
        return;
    }
    if (eng::RefPtr<eng::Sprite> shadow = eng::Sprite::createWithSpriteFrameName("chara_shadow.png")) {
        shadow->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        addChild(shadow, -1, tag::DropShadow);
    }
}

void Mercenary::startMove() {
    showShadow();
    move();
    // The place set by the caller is the goal of the walk-in, so it is read before the sprite is
    // shifted left.
    const eng::Vec2 place = getPosition();
    setPosition(place.x - kWalkInDistance, place.y);
    eng::RefPtr<eng::Action> walkIn = eng::Sequence::create(eng::MoveTo::create(kWalkInSeconds, place),
                                                            eng::CallFunc::create([this] { attackMove(); }));
    walkIn->setTag(kWalkInAction);
    runAction(walkIn);
}

void Mercenary::attackMove() {
    MercenaryState = kApproaching;
    // An attack event can arrive during the walk-in, as the state is kStaying until the first
    // approach. The walk-in must end here, or both moves would pull at the position.
    stopActionByTag(kWalkInAction);
    stopActionByTag(kApproachAction);
    const eng::Vec2 front(screen.W / 2 + screen.ox - 30, getPositionY());
    // A late frame can take moveTime below zero, hence the clamp.
    eng::RefPtr<eng::Action> approach = eng::Sequence::create(
        eng::MoveTo::create(std::max(moveTime, 0.0f), front), eng::CallFunc::create([this] { attack(); }));
    approach->setTag(kApproachAction);
    runAction(approach);
}

void Mercenary::attack() {
    AudioManager::getInstance()->playSE(numbered("voice/se_v_b_%d.mp3", ModelRandom::next() & 1));
    MercenaryState = kJumping;
    // Read anew for each strike, so a changed attack speed takes effect from the next one.
    const float interval = model->getMercenaryAttackSpeed(index);
    // x falls 240 to 91 left of the centre and y 420 to 361 below the top edge used here; the arc
    // is 101 to 200 high.
    const eng::Vec2 landing(
        screen.W / 2 + screen.ox - 240 + static_cast<float>(ModelRandom::next() % 150),
        screen.H + screen.oy + screen.u - 420 + static_cast<float>(ModelRandom::next() % 60));
    const float height = 200 - static_cast<float>(ModelRandom::next() % 100);

    stopActionByTag(kStrikeAction);
    eng::RefPtr<eng::Action> strike =
        eng::Sequence::create(eng::CallFunc::create([this, interval] { hit(interval); }),
                              eng::Spawn::create(eng::JumpTo::create(interval / 2, landing, height, 1),
                                                 eng::RotateBy::create(interval / 2, kTurnDegrees)),
                              eng::CallFunc::create([this, landing] { land(landing); }));
    strike->setTag(kStrikeAction);
    runAction(strike);
}

void Mercenary::hit(float interval) {
    moveTime = interval / 2;
    const eng::Vec2 at = getPosition();
    if (eng::Node* layer = getParent()) {
        if (eng::RefPtr<eng::Sprite> flash = eng::Sprite::createWithSpriteFrameName("battle_ef_00.png")) {
            flash->setPosition(at.x + 30, at.y + 30);
            flash->runAction(eng::Sequence::create(
                eng::Spawn::create(eng::ScaleTo::create(0.5f, 0.5f), eng::FadeOut::create(0.5f)),
                eng::RemoveSelf::create()));
            layer->addChild(flash, tag::MercenaryHitFlash, tag::MercenaryHitFlash);
        }
    }
    // critical and show keep their false defaults, which marks this as a companion's hit. The
    // payload lives on this stack frame, valid only during the dispatch.
    MobDamage damage;
    damage.damage = model->getMercenaryDmg(index, model->getMercenaryLv(index));
    dispatcher()->dispatchCustomEvent(event::DamageMob, &damage);

    if (eng::Node* shadow = getChildByTag(tag::DropShadow)) shadow->setVisible(false);
    // Spin about the centre: the anchor moves there and the position follows, so nothing jumps.
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // Raising y by half the height offsets the anchor change; land takes the same amount off
    // again.
    setPositionY(getPositionY() + getContentSize().height / 2);
    rollArmorSkill();
}

void Mercenary::rollArmorSkill() {
    const TranslateManager* texts = TranslateManager::getInstance();
    const int armor = model->getMercenaryEquipArmorNo(index);
    const int type = texts->getMercenaryArmorType(index, armor);
    if (type < 1 || type > 5) return;  // 0 is a lasting bonus, 6..10 fire on kills
    // A percentage: armour level 4 with a detail value of 2 gives 4 * 2 + 3 = 11, so rolls 0 to 10
    // out of 0 to 99 fire the skill. From 100 up it fires on each strike.
    const int chance =
        model->getMercenaryArmorLv(index, armor) * texts->getMercenaryArmorTypeDetail(type).second + 3;
    if (static_cast<int>(ModelRandom::next() % 100) < chance) model->useArmorSkill(type);
}

void Mercenary::land(const eng::Vec2& landing) {
    // A lower landing gets a higher order and is drawn in front: y 600 gives 2444, y 650 gives
    // 2394.
    setLocalZOrder(static_cast<int>(kBaseZ - landing.y));
    showShadow();
    setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    // The leap brought the sprite's centre to the landing point, so the feet come to rest half a
    // height below it.
    setPositionY(getPositionY() - getContentSize().height / 2);
    if (MercenaryState != kStaying) attackMove();
}

// The voice plays even when the badge image is missing. The badge is a child, so it moves with the
// companion, and it removes itself after 4 s.
void Mercenary::showNewComer() {
    AudioManager::getInstance()->playSE(numbered("voice/se_v_n_%d.mp3", ModelRandom::next() & 1));
    eng::RefPtr<eng::Sprite> badge = eng::Sprite::createWithSpriteFrameName("main_newcomer.png");
    if (!badge) return;
    badge->setPosition(getContentSize().width / 2 - 10, getContentSize().height);
    badge->runAction(eng::Sequence::create(eng::DelayTime::create(3.0f), eng::FadeOut::create(1.0f),
                                           eng::RemoveSelf::create()));
    addChild(badge);
}
