// Sections: creation and listeners | walk-in, run, stand | tap strike and sparks | hits and the
// skill-0 strike | composed frames.
#include "screens/battle/Player.h"

#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/ParticleSystem.h"
#include "engine/sprite/RenderTexture.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "model/DataManager.h"
#include "model/ModelClock.h"
#include "screens/battle/Game.h"
#include "screens/battle/MobDamage.h"
#include "screens/common/ScreenEvents.h"
#include "screens/common/ScreenTags.h"
#include "services/AudioManager.h"

namespace {

// During auto-tap every strike runs this many times faster.
constexpr float kAutoTapPace = 7.0f;
constexpr float kStrikeFrameSeconds = 0.05f;
// One way only: out and back take 0.15 seconds, exactly the three strike frames of 0.05 they run
// beside.
constexpr float kLungeSeconds = 0.075f;
constexpr float kLunge = 30.0f;
// As long as a whole three-frame strike, and scaled by the same pace, so the flash ends with it.
constexpr float kAuraFlashSeconds = 0.15f;
constexpr float kSparkSeconds = 0.3f;
// In degrees: three full turns during the flight.
constexpr float kSparkTurn = 1080.0f;
constexpr float kWalkInSeconds = 3.0f;
constexpr float kRunFrameSeconds = 0.2f;
constexpr float kRunFrameStepPerRelicLv = 0.01f;
constexpr int kFasterRunRelic = 18;
constexpr float kBreathSeconds = 0.3f;
constexpr float kBreathScaleY = 0.95f;
constexpr int kSkill0Notice = 0;

// The strike frames of each combo step; the third step also lunges.
constexpr int kStrikeFrames[3][3] = {{2, 1, 0}, {2, 1, 0}, {1, 1, 1}};
// Indexed by the combo step, like the frame and spark tables, so the three must keep the same
// number of steps.
constexpr bool kStrikeLunges[3] = {false, false, true};

// Four sparks per combo step: offset from the centre, flight, scale.
constexpr Player::effectPos kSparks[3][4] = {
    {{30, 10, 0, 20, 0.5f}, {40, -10, 40, 10, 0.4f}, {50, -30, 30, 10, 0.3f}, {10, 20, 30, 30, 0.4f}},
    {{0, 20, 30, 10, 0.3f}, {40, 10, 40, -10, 0.5f}, {30, 10, 50, -30, 0.4f}, {30, 30, 10, 20, 0.4f}},
    {{20, 0, 10, 30, 0.4f}, {10, 40, -10, 40, 0.3f}, {10, 30, -30, 50, 0.5f}, {30, 30, 20, 10, 0.5f}},
};

std::string formatName(const char* format, int a, int b) {
    char name[64];
    // Both numbers are passed whatever the format uses; a format with a single placeholder ignores
    // the second. Names longer than 63 characters would be cut.
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

std::string framePath(const char* family, int item, const char* pose, int frame) {
    char name[64];
    // For example, "p_weapon", 3, "a" and 2 give "p_weapon_03_a_2.png".
    std::snprintf(name, sizeof name, "%s_%02d_%s_%d.png", family, item, pose, frame);
    return name;
}

// Strikes run seven times faster while auto-tap time remains.
float strikePace() {
    return DataManager::getInstance()->getAutoTapTime() > 0 ? 1.0f / kAutoTapPace : 1.0f;
}

// The battle scene's layer in the running scene, if the running scene is the battle scene.
Game* runningGame() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren()) {
        if (auto* game = dynamic_cast<Game*>(child.get())) return game;
    }
    return nullptr;
}

}  // namespace

// ---- creation and listeners ----

eng::RefPtr<Player> Player::create() {
    return eng::makeRef<Player>();
}

bool Player::init() {
    const int form = DataManager::getInstance()->getEquipAvatar(0);
    // Only the body is shown at first; the weapon appears once stay() or move() sets a composed
    // frame.
    const std::string name = framePath("p_form", form, "s", 0);
    eng::RefPtr<eng::SpriteFrame> frame = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!eng::Sprite::init()) return false;
    // A missing frame leaves an empty sprite rather than none at all.
    if (frame) setSpriteFrame(frame);
    // Anchored at the feet, so that breathing squashes the hero towards the ground instead of
    // around the middle.
    setAnchorPoint({0.5f, 0.0f});
    if (auto shadow = eng::Sprite::createWithSpriteFrameName("chara_shadow.png")) {
        const eng::Size size = getContentSize();
        shadow->setPosition(size.width / 2, size.height / 2);
        addChild(shadow, -1, tag::DropShadow);
    }
    return true;
}

void Player::onExit() {
    // Both listeners capture a bare `this` and must not outlive the hero's stay in the scene.
    removeListeners();
    eng::log("player onexit");
    eng::Sprite::onExit();
}

void Player::addEvents() {
    removeListeners();  // listening twice would strike twice per skill press
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    // Goes through stay(false), so a reload during the walk-in or a run is ignored, and the new
    // outfit shows at the next pose that is set.
    reloadListener =
        events->addCustomEventListener(event::PlayerReload, [this](eng::EventCustom*) { stay(false); });
    skill0Listener =
        events->addCustomEventListener(event::Skill0, [this](eng::EventCustom*) { skillAttack(); });
}

void Player::removeListeners() {
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    // Loops over the addresses of the members so that each one is also cleared, which makes
    // repeated calls harmless.
    for (eng::EventListenerCustom** listener : {&reloadListener, &skill0Listener}) {
        if (*listener) events->removeEventListener(*listener);
        *listener = nullptr;
    }
}

// ---- walk-in, run, stand ----

void Player::startMove() {
    PlayerState = kWalkingIn;
    // The place the hero has at this moment becomes home, so it must be positioned before this
    // call.
    homePos = getPosition();
    // Starts at home mirrored across x = 0: a home at 180 means starting at -180 and walking 360
    // in three seconds.
    setPosition(-homePos.x, homePos.y);
    move();
    runAction(
        eng::Sequence::create(eng::MoveTo::create(kWalkInSeconds, homePos), eng::CallFunc::create([this] {
                                  // Has to come before stay(), which returns at once while the
                                  // state is still walking in.
                                  PlayerState = kStanding;
                                  eng::log("startMove");
                                  stay(false);
                              })));
}

void Player::move() {
    stopAllActionsByTag(kBreathAction);
    // The walk-in keeps its own state although it uses the same animation, so that stay(true)
    // cannot cut it short.
    if (PlayerState != kWalkingIn) PlayerState = kRunning;
    const int relic = DataManager::getInstance()->getRelicLv(kFasterRunRelic);
    // Each relic level takes 0.01 seconds off a frame: level 5 gives 0.15. The delay is positive
    // only for levels below 20.
    const float delay = kRunFrameSeconds - kRunFrameStepPerRelicLv * static_cast<float>(relic);
    auto animation = eng::Animation::createWithSpriteFrames({poseFrame("r", 0), poseFrame("r", 1)}, delay);
    stopAllActionsByTag(kRunAction);
    if (!animation) return;
    eng::Action* run = runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
    run->setTag(kRunAction);
}

// A run ends only with restorePosition set, which puts the hero back home; a walk-in is never
// interrupted from here. From standing or striking, either value leads to the standing pose and
// breathing.
void Player::stay(bool restorePosition) {
    if (PlayerState == kRunning && restorePosition) {
        // Drops whatever still moves the hero, such as an unfinished lunge, before the position is
        // restored.
        stopAllActions();
        setPosition(homePos);
    } else if (PlayerState == kWalkingIn || PlayerState == kRunning) {
        return;
    }
    PlayerState = kStanding;
    if (eng::SpriteFrame* frame = poseFrame("s", 0)) setSpriteFrame(frame);
    stopAllActionsByTag(kRunAction);
    breathe();
}

void Player::breathe() {
    // Keeps a single breathing action, since stay() can be called while one is already running.
    stopAllActionsByTag(kBreathAction);
    eng::Action* breath = runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(kBreathSeconds, 1.0f, kBreathScaleY),
                              eng::ScaleTo::create(kBreathSeconds, 1.0f, 1.0f))));
    breath->setTag(kBreathAction);
}

void Player::reload() {
    // Changes the picture only, leaving state and actions alone. The frame names are built from
    // the equipment worn now, so a changed outfit or weapon appears here.
    if (eng::SpriteFrame* frame = poseFrame("s", 0)) setSpriteFrame(frame);
}

// ---- tap strike and sparks ----

void Player::attack() {
    if (PlayerState == kWalkingIn || PlayerState == kRunning) return;
    const float pace = strikePace();
    // During auto-tap a strike still running is not restarted; outside it both run.
    if (PlayerState == kAttacking && pace < 1.0f) return;

    stopAllActionsByTag(kBreathAction);
    std::vector<eng::RefPtr<eng::SpriteFrame>> frames;
    for (int frame : kStrikeFrames[combo]) frames.emplace_back(poseFrame("a", frame));
    eng::RefPtr<eng::FiniteTimeAction> strike;
    if (auto animation = eng::Animation::createWithSpriteFrames(frames, kStrikeFrameSeconds * pace)) {
        strike = eng::Animate::create(animation);
    } else {
        // Without an animation the strike still lasts as long as its three frames would, so the
        // return to standing comes at the usual time.
        strike = eng::DelayTime::create(kStrikeFrameSeconds * pace * 3);
    }
    if (kStrikeLunges[combo]) {
        auto lunge = eng::MoveBy::create(kLungeSeconds * pace, {kLunge, 0});
        // Relative moves out and back add up to zero, so lunges that overlap outside auto-tap
        // still leave the hero where it stood.
        strike = eng::Spawn::create(strike, eng::Sequence::create(lunge, lunge->reverse()));
    }
    eng::Action* action =
        runAction(eng::Sequence::create(strike, eng::CallFunc::create([this] { stay(false); })));
    action->setTag(kStrikeAction);
    PlayerState = kAttacking;

    const DataManager::EquipAura aura = DataManager::getInstance()->getEquipAura();
    if (auto flash =
            eng::Sprite::createWithSpriteFrameName(formatName("p_aura_a_%02d_%d.png", aura.tier, combo))) {
        flash->setColor(aura.color);
        flash->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        flash->runAction(eng::Sequence::create(eng::DelayTime::create(kAuraFlashSeconds * pace),
                                               eng::RemoveSelf::create()));
        // A child of the hero, so the flash follows the lunge.
        addChild(flash);
    }
    attackEffect(combo);
    // Advanced only after the frames, flash and sparks have used the current step; it cycles 0, 1,
    // 2, 0 and so stays within the tables.
    combo = (combo + 1) % 3;
    // Sent last, because the monster handles the hit before this call returns; by then the state
    // and combo are already settled.
    damage(kTap);
}

void Player::attackEffect(int step) {
    AudioManager::getInstance()->playSE("se/tap.mp3");
    // The sound has played by now even for a step outside the table; only the sparks are skipped.
    if (step < 0 || step > 2) return;
    const float seconds = kSparkSeconds * strikePace();
    const DataManager::EquipAura aura = DataManager::getInstance()->getEquipAura();
    const std::string name = formatName("p_aura_%02d_e.png", aura.colorNo, 0);
    const eng::Size size = getContentSize();
    for (const effectPos& e : kSparks[step]) {
        auto spark = eng::Sprite::createWithSpriteFrameName(name);
        // All four sparks share one image, so if it is missing for one there is no point in trying
        // the rest.
        if (!spark) return;
        spark->setColor(aura.color);
        spark->setPosition(size.width / 2 + e.x, size.height / 2 + e.y);
        spark->setScale(e.scale);
        spark->runAction(eng::Sequence::create(eng::Spawn::create(eng::MoveBy::create(seconds, {e.dx, e.dy}),
                                                                  eng::RotateBy::create(seconds, kSparkTurn)),
                                               eng::RemoveSelf::create()));
        addChild(spark);
    }
}

// ---- hits and the skill-0 strike ----

void Player::damage(int kind) {
    DataManager* model = DataManager::getInstance();
    cpp_int d = model->getPlayerTdmg(model->getPlayerLv());
    if (kind == kShadow) {
        // Skill 1 adds 80 percent plus 20 per level: level 1 doubles the damage, and level 3 adds
        // 140 percent, turning 1000 into 2400.
        d += d * (20 * model->getSkillLv(1) + 80) / 100;
    } else if (kind == kSkill0) {
        // A plain factor with no division: level 2 multiplies by 200, so 1000 becomes 200000.
        d = d * (model->getSkillLv(0) * 100);
    }
    MobDamage hit;
    hit.show = true;
    // The roll runs from 0 to 99, so a chance of 0 never hits critically and one of 100 always
    // does.
    if (static_cast<int>(ModelRandom::next() % 100) < model->getCriticalPer()) {
        // Added on top of the skill factor: with 150 percent critical damage, 1000 becomes 2500.
        d += d * model->getCriticalDmgPer() / 100;
        hit.critical = true;
    }
    hit.damage = d;
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event::DamageMob, &hit);
}

void Player::skillAttack() {
    // Only a hero standing or striking uses the skill; a running one leaves it unused.
    if (PlayerState != kStanding && PlayerState != kAttacking) return;
    eng::Node* battle = getParent();
    // The tag allows one effect at a time; using the skill again while it plays still strikes but
    // adds no second one.
    if (battle && !battle->getChildByTag(tag::Skill0Particle)) {
        if (auto particle = eng::ParticleSystem::create("plist/skill_0_texture.plist")) {
            particle->setPosition(getPositionX() + 40, getPositionY() + 30);
            particle->setScale(0.8f);
            // Removal at the end also frees the tag, without which later uses would show no
            // effect.
            particle->setAutoRemoveOnFinish(true);
            battle->addChild(particle, tag::Skill0Particle, tag::Skill0Particle);
        }
    }
    if (Game* game = runningGame()) game->showNotice(kSkill0Notice, "");
    AudioManager::getInstance()->playSE("se/skill.mp3");
    DataManager* model = DataManager::getInstance();
    model->useSkill(0);
    model->setTotalUsedSkillNum(model->getTotalUsedSkillNum() + 1);
    // Sent after the counter is raised, so that listeners reading the total see this use included.
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event::ReloadAchievement);
    // Only the hit is sent: the skill changes neither the state nor the combo step, so a strike in
    // progress carries on.
    damage(kSkill0);
}

// ---- composed frames ----

std::string Player::bodyFrameName(const char* pose, int frame) const {
    return framePath("p_form", DataManager::getInstance()->getEquipAvatar(0), pose, frame);
}

std::string Player::weaponFrameName(const char* pose, int frame) const {
    return framePath("p_weapon", DataManager::getInstance()->getEquipAvatar(1), pose, frame);
}

eng::SpriteFrame* Player::poseFrame(const char* pose, int frame) {
    // Body and weapon use the same pose and frame number, so their image sets must match frame for
    // frame.
    return composedFrame(bodyFrameName(pose, frame), weaponFrameName(pose, frame));
}

eng::SpriteFrame* Player::composedFrame(const std::string& body, const std::string& weapon) {
    // The key holds both names, so changed equipment gets its own entry and earlier pairs stay
    // ready for reuse.
    const std::string key = body + "+" + weapon;
    auto found = composed.find(key);
    // The map keeps ownership; callers get a bare pointer, which may be null for a pair that
    // failed before.
    if (found != composed.end()) return found->second.get();
    eng::RefPtr<eng::SpriteFrame> frame = getCombineSpriteFrame(body, weapon);
    // A pair that cannot be composed is not retried on every strike.
    composed[key] = frame;
    return frame.get();
}

eng::RefPtr<eng::SpriteFrame> Player::getCombineSpriteFrame(const std::string& body,
                                                            const std::string& weapon) {
    auto* frames = eng::SpriteFrameCache::getInstance();
    eng::RefPtr<eng::SpriteFrame> b = frames->getSpriteFrameByName(body);
    eng::RefPtr<eng::SpriteFrame> w = frames->getSpriteFrameByName(weapon);
    if (!b || !w) return nullptr;
    // The body sets the canvas size, so any part of a weapon image reaching beyond it is cut off.
    const eng::Size size = b->getOriginalSize();
    auto target = eng::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!target) return nullptr;
    target->begin();
    // Drawn in this order so that the weapon lies over the body.
    for (eng::SpriteFrame* part : {b.get(), w.get()}) {
        auto sprite = eng::Sprite::createWithSpriteFrame(part);
        if (!sprite) continue;
        // The target's rows run bottom-up, so each part goes in upside down.
        sprite->setFlippedY(true);
        const eng::Size own = part->getOriginalSize();
        // Placed by the part's own size, not the canvas size, so images of different sizes line up
        // at a common corner instead of their centres.
        sprite->setPosition(own.width / 2, own.height / 2);
        target->addNode(sprite);
    }
    if (!target->end()) return nullptr;
    target->getTexture()->setAntiAliasTexParameters();
    return eng::SpriteFrame::createWithTexture(target->getTexture(),
                                               eng::Rect(0, 0, static_cast<float>(target->getPixelsWide()),
                                                         static_cast<float>(target->getPixelsHigh())));
}
