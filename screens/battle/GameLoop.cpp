// The battle scene's frame loop, taps and auto-tap, the notice banners, the back key and the
// critical shake.
//
// Sections: frame loop | taps | notices | back key.
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/sprite/ParticleSystem.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "model/DataManager.h"
#include "model/ModelClock.h"
#include "screens/battle/Game.h"
#include "screens/battle/Player.h"
#include "screens/battle/Shadow.h"
#include "screens/battle/UI.h"
#include "screens/common/Modal.h"
#include "screens/common/ScreenEvents.h"
#include "screens/common/ScreenTags.h"
#include "screens/panels/PlayerUpgrade.h"
#include "services/NativeCodeLauncher.h"
#include "services/TranslateManager.h"

namespace {

// The one skill that also puts a clone on the battle layer; see shadowSkill.
constexpr int kShadowSkill = 1;
// Lies inside the 10..98 range below, so code that sorts ids has to test for it before testing the
// range or taking id % 10.
constexpr int kAutoTapNotice = 20;
// Ids in this range carry their skill in the last digit: 13 is a free run of skill 3.
constexpr int kFirstPresentSkillNotice = 10;
constexpr int kLastPresentSkillNotice = 98;
constexpr int kFirstPrizeNotice = 100;
constexpr int kDiamondNotice = 101;
constexpr float kNoticeRowHeight = 42;

// Tutorial states that wait for a panel: taps do not strike then.
constexpr int kTapBlockedStates[] = {7, 8, 9, 19, 20, 21};
// The tutorial state a tap advances.
constexpr int kTutorialWaitsForTap = 13;

const eng::Color3B kSkillNoticeColor(0, 170, 172);
const eng::Color3B kPrizeNoticeColor(255, 168, 0);

}  // namespace

// ---- frame loop ---------------------------------------------------------------------------------

void Game::update(float dt) {
    skillParticle();
    // The two branches exclude each other: the tutorial's state table is stepped each frame until
    // the end flag is set, and the return-to-foreground work waits until then.
    if (model->getTutorialEndFlg()) {
        // Clearing the flag at the end makes this block run once per time it is set. A flag set
        // during the tutorial is not consumed here until the tutorial has ended.
        if (model->getForgroundFlg()) {
            if (auto* hero = dynamic_cast<PlayerUpgrade*>(getChildByTag(tag::PlayerUpgrade)))
                hero->showMiniPlayer();
            if (eng::Node* layer = getBattleLayer())
                if (auto* player = dynamic_cast<Player*>(layer->getChildByTag(tag::Player))) player->reload();
            model->setForgroundFlg(false);
            show2xBtn();
            showReviewBtn();
        }
    } else {
        tutorial();
    }
    // The request is cleared before the goddess is spawned, so one request gives one call.
    if (model->getGoddessFlg()) {
        model->resetGoddessFlg();
        spawnGoddess();
    }
    autoTap(dt);
    bossTimer(dt);
    if (model->getSleepCoin() >= 10) showSleepCoin();
    shadowSkill();
}

// A skill counts as running whether it was used normally or given as a free run, so the particles
// and the clone treat both alike.
bool Game::isSkillRunning(int skill) {
    return model->isUsingSkill(skill) || model->isUsingPresentSkill(skill);
}

// Brings the effects in line with the model every frame: the particle's presence under its tag is
// the only record, so a running skill gets exactly one and a finished skill loses it on the next
// frame.
void Game::skillParticle() {
    for (int k = 1; k <= 5; ++k) {
        const int particleTag = tag::skillParticle(k);
        eng::Node* particle = getChildByTag(particleTag);
        const bool running = isSkillRunning(k);
        if (running && !particle) {
            if (eng::RefPtr<eng::ParticleSystem> p =
                    eng::ParticleSystem::create("plist/skill_on_texture.plist")) {
                p->setPosition(screen.centre());
                p->setAutoRemoveOnFinish(true);
                addChild(p, particleTag, particleTag);
            }
        } else if (!running && particle) {
            particle->removeFromParent();
        }
    }
}

// Strikes one tap per frame while auto-tap time is left, so the number of taps follows the frame
// rate, not the clock.
void Game::autoTap(float dt) {
    const float left = model->getAutoTapTime();
    if (left <= 0) return;
    const uint32_t r1 = ModelRandom::next();
    const uint32_t r2 = ModelRandom::next();
    // The visible size truncated, without the visible origin, in unsigned arithmetic.
    const uint32_t w = static_cast<uint32_t>(screen.W), h = static_cast<uint32_t>(screen.H);
    // Guards the modulo below, since a size that truncates to 0 would divide by zero.
    if (w > 0 && h > 0) {
        // Keeps the taps around the middle of the upper half. With w = 640 and h = 960, x runs
        // from 213 to 532 and y from 480 to 959.
        const uint32_t x = w / 3 + (r1 % w) / 2;
        const uint32_t y = (r2 % h) / 2 + h / 2;
        tap(eng::Vec2(static_cast<float>(x), static_cast<float>(y)));
    }
    // The last step may store a value below zero. The next frame then returns at the top, and the
    // countdown label shows such a value as 0.0.
    model->setAutoTapTime(left - dt);
    showPresentSkillTime(kAutoTapNotice);
}

// Only stage 9 is timed. With 0.01 s left and a frame of 0.016 s the clock reaches -0.006 and lose
// runs; at exactly 0 the time is still displayed. The clock is only counted down here, so it must
// be refilled elsewhere before the next timed fight.
void Game::bossTimer(float dt) {
    if (model->getStage() != 9) return;
    bossTimeLeft -= dt;
    if (bossTimeLeft < 0)
        lose();
    else
        showBossTime();
}

// Works like skillParticle: the clone's tag on the battle layer tells whether it exists, so it is
// created once when the skill starts and removed on the first frame after it stops.
void Game::shadowSkill() {
    eng::Node* layer = getBattleLayer();
    if (!layer) return;
    eng::Node* clone = layer->getChildByTag(tag::ShadowClone);
    if (isSkillRunning(kShadowSkill)) {
        if (clone) return;
        if (eng::RefPtr<Shadow> shadow = Shadow::create()) {
            shadow->setFlippedX(true);
            shadow->setPosition(screen.cx + 62, screen.top - 510);
            layer->addChild(shadow, tag::ShadowClone, tag::ShadowClone);
        }
    } else if (clone) {
        clone->removeFromParent();
    }
}

// The two relative moves cancel out, so after 0.2 s the layer is back where it started, whatever
// its position was.
void Game::queke() {
    if (eng::Node* layer = getBattleLayer())
        layer->runAction(eng::Sequence::create(eng::MoveBy::create(0.1f, eng::Vec2(0, 30)),
                                               eng::MoveBy::create(0.1f, eng::Vec2(0, -30))));
}

// ---- taps ---------------------------------------------------------------------------------------

bool Game::isTapBlockedByTutorial() {
    // The state number is ignored once the tutorial has ended, so a leftover blocked state cannot
    // stop taps.
    if (model->getTutorialEndFlg()) return false;
    const int state = model->getTutorialState();
    for (int blocked : kTapBlockedStates)
        if (state == blocked) return true;
    return false;
}

// Auto-taps also come through here, so they obey the tutorial block and count in the tap totals.
void Game::tap(const eng::Vec2& position) {
    if (isTapBlockedByTutorial()) return;
    // Happens before the player is looked up, so a tap advances the tutorial even when there is
    // nobody to strike.
    if (!model->getTutorialEndFlg() && model->getTutorialState() == kTutorialWaitsForTap)
        model->incTutorialState();
    eng::Node* layer = getBattleLayer();
    auto* player = layer ? dynamic_cast<Player*>(layer->getChildByTag(tag::Player)) : nullptr;
    if (!player) return;
    player->attack();
    addTapEffects(position);
    model->setTotalTapNum(model->getTotalTapNum() + 1);
    model->setTapNum(model->getTapNum() + 1);
    // Sent after both counters are raised, so listeners that read them see this tap included.
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event::ReloadAchievement);
}

// Effects of quick taps overlap and share their tags. That is harmless because each one removes
// itself and none is looked up here by tag.
void Game::addTapEffects(const eng::Vec2& position) {
    if (eng::RefPtr<eng::Sprite> spark = eng::Sprite::createWithSpriteFrameName("main_ef_tap_0.png")) {
        spark->setPosition(position);
        spark->setScale(0.3f);
        spark->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::ScaleTo::create(0.3f, 1.0f), eng::FadeOut::create(0.3f)),
            eng::RemoveSelf::create()));
        addChild(spark, tag::TapSpark, tag::TapSpark);
    }
    if (eng::RefPtr<eng::ParticleSystem> particles =
            eng::ParticleSystem::create("plist/particle_texture_tap.plist")) {
        particles->setPosition(position);
        particles->setScale(0.8f);
        particles->setAutoRemoveOnFinish(true);
        addChild(particles, tag::TapParticle, tag::TapParticle);
    }
}

// ---- notices ------------------------------------------------------------------------------------

eng::Vec2 Game::noticeRow(size_t index) const {
    // Rows go downwards from the oldest notice: index 0 sits at cy + 75, index 1 at cy + 33, index
    // 2 at cy - 9.
    return eng::Vec2(screen.cx - 45, screen.cy + 75 - kNoticeRowHeight * static_cast<float>(index));
}

float Game::noticeLifetime(int id) {
    // Must come before the range test, which would otherwise take 20 for a free run of skill 0.
    if (id == kAutoTapNotice) return kAutoTapNoticeLifetime;
    if (id >= kFirstPresentSkillNotice && id <= kLastPresentSkillNotice)
        return DataManager::getInstance()->getSkillUsingTime(id % 10) + 0.1f;
    return kNoticeLifetime;
}

// Builds a banner that is not yet in the scene; the caller places and adds it. Returns null when
// the background frame is missing. Only prize notices use the text; the others take their wording
// from the id.
eng::RefPtr<eng::Sprite> Game::createNotice(int id, const std::string& text) {
    eng::RefPtr<eng::Sprite> banner = eng::Sprite::createWithSpriteFrameName("main_event_bg.png");
    if (!banner) return nullptr;
    TranslateManager* texts = TranslateManager::getInstance();
    const bool prize = id >= kFirstPrizeNotice;
    std::string name, icon;
    if (prize) {
        name = (id == kDiamondNotice ? "ダイヤ獲得" : "コイン獲得") + std::string(" +") + text;
        icon = id == kDiamondNotice ? "main_event_d.png" : "main_event_c.png";
    } else if (id == kAutoTapNotice) {
        name = "自動タップ ";
        icon = "main_event_i.png";
    } else {
        const int skill = id % 10;  // 0..5 used, 10 + k a free run of skill k
        name = texts->getActiveSkillName(skill) + " ";
        icon = "main_event_s_" + std::to_string(skill) + ".png";
    }
    banner->setColor(prize ? kPrizeNoticeColor : kSkillNoticeColor);
    const float h = banner->getContentSize().height;
    if (eng::RefPtr<eng::Sprite> image = eng::Sprite::createWithSpriteFrameName(icon)) {
        image->setPosition(prize ? 45 : 40, h / 2);
        banner->addChild(image);
    }
    if (eng::RefPtr<eng::Label> label = texts->getLabel(name, 20, eng::Color3B::white())) {
        // showPresentSkillTime finds the label by this name to place the countdown to its right.
        label->setName("name");
        label->setAnchorPoint(eng::Vec2(0, 0.5f));
        label->setPosition(60, h / 2);
        banner->addChild(label);
    }
    // The timer runs on the banner itself and ends in removeNotice, which takes the id off the
    // list as well, so the rows below move up.
    banner->runAction(eng::Sequence::create(eng::DelayTime::create(noticeLifetime(id)),
                                            eng::CallFunc::create([this, id] { removeNotice(id); })));
    return banner;
}

// Walks the whole list, not just the new id: banners already on screen are only moved to their row
// and keep their text and running timer, while a listed id without a banner gets one built.
void Game::showNotice(int id, const std::string& text) {
    noticeIds.push_back(id);
    for (size_t k = 0; k < noticeIds.size(); ++k) {
        const int listed = noticeIds[k];
        if (eng::Node* banner = getChildByTag(tag::notice(listed))) {
            banner->setPosition(noticeRow(k));
            continue;
        }
        eng::RefPtr<eng::Sprite> banner = createNotice(listed, text);
        if (!banner) continue;
        banner->setPosition(noticeRow(k));
        addChild(banner, tag::notice(listed), tag::notice(listed));
        // The banner is found by tag, so the countdown can only be attached after addChild.
        if (listed == kAutoTapNotice) showPresentSkillTime(kAutoTapNotice);
    }
}

void Game::restackNotices() {
    for (size_t k = 0; k < noticeIds.size(); ++k)
        if (eng::Node* banner = getChildByTag(tag::notice(noticeIds[k]))) banner->setPosition(noticeRow(k));
}

void Game::removeNotice(int id) {
    eng::log("removenotice %d", id);
    removeChildByTag(tag::notice(id));
    for (auto it = noticeIds.begin(); it != noticeIds.end(); ++it) {
        if (*it == id) {
            // Erasing invalidates the iterator, so the loop has to stop here.
            noticeIds.erase(it);
            break;
        }
    }
    restackNotices();
}

float Game::presentSkillTime(int id) {
    DataManager* model = DataManager::getInstance();
    // Tested first for the same reason as in noticeLifetime: 20 % 10 would read the time of skill
    // 0.
    if (id == kAutoTapNotice) return model->getAutoTapTime();
    if (id <= 99) return model->getPresentSkillTime(id % 10);
    return 0;
}

// Cheap enough to call every frame: the first call builds the countdown label, later ones only
// change its string. Does nothing while the notice has no banner.
void Game::showPresentSkillTime(int id) {
    eng::Node* banner = getChildByTag(tag::notice(id));
    if (!banner) return;
    const float value = presentSkillTime(id);
    char text[32];
    snprintf(text, sizeof text, "%0.1f秒", static_cast<double>(value < 0 ? 0 : value));
    if (auto* time = dynamic_cast<eng::Label*>(banner->getChildByName("skillTime"))) {
        time->setString(text);
        return;
    }
    eng::RefPtr<eng::Label> time = TranslateManager::getInstance()->getLabel(text, 20, eng::Color3B::white());
    if (!time) return;
    float x = 280;
    // The label is anchored at its right edge, so x is where the text ends and the unit stays put
    // as digits drop away. A name 120 wide at x = 60 gives 120 + 60 + 80 = 260.
    if (eng::Node* name = banner->getChildByName("name"))
        x = name->getContentSize().width + name->getPositionX() + 80;
    time->setName("skillTime");
    time->setAnchorPoint(eng::Vec2(1, 0.5f));
    time->setPosition(x, 22);
    banner->addChild(time);
}

// ---- back key -----------------------------------------------------------------------------------

void Game::addKeyListener() {
    eng::RefPtr<eng::EventListenerKeyboard> keys = eng::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](eng::KeyCode key, eng::Event*) {
        if (key == eng::KeyCode::Back) onBackKey();
    };
    // Tied to this layer in the scene graph, since the callback holds a bare pointer to it.
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys.get(),
                                                                                               this);
}

// Each press deals with the topmost thing only: a story first, then a window, and only with
// neither open does the game quit. The key is ignored during the tutorial.
void Game::onBackKey() {
    if (!model->getTutorialEndFlg()) return;
    if (eng::Node* story = getChildByTag(tag::StorySlot)) {
        story->removeFromParent();  // its end callback does not run
        return;
    }
    if (eng::Node* window = getChildByTag(tag::DialogSlot)) {
        // A dialog still popping in or shrinking away is left alone; the settings overlay and the
        // achievement window close themselves on the back key.
        auto* dialog = dynamic_cast<Modal*>(window);
        // Either the dialog or its child layer may carry the opening or closing action, so both
        // are checked.
        const bool animating =
            dialog && (dialog->getNumberOfRunningActions() > 0 ||
                       (dialog->getChildLayer() && dialog->getChildLayer()->getNumberOfRunningActions() > 0));
        if (dialog && dialog->isOpen() && !animating) dialog->close(true);
        return;
    }
    // The order matters: drops pay into the model, the model is saved, pending writes finish, and
    // only then does the app end.
    landDropsInFlight();
    model->save();
    // A tenth-kill save still writing on its worker would be lost with the process.
    DataManager::waitForBackgroundSaves();
    NativeCodeLauncher::applicationFinish();
}

// A drop pays when it leaves the scene; taking the ones still in the air off now puts their
// amounts into the model before the quit's save, instead of after it.
void Game::landDropsInFlight() {
    // Drops share one tag, so the lookup is repeated until it finds none; each pass removes one,
    // which ends the loop.
    eng::Node* battle = getBattleLayer();
    if (!battle) return;
    while (eng::Node* drop = battle->getChildByTag(tag::Drop)) drop->removeFromParent();
}
