// The battle scene's small rewards and offers beside the fight: the goddess and her prizes, the
// goddess's video offer and its prize window, the idle-coin pig, the coin-boost cat and its window,
// the review button, the cross-promotion button and popup.
//
// Rewarded videos: the completion closures hold no pointer to the battle layer. The goddess's
// closure carries the prize decided when her window opened, pays and saves it, and shows the
// prize window on whichever battle scene runs by then (none: the prize is still paid).
//
// Sections: goddess | goddess prizes | goddess window and video | idle coins | coin boost |
// review | cross-promotion.
#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/sprite/ParticleSystem.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "model/DataManager.h"
#include "model/ModelClock.h"
#include "model/Utils.h"
#include "screens/battle/Coin.h"
#include "screens/battle/Diamond.h"
#include "screens/battle/Game.h"
#include "screens/battle/Goddess.h"
#include "screens/common/Modal.h"
#include "screens/common/ScreenEvents.h"
#include "screens/common/ScreenTags.h"
#include "screens/windows/Review.h"
#include "services/AudioManager.h"
#include "services/NativeCodeLauncher.h"
#include "services/TranslateManager.h"
#include "services/VaruAdManager.h"

namespace {

constexpr const char* kPresentSound = "se/present.mp3";
constexpr const char* kButtonSound = "se/btn.mp3";
constexpr const char* kVideoNotReady = "動画が読み込めませんでした。\nしばらく時間をおいてからお試し下さい。";
// The Google Play page prefix. The promotion button appends the promoted app's id to it and the
// popup appends its urlSchemes value, so both of those must be package names.
constexpr const char* kStoreLink = "market://details?id=";
constexpr const char* kPopupFont = "fonts/logotypejp_mp_b_1.ttf";

// Help pages shown once.
constexpr int kHelpIdleCoin = 1;
constexpr int kHelpGoddess = 9;

// Notice ids.
constexpr int kGoddessCoinNotice = 100;
constexpr int kGoddessDiamondNotice = 101;
constexpr int kIdleCoinNotice = 102;
// The notice id of a skill is this base plus the skill number, so skills 1 to 5 use ids 11 to 15
// and stay clear of the ids from 100 up. A wider skill range must keep that gap.
constexpr int kPresentSkillNoticeBase = 10;

// Active skills the goddess can give as a free run, and the hero level they need.
constexpr int kFirstPresentSkill = 1;
// Both ends are included: the two loops over present skills run from 1 to 5 with <=.
constexpr int kLastPresentSkill = 5;
constexpr int kPresentSkillMinLv = 3;
// Video offers start above this area index.
constexpr int kVideoOfferMinArea = 20;
// The review button is offered above this area index.
constexpr int kReviewMinArea = 15;

// Serves as the divisor of the total and as the number of coins dropped, so changing it alters how
// many coins fly but not, beyond rounding, what they add up to.
constexpr int kGoddessCoins = 5;
constexpr int kIdleCoins = 10;
// The goddess's video prize: five diamonds, or (six times in ten) four areas' worth of coins.
constexpr int kVideoDiamonds = 5;
constexpr int kVideoCoinAreas = 4;
// A marker, not an amount. goddessVideoFinished compares the prize with it to choose diamonds, and
// pays any other value as coins, so a coin prize must never equal it.
const cpp_int kVideoDiamondPrize = -1;

const eng::Color3B kDarkText(51, 51, 51);
const eng::Color3B kGreyText(93, 93, 93);

eng::EventDispatcher* dispatcher() {
    return eng::Director::getInstance()->getEventDispatcher();
}

// A game-font label placed on `parent`; `centred` centres its lines.
eng::Label* addLabel(eng::Node* parent, const std::string& text, int size, const eng::Color3B& colour,
                     const eng::Vec2& at, bool centred = false) {
    eng::RefPtr<eng::Label> label = TranslateManager::getInstance()->getLabel(text, size, colour);
    if (!label) return nullptr;
    if (centred) label->setAlignment(eng::TextHAlign::Center);
    label->setPosition(at);
    parent->addChild(label);
    // The raw pointer stays usable because the parent now holds the label; the local reference
    // ends here.
    return label.get();
}

void addSprite(eng::Node* parent, const std::string& frame, const eng::Vec2& at) {
    // A missing frame is skipped without a word, so a window still opens with the rest of its
    // pictures and texts.
    if (eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrameName(frame)) {
        sprite->setPosition(at);
        parent->addChild(sprite);
    }
}

// Fades `node` in and out, 0.5 s each, for ever.
void blinkForever(eng::Node* node) {
    node->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeIn::create(0.5f), eng::FadeOut::create(0.5f))));
}

// A window button face: the frame with a centred label; the GET face has the label lower and
// the video mark above it.
eng::RefPtr<eng::Sprite> buttonFace(const std::string& frame, const std::string& text, bool videoMark) {
    eng::RefPtr<eng::Sprite> face = eng::Sprite::createWithSpriteFrameName(frame);
    if (!face) return nullptr;
    const eng::Size size = face->getContentSize();
    addLabel(face, text, 36, eng::Color3B::white(),
             eng::Vec2(size.width / 2, size.height / 2 - (videoMark ? 20.0f : 0.0f)));
    if (videoMark) addSprite(face, "item_window_ad.png", eng::Vec2(size.width / 2, size.height / 2 + 20));
    return face;
}

// A one-item menu at the origin holding a window button (pressed: the same face at 1.05).
eng::Menu* addWindowButton(eng::Node* parent, const std::string& frame, const std::string& text,
                           bool videoMark, const eng::Vec2& at, std::function<void()> onTap) {
    // Two separate faces are built because the pressed one is scaled on its own; a single shared
    // node would enlarge the normal face as well.
    eng::RefPtr<eng::Sprite> normal = buttonFace(frame, text, videoMark);
    eng::RefPtr<eng::Sprite> pressed = buttonFace(frame, text, videoMark);
    if (!normal || !pressed) return nullptr;
    pressed->setScale(1.05f);
    eng::RefPtr<eng::MenuItemSprite> item =
        eng::MenuItemSprite::create(normal, pressed, [onTap = std::move(onTap)](eng::Ref*) { onTap(); });
    if (!item) return nullptr;
    // The menu sits at the origin, so the item's position is in the parent's coordinates and
    // callers can pass plain screen points.
    item->setPosition(at);
    eng::RefPtr<eng::Menu> menu = eng::Menu::create(item);
    menu->setPosition(0, 0);
    parent->addChild(menu);
    return menu.get();
}

// A button on the battle layer's side: a one-item menu at the origin, tagged, holding `image`.
eng::MenuItemSprite* addTaggedButton(eng::Node* parent, eng::Node* image, int tag,
                                     std::function<void()> onTap) {
    // One node serves as the normal and the pressed image, so these buttons show no pressed look.
    eng::RefPtr<eng::MenuItemSprite> item =
        eng::MenuItemSprite::create(image, image, [onTap = std::move(onTap)](eng::Ref*) { onTap(); });
    if (!item) return nullptr;
    eng::RefPtr<eng::Menu> menu = eng::Menu::create(item);
    menu->setPosition(0, 0);
    // The tag goes on the menu and not on the item, and doubles as its z-order. Removing the child
    // with this tag therefore takes the whole button away, while the returned item is what callers
    // place, scale and animate.
    parent->addChild(menu, tag, tag);
    return item.get();
}

// A dialog in the battle layer's dialog slot, built and added.
Modal* openDialog(eng::Node* parent, const eng::Size& size) {
    eng::RefPtr<Modal> dialog = Modal::create();
    if (!dialog) return nullptr;
    dialog->createWindow(size, true);
    // This tag is how the rest of the scene knows that a dialog is open: showReview and
    // showVaruPopupWindow look for it first and give up when it is taken. The lookup is theirs;
    // nothing is checked here.
    parent->addChild(dialog, tag::DialogSlot, tag::DialogSlot);
    return dialog.get();
}

// Plays the video; without one ready, the alert and nothing else.
void playVideo(const char* view, std::function<void()> onFinished) {
    // Asked again at the moment of the tap, because a video that was ready when the offer appeared
    // may no longer be. Then onFinished is dropped, no view is reported and nothing is paid.
    if (!NativeCodeLauncher::isPreparedMovie()) {
        NativeCodeLauncher::showAlertView(kVideoNotReady);
        return;
    }
    NativeCodeLauncher::sendView(view);
    NativeCodeLauncher::playMovie(std::move(onFinished));
}

}  // namespace

// ---- goddess ------------------------------------------------------------------------------------

void Game::spawnGoddess() {
    // The tag allows one goddess at a time; a call while she is on the scene changes nothing.
    if (getChildByTag(tag::Goddess)) return;
    eng::RefPtr<Goddess> goddess = Goddess::create();
    if (!goddess) return;
    goddess->setPosition(screen.W + screen.ox, screen.H + screen.oy - 200);
    addChild(goddess, tag::Goddess, tag::Goddess);
    goddess->move();
    if (eng::RefPtr<eng::ParticleSystem> trail =
            eng::ParticleSystem::create("plist/goddess_particle_texture.plist")) {
        // The trail is her child, so this position is relative to her and the trail follows her as
        // she moves. The z-order of −1 puts it below her other children.
        trail->setPosition(60, 40);
        trail->setScale(0.8f);
        trail->setAutoRemoveOnFinish(true);
        goddess->addChild(trail, -1);
    }
}

// Picks one outcome per tap, in this order: the first-time help with coins, the video window, then
// a random prize. The prize methods look her up by tag for the starting point, so she must still
// be a child of this scene when this runs.
void Game::tapGoddess() {
    dispatcher()->dispatchCustomEvent(event::ReloadAchievement);
    AudioManager::getInstance()->playSE(kPresentSound);
    if (model->isShowHelp(kHelpGoddess)) {
        // The first goddess ever explains herself and always gives coins.
        playHelp(kHelpGoddess, "story/_help_09.plist", nullptr);
        goddessCoin();
        return;
    }
    // The lowest bit decides the video offer, one tap in two at best. The prize below uses a
    // second draw, so the outcome of this test does not skew it.
    const uint32_t r = ModelRandom::next();
    // The window opens only if no present skill and no auto-tap time is running, the draw is even,
    // the area index is 21 or more and a video is ready. If one of these fails, the tap falls
    // through to a direct prize.
    if (!isAnyPresentSkillRunning() && model->getAutoTapTime() <= 0 && (r & 1) == 0 &&
        model->getArea() > kVideoOfferMinArea && NativeCodeLauncher::isPreparedMovie()) {
        showGoddessWindow();
        return;
    }
    // Of the ten values, 0 gives a diamond, 7 to 9 give coins and 1 to 6 give a skill. That makes
    // 10, 30 and 60 percent, though presentSkill turns to coins when it has no skill to give.
    const uint32_t q = ModelRandom::next() % 10;
    if (q == 0)
        goddessDiamond();
    else if (q >= 7)
        goddessCoin();
    else
        presentSkill();
}

// ---- goddess prizes -----------------------------------------------------------------------------

bool Game::isAnyPresentSkillRunning() {
    for (int k = kFirstPresentSkill; k <= kLastPresentSkill; ++k)
        if (isSkillRunning(k)) return true;
    return false;
}

// Finds where a goddess prize starts and which node receives it. A null result means that no prize
// can be shown and callers must stop; `from` is written on success only.
eng::Node* Game::prizeLayer(eng::Vec2& from) {
    eng::Node* goddess = getChildByTag(tag::Goddess);
    eng::Node* battle = getBattleLayer();
    if (!goddess || !battle) {
        // One missing node is named: the goddess if she is gone, even when the layer is missing
        // too, otherwise the battle layer.
        eng::log("Game: a goddess prize without %s", goddess ? "a battle layer" : "the goddess");
        return nullptr;
    }
    // Her position on this scene is used unconverted inside the battle layer, so the prize starts
    // at her place as long as the two share an origin.
    from = goddess->getPosition();
    return battle;
}

void Game::goddessCoin() {
    eng::Vec2 from;
    eng::Node* battle = prizeLayer(from);
    if (!battle) return;
    // Whole-number division: a total of 103 gives five coins of 20. The notice below multiplies
    // back and shows 100, the sum the coins really carry, and not 103.
    const cpp_int per = model->getTotalEnemyCoin() / kGoddessCoins;
    addGiftCoins(battle, per, kGoddessCoins, from);
    showNotice(kGoddessCoinNotice, Utils::formatNumberK(per * kGoddessCoins));
}

void Game::goddessDiamond() {
    eng::Vec2 from;
    eng::Node* battle = prizeLayer(from);
    if (!battle) return;
    eng::RefPtr<Diamond> diamond = Diamond::create(1);
    if (!diamond) return;
    diamond->setPosition(from);
    // The diamond joins the layer before remove() is called on it. This method does not touch the
    // diamond count in the model itself.
    battle->addChild(diamond, tag::Drop, tag::Drop);
    diamond->remove();
    showNotice(kGoddessDiamondNotice, "1");
}

// Starts one random skill that is not running already. With skills 2 and 4 running the choice is
// among 1, 3 and 5. A hero below level 3, or all five skills running, gets the coin gift instead,
// so the tap still ends in a prize.
void Game::presentSkill() {
    std::vector<int> candidates;
    for (int k = kFirstPresentSkill; k <= kLastPresentSkill; ++k)
        if (!isSkillRunning(k)) candidates.push_back(k);
    if (model->getPlayerLv() < kPresentSkillMinLv || candidates.empty()) {
        goddessCoin();
        return;
    }
    // Shuffling and taking the first gives every candidate the same chance. The list cannot be
    // empty here, since that case returned above, so front() is valid.
    std::mt19937 twister(ModelRandom::device());
    std::shuffle(candidates.begin(), candidates.end(), twister);
    const int k = candidates.front();
    eng::log("present skill %d", k);
    model->usePresentSkill(k);
    showNotice(kPresentSkillNoticeBase + k, "");
}

// Drops `count` coins of `per` each at one point. The caller does the division and shows the
// notice; a coin that cannot be created ends the loop, and the ones already dropped stay.
void Game::addGiftCoins(eng::Node* battle, const cpp_int& per, int count, const eng::Vec2& from) {
    for (int i = 0; i < count; ++i) {
        eng::RefPtr<Coin> coin = Coin::create(per);
        if (!coin) return;
        coin->setPosition(from);
        // Coins and diamonds share this tag, so it marks a drop but cannot tell one drop from
        // another. The coin is added to the layer before its move starts.
        battle->addChild(coin, tag::Drop, tag::Drop);
        coin->giftMove();
    }
}

// ---- goddess window and video -------------------------------------------------------------------

void Game::showGoddessWindow() {
    NativeCodeLauncher::sendView("GoddessWindow");
    Modal* dialog = openDialog(this, eng::Size(550, 600));
    if (!dialog) return;
    dialog->setTapClose(false);

    // The prize is decided now; closing the window without watching changes nothing.
    videoReward = kVideoDiamondPrize;
    // Text and icon start out as the diamond prize and are replaced together with videoReward when
    // coins are drawn. The three must change together or the window would promise something other
    // than what is paid.
    std::string prizeText = std::to_string(kVideoDiamonds);
    std::string prizeIcon = "main_diamond.png";
    // The values 0 to 5 of ten choose coins. With a total enemy coin of 250 the prize becomes
    // 1000, fixed at the current area's worth even if the area changes before the video ends.
    if (ModelRandom::next() % 10 <= 5) {
        videoReward = model->getTotalEnemyCoin() * kVideoCoinAreas;
        prizeText = Utils::formatNumberK(videoReward);
        prizeIcon = "main_coin.png";
    }

    eng::Node* content = dialog->getChildLayer();
    addSprite(content, "ad_window_balloon.png", eng::Vec2(screen.cx - 100, screen.cy + 115));
    addSprite(content, "ad_window_goddess.png", eng::Vec2(screen.cx + 150, screen.cy + 120));
    if (eng::RefPtr<eng::Scale9Sprite> plate =
            eng::Scale9Sprite::createWithSpriteFrameName("heroes_bg_0.png", eng::Rect(30, 30, 30, 30))) {
        plate->setContentSize(eng::Size(400, 60));
        plate->setPosition(screen.cx, screen.cy - 110);
        content->addChild(plate);
    }
    addSprite(content, prizeIcon, eng::Vec2(screen.cx - 140, screen.cy - 110));
    addLabel(content, prizeText, 26, eng::Color3B::white(), eng::Vec2(screen.cx, screen.cy - 110));
    addLabel(content, "動画を最後まで見て\nプレゼントを受け取ろう!", 30, kDarkText,
             eng::Vec2(screen.cx, screen.cy - 30), true);
    addLabel(content, "女神の加護", 36, eng::Color3B::white(), eng::Vec2(screen.cx, screen.cy + 250));
    addLabel(content, "迷える勇者よ…\n女神の加護を\n受け取るがよい…\n           なんてね★", 26,
             eng::Color3B::white(), eng::Vec2(screen.cx - 110, screen.cy + 110));

    // A local copy, because using the member inside the closures would capture this battle layer,
    // which may be gone when the video ends. It also shields the prize from a later write to
    // videoReward.
    const cpp_int prize = videoReward;
    addWindowButton(content, "window_button_00.png", "GETする", true, eng::Vec2(screen.cx, screen.cy - 250),
                    [dialog, prize] {
                        // A second tap while the window is closing finds it no longer open and
                        // does nothing, so one window cannot start two videos. The window is
                        // closed before the video check, so the not-ready alert also ends this
                        // offer.
                        if (!dialog->isOpen()) return;
                        dialog->close(true);
                        playVideo("GoddessMovie", [prize] { goddessVideoFinished(prize); });
                    });
}

// Called from a closure that holds no battle layer, so it may use only its argument and singletons
// until runningGame() has found a scene. The order is pay, save, then show.
void Game::goddessVideoFinished(const cpp_int& prize) {
    DataManager* data = DataManager::getInstance();
    std::string message;
    // Equality with the marker means diamonds; any other number is an amount of coins. After coins
    // the level-up buttons are reloaded as well, which the diamond branch does not do.
    if (prize == kVideoDiamondPrize) {
        data->setDiamond(data->getDiamond() + kVideoDiamonds);
        message = "無料ダイヤを5つ\n受け取りました。";
    } else {
        message = "コイン" + Utils::formatNumberK(prize) + "を\n受け取りました。";
        data->addCoin(prize);
        data->reloadLvUpBtn();
    }
    // Saved before the scene is looked up, because the return just below would otherwise leave a
    // paid prize unsaved when no battle scene is running.
    data->save();
    Game* game = runningGame();
    if (!game) return;
    // The call is scheduled on the very node it captures, and the message is captured by value
    // because this function returns before the 0.1 s are over.
    game->scheduleOnce([game, message](float) { game->showGoddessPresent(message); }, 0.1f,
                       "gamefinishedPlaying");
}

// Looks only at the direct children of the running scene and returns the first battle layer, or
// null when there is no scene or another screen is on it. A battle layer nested deeper would not
// be found.
Game* Game::runningGame() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (const eng::RefPtr<eng::Node>& child : scene->getChildren())
        if (auto* game = dynamic_cast<Game*>(child.get())) return game;
    return nullptr;
}

void Game::showGoddessPresent(const std::string& message) {
    // Runs for both kinds of prize and before the window is built, so it happens even if the
    // window cannot be opened.
    animationDiamond();
    eng::Node* scene = getScene();
    if (!scene) return;
    // On the scene rather than in this layer's dialog slot: the back key does not close it.
    Modal* dialog = openDialog(scene, eng::Size(550, 300));
    if (!dialog) return;
    addLabel(dialog->getChildLayer(), "プレゼントGET!!", 36, eng::Color3B::white(),
             eng::Vec2(screen.cx, screen.cy + 100));
    addLabel(dialog->getChildLayer(), message, 26, kDarkText, eng::Vec2(screen.cx, screen.cy), true);
}

// ---- idle coins ---------------------------------------------------------------------------------

void Game::showSleepCoin() {
    // Tested before the help, so repeated calls while the pig is waiting neither add a second pig
    // nor play the help page.
    if (getChildByTag(tag::IdleCoinPig)) return;
    if (model->isShowHelp(kHelpIdleCoin)) playHelp(kHelpIdleCoin, "story/_help_01.plist", nullptr);
    eng::RefPtr<eng::Sprite> pig = eng::Sprite::createWithSpriteFrameName("main_pig_0.png");
    if (!pig) return;
    if (eng::RefPtr<eng::Sprite> glow = eng::Sprite::createWithSpriteFrameName("main_pig_1.png")) {
        // The glow is a child of the pig, so its centre is given in the pig's own coordinates and
        // it moves along when the button is placed.
        glow->setPosition(pig->getContentSize().width / 2, pig->getContentSize().height / 2);
        pig->addChild(glow);
        blinkForever(glow);
    }
    eng::MenuItemSprite* item = addTaggedButton(this, pig, tag::IdleCoinPig, [this] { tapPig(); });
    if (item) item->setPosition(screen.ox + 130, screen.H + 2 * screen.oy - 100 + screen.u);
}

void Game::tapPig() {
    cpp_int coins = model->getSleepCoin();
    // The boost is judged when the pig is tapped and not while the coins were building up, so idle
    // coins from before the boost are doubled too. With 57 coins this makes 114: ten coins of 11,
    // a notice of 110 and 4 lost.
    if (model->isCoin2xTime()) coins *= 2;
    // This return and the one for a missing layer come before anything is cleared, so the pig and
    // the stored coins stay for another tap.
    if (coins <= 0) return;
    eng::Node* battle = getBattleLayer();
    if (!battle) return;
    AudioManager::getInstance()->playSE(kPresentSound);
    // Ten equal coins; what does not divide by ten is lost.
    const cpp_int per = coins / kIdleCoins;
    addGiftCoins(battle, per, kIdleCoins, eng::Vec2(screen.ox + 130, screen.H + 2 * screen.oy - 100));
    // Reset only after the coins are on the layer. Without it the next showSleepCoin and tap would
    // pay the same coins again.
    model->setSleepCoin(0);
    removeChildByTag(tag::IdleCoinPig);
    showNotice(kIdleCoinNotice, Utils::formatNumberK(per * kIdleCoins));
}

// ---- coin boost ---------------------------------------------------------------------------------

void Game::show2xBtn() {
    // No offer before the tutorial has ended or while a boost is already running. This return
    // leaves a cat that is on the scene where it is.
    if (!model->getTutorialEndFlg() || model->isCoin2xTime()) return;
    // Repeated calls keep the cat in step with the video: it goes away when none is ready and
    // comes back on a later call when one is.
    if (!NativeCodeLauncher::isPreparedMovie()) {
        removeChildByTag(tag::CoinBoostCat);
        return;
    }
    if (getChildByTag(tag::CoinBoostCat)) return;
    eng::RefPtr<eng::Sprite> cat = eng::Sprite::createWithSpriteFrameName("main_ad_2x_cat.png");
    if (!cat) return;
    if (eng::RefPtr<eng::Sprite> balloon = eng::Sprite::createWithSpriteFrameName("main_ad_2x_0.png")) {
        balloon->setPosition(50, 135);
        cat->addChild(balloon);
        if (eng::RefPtr<eng::Sprite> glow = eng::Sprite::createWithSpriteFrameName("main_ad_2x_1.png")) {
            glow->setPosition(balloon->getContentSize().width / 2, balloon->getContentSize().height / 2);
            balloon->addChild(glow);
            blinkForever(glow);
        }
    }
    eng::MenuItemSprite* item = addTaggedButton(this, cat, tag::CoinBoostCat, [this] {
        AudioManager::getInstance()->playSE("se/cat.mp3");
        removeChildByTag(tag::CoinBoostCat);
        show2xWindow();
    });
    if (!item) return;
    // With the anchor at the lower right, the cat stays flush with the right screen edge and grows
    // upwards from its feet as the vertical scale runs from 0 to 1 in one second.
    item->setAnchorPoint(eng::Vec2(1, 0));
    item->setPosition(screen.W + screen.ox, screen.cy - 40);
    item->setScale(1, 0);
    item->runAction(eng::ScaleTo::create(1.0f, 1, 1));
}

void Game::show2xWindow() {
    NativeCodeLauncher::sendView("show2xWindow");
    Modal* dialog = openDialog(this, eng::Size(550, 550));
    if (!dialog) return;
    eng::Node* content = dialog->getChildLayer();
    addSprite(content, "ad_window_balloon.png", eng::Vec2(screen.cx - 100, screen.cy + 90));
    addSprite(content, "ad_window_4h2x.png", eng::Vec2(screen.cx + 150, screen.cy + 75));
    addLabel(content, "動画広告を最後まで見ると\n4時間だけ獲得コインが2倍に!!", 30, kDarkText,
             eng::Vec2(screen.cx, screen.cy - 80), true);
    addLabel(content, "ケット・シーからの贈り物", 36, eng::Color3B::white(),
             eng::Vec2(screen.cx, screen.cy + 225));
    addLabel(content, "にゃーん!\n僕からとっておきの\n贈り物なのにゃん!!\n賢くコインGETにゃ!", 26,
             eng::Color3B::white(), eng::Vec2(screen.cx - 110, screen.cy + 85));
    addWindowButton(content, "window_button_00.png", "GETする", true,
                    eng::Vec2(screen.cx + 130, screen.cy - 225), [dialog] {
                        // The same guard as in the goddess's window: once the window is closing,
                        // further taps start no second video. The closure handed to playVideo
                        // captures nothing and reaches the data through its singleton, so this
                        // scene need not outlive the video.
                        if (!dialog->isOpen()) return;
                        dialog->close(true);
                        // The boost is not saved here: the next save keeps it.
                        playVideo("show2xMovie", [] { DataManager::getInstance()->startCoin2xTime(); });
                    });
    // The name goes on the menu that addWindowButton returns, not on the item inside it. A null
    // result, when a frame is missing, skips the naming.
    if (eng::Menu* no =
            addWindowButton(content, "window_button_01.png", "いいえ", false,
                            eng::Vec2(screen.cx - 130, screen.cy - 225), [dialog] { dialog->close(true); }))
        no->setName("nobtn");
}

// ---- review -------------------------------------------------------------------------------------

void Game::showReviewBtn() {
    // All four must allow it: no review flag of 1, area index 16 or more, a network connection and
    // no such button yet. The tag test keeps repeated calls from stacking buttons.
    if (model->getReviewFlg() == 1 || model->getArea() <= kReviewMinArea ||
        !NativeCodeLauncher::isNetworkConnected() || getChildByTag(tag::ReviewButton))
        return;
    eng::RefPtr<eng::Sprite> image = eng::Sprite::createWithSpriteFrameName("main_review.png");
    if (!image) return;
    eng::MenuItemSprite* item = addTaggedButton(this, image, tag::ReviewButton, [this] {
        showReview();
        removeChildByTag(tag::ReviewButton);
    });
    if (!item) return;
    // The anchor at the bottom centre makes the button sway and stretch about its foot instead of
    // its middle.
    item->setAnchorPoint(eng::Vec2(0.5f, 0));
    item->setPosition(screen.ox + 130, screen.cy + 270);
    // Wait 3 s, then three wiggles to 10°, −10° and back, each with a vertical stretch.
    auto turn = [](float degrees) {
        return eng::Spawn::create(
            eng::RotateTo::create(0.3f, degrees),
            eng::Sequence::create(eng::ScaleTo::create(0.15f, 1, 1.2f), eng::ScaleTo::create(0.15f, 1, 1)));
    };
    item->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::DelayTime::create(3.0f),
                              eng::Repeat::create(eng::Sequence::create(turn(10), turn(-10), turn(0)), 3))));
}

void Game::showReview() {
    // Comes before the sound, so a call while another dialog is open is silent and has no effect.
    if (getChildByTag(tag::DialogSlot)) return;
    AudioManager::getInstance()->playSE(kButtonSound);
    eng::RefPtr<Review> review = Review::create();
    if (!review) return;
    review->show();
    // The review window takes the same slot as the dialogs from openDialog, so while it is up the
    // popup stays away.
    addChild(review, tag::DialogSlot, tag::DialogSlot);
}

// ---- cross-promotion ----------------------------------------------------------------------------

void Game::showVaruAdBtn() {
    if (!model->getTutorialEndFlg()) return;
    VaruAdManager* feed = VaruAdManager::getInstance();
    if (!feed->checkVaruAd()) return;
    const VaruAd app = feed->getNotInstallVaruAd();
    // An app without a banner has nothing to show.
    if (app.imagePaths.empty()) {
        eng::log("Game: promoted app %s has no banner", app.appId.c_str());
        return;
    }
    eng::RefPtr<eng::Sprite> banner = eng::Sprite::create(app.imagePaths.front());
    if (!banner) return;
    // The old button is removed only now that the new banner has loaded. An app without a banner
    // or an image that fails to load leaves the earlier button in place.
    removeChildByTag(tag::VaruButton);
    // The tap closure gets its own copy of the id and no pointer to this scene, since the `app`
    // record ends with this call.
    const std::string appId = app.appId;
    eng::MenuItemSprite* item = addTaggedButton(this, banner, tag::VaruButton, [appId] {
        AudioManager::getInstance()->playSE(kButtonSound);
        NativeCodeLauncher::openUrl(kStoreLink + appId);
        NativeCodeLauncher::sendView("mainvaruadclick_" + appId);
    });
    if (!item) return;
    item->setAnchorPoint(eng::Vec2(0, 0.5f));
    item->setPosition(screen.ox + 10, screen.top - 290);
}

void Game::showVaruPopupWindow() {
    // The popup gives way to a dialog that is already open; nothing is queued for later.
    if (getChildByTag(tag::DialogSlot)) return;
    VaruAdManager* feed = VaruAdManager::getInstance();
    if (!feed->checkVaruPopup()) return;
    const VaruPopup popup = feed->getVaruPopup();
    Modal* dialog = openDialog(this, eng::Size(550, 450));
    if (!dialog) return;
    eng::Node* content = dialog->getChildLayer();

    std::string message = popup.message;
    // The text carries line breaks as a backslash followed by the letter n; they become real
    // newlines before the label is made.
    Utils::strReplace(message, "\\n", "\n");
    if (eng::RefPtr<eng::Label> text =
            eng::Label::createWithTTF(message, kPopupFont, 30, eng::Size(400, 0), eng::TextHAlign::Center)) {
        // Anchored at its top edge, so a longer message grows downwards from this height towards
        // the button and does not run up into the title.
        text->setAnchorPoint(eng::Vec2(0.5f, 1));
        text->setColor(kGreyText);
        text->setPosition(screen.cx, screen.cy + 90);
        content->addChild(text);
    }
    if (eng::RefPtr<eng::Label> title =
            eng::Label::createWithTTF("オススメ情報", kPopupFont, 36, eng::Size(), eng::TextHAlign::Center)) {
        title->setPosition(screen.cx, screen.cy + 175);
        content->addChild(title);
    }

    const std::string link = kStoreLink + popup.urlSchemes;
    NativeCodeLauncher::sendView("varupopupshow");
    eng::RefPtr<eng::Sprite> face = eng::Sprite::createWithSpriteFrameName("window_button_00.png");
    // Without the button frame the window stays open with its texts but has no details button. The
    // view was reported already, as the popup itself is showing.
    if (!face) return;
    if (eng::RefPtr<eng::Label> label = eng::Label::createWithTTF("詳細", kPopupFont, 30)) {
        label->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
        face->addChild(label);
    }
    eng::RefPtr<eng::MenuItemSprite> item =
        eng::MenuItemSprite::create(face, face, [dialog, link](eng::Ref*) {
            NativeCodeLauncher::sendView("varupopupclick");
            NativeCodeLauncher::openUrl(link);
            dialog->close(true);
        });
    if (!item) return;
    item->setPosition(screen.cx, screen.cy - 200);
    eng::RefPtr<eng::Menu> menu = eng::Menu::create(item);
    menu->setPosition(0, 0);
    content->addChild(menu);
}
