// The guided tutorial of a new game: the state table the frame loop steps through once a frame,
// with its stories, its pointing hints (tag::Hint, one at a time) and the buttons it unlocks one
// by one until the full screen stands.
//
// A state with an action advances first and then acts, so each action runs once. The states
// without one wait for an outside event: a story's end, opening the hero panel (7) or the party
// panel (19), a tap (13, in Game::tap), the first hero level-up (9, the hero panel) and the first
// companion hire or level-up (21, the party panel). Taps in the states that wait for a panel are
// ignored in Game::tap; the tabs keep their own gates.
//
// Sections: state table | stories | hints | the end.
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "engine/action/Actions.h"
#include "engine/sprite/Sprite.h"
#include "model/DataManager.h"
#include "screens/battle/Game.h"
#include "screens/battle/UI.h"
#include "screens/common/ScreenTags.h"
#include "screens/panels/MercenaryUpgrade.h"
#include "screens/panels/PlayerUpgrade.h"

namespace {

constexpr const char* kTapHintImage = "op/tutorial_img_00.png";    // hint A: the tapping hand
constexpr const char* kArrowHintImage = "op/tutorial_img_01.png";  // hint B: the blinking arrow

// The first tap hint waits until the hero has walked in.
constexpr float kFirstTapHintDelay = 3.0f;
// Coins the player must hold before the tutorial goes on, and the gift of the fourth story.
constexpr int kCoinsForFirstStory = 5;
constexpr int kCoinsForPartyStory = 7;
constexpr int kPartyStoryGift = 50;

// Rotate to 10 degrees over 0.2 s, then to -10 over 0.2 s, for ever.
eng::RefPtr<eng::RepeatForever> rocking() {
    return eng::RepeatForever::create(
        eng::Sequence::create(eng::RotateTo::create(0.2f, 10), eng::RotateTo::create(0.2f, -10)));
}

std::string tutorialStory(int n) {
    char path[40];
    snprintf(path, sizeof path, "story/_tutorial_%02d.plist", n);
    return path;
}

}  // namespace

// ---- state table --------------------------------------------------------------------------------

void Game::tutorial() {
    const ScreenFrame& s = screen;
    const auto advance = [this] { model->incTutorialState(); };
    switch (model->getTutorialState()) {
        case 0:
            advance();
            playTutorialStory(0, advance);
            break;
        case 2:
            advance();
            initCharactor();
            addTapHint(kFirstTapHintDelay);
            break;
        case 3:
            if (model->getCoin() < kCoinsForFirstStory) break;
            advance();
            removeChildByTag(tag::Hint);
            break;
        case 4:
            advance();
            playTutorialStory(1, advance);
            break;
        case 6:
            advance();
            addArrowHint(eng::Vec2(s.cx - 211, s.oy + 250));  // over the hero tab
            if (hud) hud->showPlayerUpgradeBtn(true);
            break;
        case 8:
            advance();
            addArrowHint(eng::Vec2(s.cx + 194, s.cy + 50));  // over the hero's level-up button
            break;
        case 10:
            advance();
            removeChildByTag(tag::Hint);
            playTutorialStory(2, advance);
            break;
        case 12:
            // The hero panel has no close control yet and its tab is locked again: close it here.
            advance();
            addTapHint(0);
            if (hud) hud->showPlayerUpgradeBtn(false);
            togglePlayerUpgrade();
            break;
        case 14:
            advance();
            removeChildByTag(tag::Hint);
            break;
        case 15:
            if (model->getCoin() >= kCoinsForPartyStory) advance();
            break;
        case 16:
            advance();
            playTutorialStory(3, [this] {
                model->addCoin(kPartyStoryGift);
                model->incTutorialState();
            });
            break;
        case 18:
            advance();
            addArrowHint(eng::Vec2(s.cx - 70, s.oy + 250));  // over the party tab
            if (hud) hud->showMercenaryUpgradeBtn(true);
            break;
        case 20:
            advance();
            addArrowHint(eng::Vec2(s.cx + 194, s.cy + 50));  // over the first companion's hire button
            break;
        case 22:
            advance();
            removeChildByTag(tag::Hint);
            playTutorialStory(4, advance);
            break;
        case 24:
            advance();
            finishTutorial();
            break;
        default:
            break;  // waiting for an outside event
    }
}

// ---- stories ------------------------------------------------------------------------------------

void Game::playTutorialStory(int n, std::function<void()> then) {
    const std::string path = tutorialStory(n);
    model->setShowStoryFile(path);
    playStory(path, std::move(then));
}

// ---- hints --------------------------------------------------------------------------------------

// Hint A: the hand over the monster, transparent until it fades in after `delay`, then rocking.
void Game::addTapHint(float delay) {
    removeChildByTag(tag::Hint);
    eng::RefPtr<eng::Sprite> hint = eng::Sprite::create(kTapHintImage);
    if (!hint) return;
    hint->setAnchorPoint(eng::Vec2(1, 0));
    hint->setPosition(screen.cx + 127, screen.cy - 22);
    hint->setOpacity(0);
    eng::Sprite* shown = hint.get();
    eng::RefPtr<eng::CallFunc> appear = eng::CallFunc::create([shown] {
        shown->runAction(eng::FadeIn::create(0.1f));
        shown->runAction(rocking());
    });
    hint->runAction(eng::Sequence::create(eng::DelayTime::create(delay), appear));
    addChild(hint, tag::Hint, tag::Hint);
}

// Hint B: the arrow over a button, blinking until the next state removes it.
void Game::addArrowHint(const eng::Vec2& at) {
    removeChildByTag(tag::Hint);
    eng::RefPtr<eng::Sprite> hint = eng::Sprite::create(kArrowHintImage);
    if (!hint) return;
    hint->setPosition(at);
    hint->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeIn::create(0.5f), eng::FadeOut::create(0.5f))));
    addChild(hint, tag::Hint, tag::Hint);
}

// ---- the end ------------------------------------------------------------------------------------

// Everything the full screen has that the tutorial held back, in one frame. The cross-promotion
// button waits for the next battle scene.
void Game::finishTutorial() {
    if (auto* hero = dynamic_cast<PlayerUpgrade*>(getChildByTag(tag::PlayerUpgrade))) {
        hero->showHeaderBtn();
        hero->showCloseBtn();
    }
    if (auto* party = dynamic_cast<MercenaryUpgrade*>(getChildByTag(tag::MercenaryUpgrade))) {
        party->showHeaderBtn();
        party->showCloseBtn();
    }
    addSettingButton();
    showAchievementBtn();
    if (hud) {
        hud->showRelicBtn(true);
        hud->showShopBtn(true);
    }
}
