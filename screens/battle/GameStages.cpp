// Stages, areas and boss fights on the battle scene: the monster queue and its walk-ins, the stage
// and area plates, the health bar, kills and what follows them, the boss timer and cut-in, the
// lost fight, farming, the challenge and escape buttons, and every fifth area's change of
// background with its cut-in and milestone story.
//
// Sections: plates | monster queue | health bar and kills | scrolling and the party | boss fight |
// lost fight, farming and challenge | change of background | cut-ins.
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "model/DataManager.h"
#include "model/Utils.h"
#include "screens/battle/BgObj.h"
#include "screens/battle/Game.h"
#include "screens/battle/Mob.h"
#include "screens/battle/Player.h"
#include "screens/common/ScreenEvents.h"
#include "screens/common/ScreenTags.h"
#include "services/AudioManager.h"
#include "services/NativeCodeLauncher.h"
#include "services/TranslateManager.h"

namespace {

// Stages count from 0 in the model and are shown plus one, so 9 is the tenth and last stage of an
// area.
constexpr int kBossStage = 9;
// The stage just before the boss, where the player stays after a lost fight. It is also the index
// of the farming monster in the name list that prevChallenge reads.
constexpr int kFarmStage = 8;
constexpr int kHelpFirstLoss = 0;
constexpr const char* kButtonSound = "se/btn.mp3";
constexpr const char* kStageFont = "fonts/sf-intellivised.fnt";
const eng::Color3B kDisabledTint(166, 166, 166);

// Area indexes whose arrival plays their story once (shown as the index + 1).
constexpr int kMilestoneAreas[] = {10,  20,  30,  40,  50,  60,  70,  80,  90,  100,
                                   200, 300, 400, 500, 600, 700, 800, 900, 1000};

void dispatch(const char* name) {
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}

// The integer part of hp / maxHp x 100, clamped to the largest 32-bit int; 0 when there is no
// maximum. Exact big-integer arithmetic (hit points have no bound).
int percentOf(const cpp_int& hp, const cpp_int& maxHp) {
    if (maxHp <= 0) return 0;
    // Multiplied before dividing, since whole-number division first would give 0 for every living
    // monster below full health: 3 of 4 gives 300 / 4 = 75. A result under one percent becomes 0,
    // so the bar can look empty while the monster still lives.
    const cpp_int percent = hp * 100 / maxHp;
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    return percent >= kMax ? kMax : static_cast<int>(percent);
}

eng::RefPtr<eng::Sprite> frameSprite(const std::string& frame, const eng::Vec2& at) {
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (sprite) sprite->setPosition(at);
    return sprite;
}

}  // namespace

// ---- plates -------------------------------------------------------------------------------------

eng::Sprite* Game::stagePlate() const {
    // Looked up on every use because showStage replaces the plate; a pointer kept across that call
    // would point to the old one. Null when there is no plate.
    return dynamic_cast<eng::Sprite*>(getChildByTag(tag::StagePlate));
}

void Game::showStage() {
    // The old plate takes its bars and labels with it, so a call to showHp has to follow showStage
    // to draw the health bar and name again. The callers in this file do so.
    for (int old : {tag::StagePlate, tag::StageCounter, tag::StageOfTen}) removeChildByTag(old);
    const int stage = model->getStage();
    if (eng::RefPtr<eng::Sprite> plate =
            frameSprite(stage == kBossStage ? "main_mo_st_bg_2.png" : "main_mo_st_bg_1.png",
                        eng::Vec2(screen.cx, screen.top - 110)))
        addChild(plate, tag::StagePlate, tag::StagePlate);
    // Both buttons are settled before the boss branch returns, because each of them also removes
    // itself when the stage or the farming state no longer calls for it.
    showEscape();
    showChallenge();
    if (stage == kBossStage) {
        // Entering the boss stage gives the full time again and plays the cut-in, so every call at
        // this stage restarts the timer.
        bossTimeLeft = model->getBossTime();
        bossCutin();
        return;
    }
    if (model->getEscape() > 0) return;  // farming: no stage counter
    const float right = screen.W + screen.ox;
    if (eng::RefPtr<eng::Label> counter =
            eng::Label::createWithBMFont(kStageFont, std::to_string(stage + 1))) {
        // The number is anchored at its right edge and the small \"/10\" at its left, so a wider
        // number grows to the left and does not run over it.
        counter->setAnchorPoint(eng::Vec2(1, 0));
        counter->setScale(0.8f);
        counter->setPosition(right - 40, screen.top - 55);
        addChild(counter, tag::StageCounter, tag::StageCounter);
    }
    if (eng::RefPtr<eng::Label> ofTen = eng::Label::createWithBMFont(kStageFont, "/10")) {
        ofTen->setAnchorPoint(eng::Vec2(0, 0));
        ofTen->setScale(0.4f);
        ofTen->setPosition(right - 45, screen.top - 50);
        addChild(ofTen, tag::StageOfTen, tag::StageOfTen);
    }
}

void Game::refreshAreaLabel(eng::Node* label, int labelTag, const std::string& text, int size,
                            const eng::Vec2& at) {
    // An existing label only gets new text; size and position count just for the first call. This
    // is why showAreaIcon replaces its icon each time but leaves its label in place.
    if (auto* existing = dynamic_cast<eng::Label*>(label)) {
        existing->setString(text);
        return;
    }
    eng::RefPtr<eng::Label> made =
        TranslateManager::getInstance()->getLabel(text, size, eng::Color3B::white());
    if (!made) return;
    made->setPosition(at);
    addChild(made, labelTag, labelTag);
}

void Game::showAreaIcon(const std::string& frame, int iconTag, int labelTag, int number, int size, float dx,
                        float labelDy) {
    const float x0 = screen.W + screen.ox, y0 = screen.top - 60;
    removeChildByTag(iconTag);
    if (eng::RefPtr<eng::Sprite> icon = frameSprite(frame, eng::Vec2(x0 + dx, y0 + 22)))
        addChild(icon, iconTag, iconTag);
    refreshAreaLabel(getChildByTag(labelTag), labelTag, std::to_string(number), size,
                     eng::Vec2(x0 + dx, y0 + labelDy));
}

void Game::showArea() {
    NativeCodeLauncher::receiveRank();
    const int area = model->getArea();
    const std::vector<std::string> names = model->getAreaFile(area);
    removeChildByTag(tag::AreaPlate);
    if (eng::RefPtr<eng::Sprite> plate = eng::Sprite::createWithSpriteFrameName("main_area_bg.png")) {
        plate->setAnchorPoint(eng::Vec2(1, 0));
        plate->setPosition(screen.W + screen.ox, screen.top - 60);
        addChild(plate, tag::AreaPlate, tag::AreaPlate);
    }
    // Three frames are needed, for the previous, current and next area. With fewer, just the empty
    // plate is drawn and the shop detail is not refreshed.
    if (names.size() < 3) return;
    // The numbers are the areas as shown: area is the previous one's, area + 1 the current one.
    if (!names[0].empty()) showAreaIcon(names[0], tag::AreaIconPrev, tag::AreaNumberPrev, area, 14, -190, 45);
    // For area index 24 the three numbers read 24, 25 and 26, with the current one larger and in
    // the middle.
    showAreaIcon(names[1], tag::AreaIcon, tag::AreaNumber, area + 1, 20, -150, 47);
    showAreaIcon(names[2], tag::AreaIconNext, tag::AreaNumberNext, area + 2, 14, -110, 45);
    refreshShopDetail();
}

// ---- monster queue ------------------------------------------------------------------------------

float Game::walkInTime() {
    const int level = model->getRelicLv(18);
    // Each relic level takes 0.09 s off the one-second walk: level 5 gives 0.55 s. The result is
    // above zero only up to level 11, which gives 0.01 s.
    return level >= 1 ? static_cast<float>(1.0 - 0.09 * level) : 1.0f;
}

// Takes the sum of two percentages off a boss's hit points. The part removed is rounded down: 1005
// with 10 percent loses 100 and leaves 905. The sum must stay below 100 for a boss to have hit
// points left.
cpp_int Game::reducedBossHp(const cpp_int& hp) {
    const int p = model->getSpAvatarUpPercent(4) + model->getRelicLv(12);
    if (p <= 0) return hp;
    return hp - hp * p / 100;
}

// Returns the hit points to show for the monster now in front and, for a boss, writes the reduced
// value into the monster so that bar and monster agree. It starts from the model's base value
// every time, so calling it twice does not reduce twice.
cpp_int Game::frontHp(Mob* mob, bool boss) {
    cpp_int h = model->getEnemyHp(model->getArea(), boss);
    if (mob->getBossFlg()) {
        const cpp_int reduced = reducedBossHp(h);
        // The monster is written to only if the reduction changed something; otherwise it keeps
        // the hit points it was created with.
        if (reduced != h) {
            h = reduced;
            mob->setHp(h);
            mob->setMaxHp(h);
        }
    }
    return h;
}

// A move by (-150, 0) over the walk-in time; the front monster's walk ends the scrolling.
void Game::walkIn(Mob* mob, bool front) {
    eng::RefPtr<eng::MoveBy> move = eng::MoveBy::create(walkInTime(), eng::Vec2(-150, 0));
    if (front)
        mob->runAction(eng::Sequence::create(move, eng::CallFunc::create([this] { stopBg(); })));
    else
        mob->runAction(move);
}

// Builds the queue from the current stage to the end of the line-up, so starting at stage 8
// creates the last ordinary monster and the boss. The caller must have set stage and area first,
// because names and hit points are taken from them.
void Game::showMob(bool newLineUp) {
    const std::vector<std::string> names = model->getMobFileNames(newLineUp);
    const int first = model->getStage();
    eng::log("=========== stage %d", first);
    // Empties the queue only; it takes no monster off the battle layer. If there is no layer, the
    // queue is left empty.
    mobs.clear();
    eng::Node* layer = getBattleLayer();
    if (!layer) return;
    const int area = model->getArea();
    std::vector<std::string> images;
    for (int i = first; i < DataManager::kMobLineUp && i < static_cast<int>(names.size()); ++i)
        images.push_back("mob/" + names[i]);
    eng::TextureCache::getInstance()->addImages(images);  // a new line-up's images, side by side
    // Monsters start 150, 300, 450 and so on to the right of their base. A walk is 150 to the
    // left, so the first one lands exactly on its base, and each later stage's walk brings the
    // next one there.
    float offset = 150;
    for (int i = first; i < DataManager::kMobLineUp && i < static_cast<int>(names.size()); ++i) {
        const bool boss = i > 8;
        const eng::Vec2 base =
            boss ? eng::Vec2(screen.cx - 130, screen.top - 490) : eng::Vec2(screen.cx - 80, screen.top - 470);
        // Created with the full hit points; the boss reduction is applied later by frontHp, when
        // the monster comes to the front.
        eng::RefPtr<Mob> mob = Mob::create("mob/" + names[i], model->getEnemyHp(area, i == kBossStage), boss);
        // A monster that cannot be created leaves no gap, because the offset has not grown yet,
        // and the next one that works becomes the front.
        if (!mob) continue;
        const bool front = mobs.empty();
        mob->setBasePos(base);
        mob->setPosition(base + eng::Vec2(offset, 0));
        mob->setAnchorPoint(eng::Vec2(0, 0));
        mob->setStage(i);
        // The tag is built from the stage index, which is how showHp finds the dying monster from
        // the model's current stage.
        layer->addChild(mob, tag::mob(i), tag::mob(i));
        mobs.push_back(mob);
        if (front) {
            // The monster is already in the queue here, as showHp takes the name on the plate from
            // the front of it. Only this one gets its events now; the others get theirs in
            // nextStage or challenge.
            const cpp_int h = frontHp(mob.get(), first == kBossStage);
            showHp(h, h);
            mob->addEvents();
        }
        walkIn(mob.get(), front);
        offset += 150;
    }
}

// ---- health bar and kills -----------------------------------------------------------------------

void Game::addPlateBar(eng::Node* plate, const eng::Vec2& at, const eng::Color3B& color, int barTag) {
    if (eng::RefPtr<eng::Sprite> frame = frameSprite("main_mo_st_bar_0.png", at)) plate->addChild(frame);
    eng::RefPtr<eng::ProgressTimer> bar =
        eng::ProgressTimer::create(eng::Sprite::createWithSpriteFrameName("main_mo_st_bar_1.png").get());
    if (!bar) return;
    bar->setType(eng::ProgressTimer::Type::Bar);
    // Midpoint at the left edge and a change rate on x alone make the bar shrink towards the left
    // at full height.
    bar->setMidpoint(eng::Vec2(0, 0.5f));
    bar->setBarChangeRate(eng::Vec2(1, 0));
    bar->setColor(color);
    bar->setPosition(at);
    plate->addChild(bar, 0, barTag);
}

eng::Label* Game::plateLabel(eng::Node* plate, int labelTag, const eng::Vec2& at, const eng::Vec2& anchor) {
    // Created once per plate; position and anchor matter only then, and later calls just fetch the
    // label for new text.
    if (auto* label = dynamic_cast<eng::Label*>(plate->getChildByTag(labelTag))) return label;
    eng::RefPtr<eng::Label> label = TranslateManager::getInstance()->getLabel("", 12, eng::Color3B::white());
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    plate->addChild(label, 0, labelTag);
    return label.get();
}

// Draws the front monster's health and, at zero, also carries out its death and moves the game on.
// It is more than a display call: passing 0 for a monster that should live ends its stage, and
// nextStage calls back into this method for the next one.
void Game::showHp(const cpp_int& hpIn, const cpp_int& maxHp) {
    // A hit beyond the remaining health becomes exactly 0, which the test for a kill further down
    // relies on.
    const cpp_int hp = hpIn < 0 ? cpp_int(0) : hpIn;
    if (eng::Sprite* plate = stagePlate()) {
        const eng::Size size = plate->getContentSize();
        const float pw = size.width / 2, ph = size.height / 2;
        if (!plate->getChildByTag(tag::HpBar))
            addPlateBar(plate, eng::Vec2(pw + 10, ph - 2), eng::Color3B(255, 49, 124), tag::HpBar);
        const std::string name =
            mobs.empty() ? std::string()
                         : TranslateManager::getInstance()->getMobName(mobs.front()->getFileName());
        if (eng::Label* label = plateLabel(plate, tag::HpLabel, eng::Vec2(pw + 70, ph), eng::Vec2(1, 0.5f)))
            label->setString(Utils::formatNumberK(hp));
        if (eng::Label* label =
                plateLabel(plate, tag::MobName, eng::Vec2(pw, ph + 15), eng::Vec2(0.5f, 0.5f)))
            label->setString(name);
        if (auto* bar = dynamic_cast<eng::ProgressTimer*>(plate->getChildByTag(tag::HpBar)))
            bar->setPercentage(static_cast<float>(percentOf(hp, maxHp)));
    }
    if (hp != 0) return;

    // The front monster died.
    if (eng::Node* layer = getBattleLayer())
        if (auto* dying = dynamic_cast<Mob*>(layer->getChildByTag(tag::mob(model->getStage()))))
            dying->remove();
    stayMercenary();
    // Must come before nextStage, whose loop treats the first entry of the queue as the new front
    // monster. The dying one was looked up by stage before nextStage raises that number.
    if (!mobs.empty()) mobs.pop_front();
    // While farming, a kill does not advance the stage: another farming monster comes half a
    // second later. If the player takes up the challenge in between, prevChallenge sees the
    // cleared flag and adds none.
    if (model->getEscape() == 1)
        scheduleOnce([this](float) { prevChallenge(); }, 0.5f, "prevchallenge");
    else
        nextStage();
}

void Game::nextArea() {
    // Changes the two counters only; the caller redraws the area, stage and monsters afterwards.
    model->setArea(model->getArea() + 1);
    model->setTotalClearArea(model->getTotalClearArea() + 1);
}

// Chooses what follows a kill. Before the boss stage the rest of the queue moves up; after most
// bosses the next area starts at once with a new line-up; after every fifth area's boss the change
// is handed to changeBg a second later.
void Game::nextStage() {
    const int s = model->getStage();
    const int a = model->getArea();
    if (s < kBossStage) {
        model->setStage(s + 1);
        showStage();
        // The whole queue walks so the spacing holds, but only the first monster gets the health
        // bar, its events and the callback that ends the scrolling.
        bool front = true;
        for (const eng::RefPtr<Mob>& mob : mobs) {
            if (front) {
                const cpp_int h = frontHp(mob.get(), s + 1 == kBossStage);
                showHp(h, h);
                mob->addEvents();
                walkIn(mob.get(), true);
                front = false;
            } else {
                walkIn(mob.get(), false);
            }
        }
        startBg();
        return;
    }
    // The index counts from 0, so the shown number is tested: index 4 is area 5 and changes the
    // background, index 3 is area 4 and does not.
    if ((a + 1) % 5 != 0) {
        const int f = model->getFirstStageNo();
        nextArea();
        showArea();
        // Cleared before showStage, which reads it to decide on the challenge button and the stage
        // counter.
        model->setEscape(0);
        model->setStage(f);
        showMob(true);
        showStage();
        // showMob has already drawn the health, but on the old plate that showStage has just
        // removed, so it is drawn once more on the new one.
        const cpp_int h = model->getEnemyHp(model->getArea(), model->getStage() == kBossStage);
        showHp(h, h);
        startBg();
        return;
    }
    // The boss of every fifth area: a second's pause with no monster, then a new background.
    if (areaChangePending) return;
    preloadBackground(DataManager::getBgNoOfArea(a + 1));
    model->saveInBackground();  // the battle goes on meanwhile: a write on this thread stalls it
    stayMercenary();
    // From here until changeBg runs, lose and challenge return at once, so neither can alter the
    // stage during the pause.
    areaChangePending = true;
    scheduleOnce([this](float) { changeBg(); }, 1.0f, "changeBg");
}

// ---- scrolling and the party --------------------------------------------------------------------

void Game::startBg() {
    // Starts the walk between fights: strips and player move and the shadow clone stops updating.
    // The front monster's walk ends it through stopBg; null strips are skipped.
    for (BgObj* strip : {b, c, d, e})
        if (strip) strip->move();
    if (eng::Node* layer = getBattleLayer())
        if (auto* player = dynamic_cast<Player*>(layer->getChildByTag(tag::Player))) player->move();
    stopShadow();
}

// The counterpart of startBg, run when the front monster arrives. The player stands still, the
// shadow clone updates again and the mercenaries are told to attack, so this is what opens the
// fight after a walk.
void Game::stopBg() {
    for (BgObj* strip : {b, c, d, e})
        if (strip) strip->stop();
    if (eng::Node* layer = getBattleLayer())
        if (auto* player = dynamic_cast<Player*>(layer->getChildByTag(tag::Player))) player->stay(true);
    resumeShadow();
    attackMercenary();
}

// Mercenaries are reached by event, so this scene needs no pointers to them and the call does no
// harm when none is listening.
void Game::stayMercenary() {
    dispatch(event::StayMercenary);
}

void Game::attackMercenary() {
    dispatch(event::AttackMercenary);
}

// Switches the clone's frame updates back on. Without a layer or a clone there is nothing to do,
// so callers need not check whether one exists.
void Game::resumeShadow() {
    if (eng::Node* layer = getBattleLayer())
        if (eng::Node* clone = layer->getChildByTag(tag::ShadowClone)) clone->scheduleUpdate();
}

void Game::stopShadow() {
    if (eng::Node* layer = getBattleLayer())
        if (eng::Node* clone = layer->getChildByTag(tag::ShadowClone)) clone->unscheduleUpdate();
}

// ---- boss fight ---------------------------------------------------------------------------------

void Game::showBossTime() {
    // Draws the remaining boss time after raising a negative rest to 0, in the member itself. The
    // counting down is not done here.
    if (bossTimeLeft < 0) bossTimeLeft = 0;
    const float t = bossTimeLeft;
    eng::Sprite* plate = stagePlate();
    if (!plate) return;
    const eng::Size size = plate->getContentSize();
    const float pw = size.width / 2, ph = size.height / 2;
    // Made on the first call for each plate, 15 below the health bar. A new plate from showStage
    // has none, so it is built again when needed.
    if (!plate->getChildByTag(tag::BossTimeBar))
        addPlateBar(plate, eng::Vec2(pw + 10, ph - 17), eng::Color3B(255, 186, 0), tag::BossTimeBar);
    char text[32];
    snprintf(text, sizeof text, "%3.1f", static_cast<double>(t));
    if (eng::Label* label =
            plateLabel(plate, tag::BossTimeLabel, eng::Vec2(pw + 70, ph - 15), eng::Vec2(1, 0.5f)))
        label->setString(text);
    // The bar is cut to whole percents: 12.34 s of 30 s is 41.1 and shows 41. A full time of 0
    // gives an empty bar instead of a division by zero.
    const float full = model->getBossTime();
    if (auto* bar = dynamic_cast<eng::ProgressTimer*>(plate->getChildByTag(tag::BossTimeBar)))
        bar->setPercentage(full > 0 ? static_cast<float>(static_cast<int>(t / full * 100)) : 0.0f);
}

eng::MenuItemSprite* Game::addAreaButton(const std::string& frame, int buttonTag, const std::string& key,
                                         std::function<void()> onTap) {
    // Removing the old button also cancels its pending enable timer, which would otherwise find
    // the new button under the same tag and enable it too early.
    removeAreaButton(buttonTag, key);
    eng::RefPtr<eng::Sprite> normal = eng::Sprite::createWithSpriteFrameName(frame);
    eng::RefPtr<eng::Sprite> disabled = eng::Sprite::createWithSpriteFrameName(frame);
    if (!normal || !disabled) return nullptr;
    disabled->setColor(kDisabledTint);
    eng::RefPtr<eng::MenuItemSprite> item = eng::MenuItemSprite::create(
        normal.get(), normal.get(), disabled.get(), [onTap = std::move(onTap)](eng::Ref*) {
            AudioManager::getInstance()->playSE(kButtonSound);
            onTap();
        });
    if (!item) return nullptr;
    item->setAnchorPoint(eng::Vec2(1, 0));
    item->setPosition(screen.W + screen.ox, screen.top - 60);
    // The button starts disabled and tinted and works after one second, so a tap meant for the
    // fight does not trigger it as it appears.
    item->setEnabled(false);
    // Item and menu carry the same tag, because the timer finds the button by looking up this tag
    // twice: the menu in the scene, then the item in the menu. It holds no pointer, so a button
    // removed meanwhile is simply not found.
    item->setTag(buttonTag);
    eng::RefPtr<eng::Menu> menu = eng::Menu::create(item);
    menu->setPosition(0, 0);
    addChild(menu, buttonTag, buttonTag);
    scheduleOnce(
        [this, buttonTag](float) {
            if (eng::Node* menu = getChildByTag(buttonTag))
                if (auto* button = dynamic_cast<eng::MenuItem*>(menu->getChildByTag(buttonTag)))
                    button->setEnabled(true);
        },
        1.0f, key);
    return item.get();
}

// The enable timer is set only together with a button, so without one there is nothing to cancel.
// The key must be the one given to addAreaButton.
void Game::removeAreaButton(int buttonTag, const std::string& key) {
    if (!getChildByTag(buttonTag)) return;
    unschedule(key);
    removeChildByTag(buttonTag);
}

void Game::showEscape() {
    if (model->getStage() != kBossStage) {
        removeAreaButton(tag::EscapeButton, "showEscape");
        return;
    }
    // Escaping is treated exactly like losing the fight: the same method sends the boss off and
    // starts the farming.
    addAreaButton("main_area_escape.png", tag::EscapeButton, "showEscape", [this] { lose(); });
}

void Game::showChallenge() {
    // The button exists only while farming, that is with the escape flag set and outside the boss
    // stage.
    if (model->getEscape() == 0 || model->getStage() == kBossStage) {
        removeAreaButton(tag::ChallengeButton, "showChallenge");
        return;
    }
    eng::MenuItemSprite* item =
        addAreaButton("main_area_next.png", tag::ChallengeButton, "showChallenge", [this] { challenge(); });
    if (!item || !item->getNormalImage()) return;
    eng::Node* normal = item->getNormalImage();
    // The blinking picture hangs on the normal image alone; the disabled image gets none.
    if (eng::RefPtr<eng::Sprite> blink = frameSprite("main_area_next_t.png", eng::Vec2(47, 23))) {
        blink->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeIn::create(0.5f), eng::FadeOut::create(0.5f))));
        normal->addChild(blink);
    }
}

// ---- lost fight, farming and challenge ----------------------------------------------------------

void Game::lose() {
    // No loss during the pause after a fifth area's boss, since that boss is already beaten.
    if (areaChangePending) return;
    stopShadow();
    eng::Node* layer = getBattleLayer();
    // Farming starts only if a boss is really on the layer. The boss is not taken out of the
    // queue, so it waits behind the farming monsters until challenge brings it back.
    if (auto* boss = layer ? dynamic_cast<Mob*>(layer->getChildByTag(tag::BossMob)) : nullptr) {
        // Flag and stage are both set before showStage, which reads them to remove the escape
        // button, add the challenge button and leave out the counter.
        model->setEscape(1);
        boss->escape();
        model->setStage(kFarmStage);
        showStage();
        prevChallenge();
    }
    if (model->isShowHelp(kHelpFirstLoss))
        playHelp(kHelpFirstLoss, "story/_help_00.plist",
                 [this] { blinkHint(eng::Vec2(screen.W + screen.ox - 58, screen.top - 140)); });
}

void Game::prevChallenge() {
    // Needed because showHp calls this half a second after a kill, by which time the player may
    // have started the challenge and cleared the flag.
    if (model->getEscape() == 0) return;
    eng::Node* layer = getBattleLayer();
    if (!layer) return;
    const std::vector<std::string> names = model->getPreChallengeMobFileNames();
    // Index 8 is read below, so at least nine names are needed; with fewer no farming monster
    // appears.
    if (names.size() <= kFarmStage) return;
    const cpp_int h = model->getEnemyHp(model->getArea(), false);
    eng::RefPtr<Mob> mob = Mob::create("mob/" + names[kFarmStage], h, false);
    if (mob) {
        const eng::Vec2 at(screen.cx - 80, screen.top - 470);
        mob->setBasePos(at);
        // Placed straight on its base with no walk. No walk means no stopBg, so the attack event
        // and the shadow clone are started by hand at the end of this method.
        mob->setPosition(at);
        mob->setAnchorPoint(eng::Vec2(0, 0));
        mob->addEvents();
        mob->setStage(kFarmStage);
        // Goes in front of the waiting boss, and before showHp, which reads the name from the
        // front of the queue.
        mobs.push_front(mob);
        layer->addChild(mob, tag::FarmMob, tag::FarmMob);
    }
    showHp(h, h);
    attackMercenary();
    resumeShadow();
}

// Ends the farming and brings the waiting boss back to the front with full time on the clock.
// Stage and flag change first because showStage draws from them.
void Game::challenge() {
    if (areaChangePending) return;
    model->setStage(kBossStage);
    model->setEscape(0);
    // Two entries mean a farming monster in front of the boss, and it is removed. With one entry
    // the farming monster has just died and the boss is already in front, so it must stay.
    if (mobs.size() >= 2) {
        mobs.front()->removeFromParent();
        mobs.pop_front();
    }
    if (mobs.empty()) return;
    Mob* boss = mobs.front().get();
    cpp_int h = model->getEnemyHp(model->getArea(), true);
    attackMercenary();
    const cpp_int reduced = reducedBossHp(h);
    if (reduced != h) {
        h = reduced;
        boss->setHp(h);
        boss->setMaxHp(h);
    }
    // Comes before showHp, because it replaces the plate the health bar is drawn on; it also
    // refills the boss time and plays the cut-in.
    showStage();
    showHp(h, h);
    boss->addEvents();
    // The background does not scroll for this walk, so its end only resumes the shadow clone; the
    // attack event went out above.
    boss->runAction(eng::Sequence::create(eng::MoveBy::create(walkInTime(), eng::Vec2(-150, 0)),
                                          eng::CallFunc::create([this] { resumeShadow(); })));
}

// ---- change of background -----------------------------------------------------------------------

void Game::changeBg() {
    // Cleared first, so the new area's fights can be lost or challenged again and the next change
    // can be scheduled.
    areaChangePending = false;
    AudioManager::getInstance()->playSE("se/battle_start.mp3");
    const eng::Rect cover(0, 0, screen.W + screen.ox, screen.H + screen.oy);
    eng::RefPtr<eng::Sprite> white = eng::Sprite::create();
    // The sprite has no picture; the rectangle gives it a size and the colour fills it, which
    // makes a plain sheet over the screen.
    white->setTextureRect(cover);
    white->setColor(eng::Color3B::white());
    white->setPosition(screen.centre());
    // The white sheet holds for 1 s and fades for 1 s, so the new area's cut-in begins at 2 s. The
    // dark sheet holds until 3 s and is gone at 4 s.
    white->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::FadeOut::create(1.0f),
                                           eng::CallFunc::create([this] { newAreaCutin(); }),
                                           eng::RemoveSelf::create()));
    addChild(white, tag::AreaWhiteFlash, tag::AreaWhiteFlash);
    eng::RefPtr<eng::Sprite> dark = eng::Sprite::create();
    dark->setTextureRect(cover);
    dark->setColor(eng::Color3B(0, 0, 0));
    dark->setOpacity(150);
    dark->setPosition(screen.centre());
    dark->runAction(eng::Sequence::create(eng::DelayTime::create(3.0f), eng::FadeOut::create(1.0f),
                                          eng::RemoveSelf::create()));
    addChild(dark, tag::AreaDarkFlash, tag::AreaDarkFlash);

    // Stage and area are both set before the drawing calls below, because plates, line-up and hit
    // points are read from the model.
    model->setStage(model->getFirstStageNo());
    nextArea();
    showBg1();
    showArea();
    showStage();
    showMob(true);
    initCharactor();
    const cpp_int h = model->getEnemyHp(model->getArea(), model->getStage() == kBossStage);
    showHp(h, h);
    startBg();
    playMilestoneStory();
}

void Game::playMilestoneStory() {
    const int area = model->getArea();
    for (int milestone : kMilestoneAreas) {
        if (area != milestone) continue;
        const std::string file = "story/_story_" + std::to_string(area + 1) + ".plist";
        // A story already marked as shown is not played again. The mark is set before playing, so
        // it holds even if the story is cut short.
        if (model->isShowStoryFile(file)) return;
        model->setShowStoryFile(file);
        playStory(file, nullptr);
        return;
    }
}

// ---- cut-ins ------------------------------------------------------------------------------------

void Game::cutin(const std::string& prefix, int letters, int letterTag) {
    // Letter i waits 0.05 × i, shrinks for 0.1 s and then holds for 0.05 × (10 − i) + 0.5 s. The
    // sum is 1.1 s for each, so they appear one by one and slide off together: letter 3 takes 0.15
    // + 0.1 + 0.85.
    for (int i = 0; i < letters; ++i) {
        eng::RefPtr<eng::Sprite> letter =
            frameSprite(prefix + std::to_string(i) + ".png", eng::Vec2(screen.cx, screen.cy + 200));
        if (!letter) continue;
        // Invisible until its own delay is over; otherwise every letter would show at once in its
        // large starting size.
        letter->setOpacity(0);
        letter->setScale(1.5f);
        letter->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.05f * static_cast<float>(i)), eng::FadeTo::create(0, 255),
            eng::ScaleTo::create(0.1f, 0.8f),
            eng::DelayTime::create(0.05f * static_cast<float>(10 - i) + 0.5f),
            eng::MoveBy::create(0.4f, eng::Vec2(-screen.W, 0)), eng::RemoveSelf::create()));
        // All letters share one tag, and each removes itself at the end of its slide, so no
        // clean-up is needed.
        addChild(letter, letterTag, letterTag);
    }
}

void Game::bossCutin() {
    AudioManager::getInstance()->playSE("se/boss_warning.mp3");
    cutin("txt_cutin_b_", 10, tag::BossCutIn);
}

void Game::newAreaCutin() {
    // Eleven letters, numbered 0 to 10, are the most the timing in cutin fits: the last one holds
    // for just the fixed 0.5 s, and a further one would leave later than the rest.
    cutin("txt_cutin_n_", 11, tag::AreaCutIn);
}
