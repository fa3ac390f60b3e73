// The shop on the battle scene, tapped through its real buttons with the model clock fixed and a
// scripted host: every item at the diamond edge, the two video offers with their countdowns
// across a restart of the scene, videos that are not ready or never finish, prizes saved at once,
// and a review image of the shop.
#include <functional>
#include <string>
#include <vector>

#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"
#include "host/HostMethods.h"
#include "host/ScriptedHost.h"
#include "model/Utils.h"
#include "screens/battle/Game.h"
#include "screens/common/CButton.h"
#include "screens/common/Modal.h"
#include "screens/panels/MercenaryUpgrade.h"
#include "screens/panels/PlayerUpgrade.h"
#include "screens/panels/Relic.h"
#include "screens/panels/Shop.h"
#include "tests/screens/panels/PanelTestSupport.h"

namespace hm = hostmethod;

namespace {

const eng::Color3B kCanBuy(234, 92, 169);
const eng::Color3B kCannotBuy(139, 178, 177);
constexpr int kWaitSeconds = 60;

std::string labelText(eng::Node* node) {
    auto* label = dynamic_cast<eng::Label*>(node);
    return label ? label->getString() : "<none>";
}

// The two videos of the shop, told apart where their names, texts and prizes differ.
struct Video {
    const char* what;
    int menuTag;
    const char* labelName;
    const char* text;
};
const Video kDiamondVideo{"diamond video", tag::ShopDiamondMovieMenu, Shop::kMovieLabel, "動画でダイヤ!"};
const Video kCoinVideo{"coin video", tag::ShopCoinMovieMenu, Shop::kCoinMovieLabel, "動画でコイン!"};

}  // namespace

class ShopTest : public PanelTest {
protected:
    ShopTest() {
        host.answer(hm::isPreparedMovie, true);
        endTutorial();
        model->setArea(3);
    }

    // The battle scene with its shop shown.
    void openPanel() {
        start();
        shop = dynamic_cast<Shop*>(at(tag::Shop));
        ASSERT_NE(shop, nullptr);
        shop->setVisible(true);
        app.frames(1);
    }

    // A restart: the scene leaves, the model is dropped and read back from the save, and the
    // battle scene is built again.
    void restart() {
        leaveScene();
        DataManager::destroyInstance();
        model = DataManager::getInstance();
        openPanel();
    }

    // Taps a video button and, when its offer opens, "GETする".
    void watch(const Video& video) {
        eng::Node* menu = shop->getChildByTag(video.menuTag);
        ASSERT_NE(menu, nullptr);
        tapNode(menu->getChildren().front().get());
        app.advance(0.5);
        ASSERT_NE(dialog(), nullptr) << "the offer opens";
        tapNode(dialog()->getChildLayer()->findDescendantByName(Shop::kOfferGet));
        app.advance(0.5);
    }
    // The host reports the video finished; the prize timer runs.
    void finish() {
        host.videoFinished();
        app.frames(1);
        app.advance(0.2);
    }
    std::string buttonText(const Video& video) const {
        return labelText(shop->findDescendantByName(video.labelName));
    }

    ScriptedHost host;
    Shop* shop = nullptr;
};

// Each item one diamond short does nothing; with exactly its price it works and leaves 0.
TEST_F(ShopTest, PurchasesAtTheDiamondEdge) {
    openPanel();
    const cpp_int area = model->getTotalEnemyCoin();
    struct Case {
        int item;
        std::function<void()> arrange;
        std::function<void()> expectApplied;
        std::function<void()> expectUntouched;
    };
    model->setCrystalSeed(7);
    const int crystalsGiven =
        7 + model->getPrestigeLevelBonus() + model->getPrestigeAreaBonus(model->getArea());
    const std::vector<Case> cases = {
        {0, [] {}, [&] { EXPECT_EQ(model->getCoin(), area * 4); }, [&] { EXPECT_EQ(model->getCoin(), 0); }},
        {1, [&] { model->setSkillHealTime(2); },
         [&] {
             EXPECT_EQ(model->getCoin(), area * 2);
             EXPECT_EQ(model->getSkillHealTime(2), 0) << "every skill ready";
         },
         [&] {
             EXPECT_EQ(model->getCoin(), 0);
             EXPECT_GT(model->getSkillHealTime(2), 0);
         }},
        {2, [&] { model->setAutoTapTime(0); },
         [&] {
             // 120 s, of which the frame after the tap has run.
             EXPECT_NEAR(model->getAutoTapTime(), 120.0f, 0.1f);
             EXPECT_NE(game->getChildByTag(tag::notice(20)), nullptr) << "the auto-tap notice";
         },
         [&] { EXPECT_FLOAT_EQ(model->getAutoTapTime(), 0.0f); }},
        {3, [] {},
         [&] {
             EXPECT_EQ(model->getCrystal(), crystalsGiven);
             EXPECT_EQ(model->getCrystalSeed(), 7) << "the seeds stay";
             EXPECT_EQ(model->getArea(), 3) << "the run goes on";
             auto* relic = dynamic_cast<Relic*>(game->getChildByTag(tag::Relic));
             EXPECT_EQ(labelText(relic->getChildByTag(tag::RelicCrystalCount)),
                       std::to_string(crystalsGiven));
         },
         [&] { EXPECT_EQ(model->getCrystal(), 0); }},
    };
    for (const Case& c : cases) {
        const int price = Shop::getShopItem(c.item).price;
        for (bool enough : {false, true}) {
            SCOPED_TRACE(std::to_string(c.item) + (enough ? " exact" : " one short"));
            model->subCoin(model->getCoin());
            model->setCrystal(0);
            c.arrange();
            model->setDiamond(enough ? price : price - 1);
            shop->showDiamondNum();  // as the battle scene does when diamonds change
            app.frames(1);
            CButton* button = shop->getBuyBtn(c.item);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->getColor(), enough ? kCanBuy : kCannotBuy);
            EXPECT_FLOAT_EQ(button->getZoomScale(), enough ? 0.05f : 0.0f);
            // The last row lies below the view's height on this screen: the player scrolls to it.
            if (c.item == 3) {
                shop->getScrollView()->jumpToBottom();
            } else {
                shop->getScrollView()->jumpToTop();
            }
            sounds.take();
            tapNode(button);
            const std::vector<std::string> played = sounds.take();
            if (enough) {
                ASSERT_FALSE(played.empty());
                EXPECT_EQ(played.front(), "se/btn.mp3");
            } else {
                EXPECT_TRUE(played.empty()) << "a refused purchase is silent";
            }
            EXPECT_EQ(model->getDiamond(), enough ? 0 : price - 1);
            if (enough) {
                EXPECT_EQ(labelText(shop->getChildByTag(tag::ShopDiamondCount)), "0");
                c.expectApplied();
            } else {
                c.expectUntouched();
            }
        }
    }
}

// The refresh gift needs a cooling skill and the auto-tap item no auto-tap running, whatever the diamonds.
TEST_F(ShopTest, ConditionalItemsStayUnusableWhileTheirConditionFails) {
    model->setDiamond(1000);
    openPanel();
    EXPECT_EQ(shop->getBuyBtn(1)->getColor(), kCannotBuy) << "every skill ready";
    model->setAutoTapTime(5);
    app.frames(1);
    EXPECT_EQ(shop->getBuyBtn(2)->getColor(), kCannotBuy) << "auto-tap running";
    tapNode(shop->getBuyBtn(1));
    tapNode(shop->getBuyBtn(2));
    EXPECT_EQ(model->getDiamond(), 1000);
    model->setSkillHealTime(6);
    model->setAutoTapTime(0);
    app.frames(1);
    EXPECT_EQ(shop->getBuyBtn(1)->getColor(), kCanBuy) << "the restructure row cools";
    EXPECT_EQ(shop->getBuyBtn(2)->getColor(), kCanBuy);
}

// Both waits count down on their buttons; after a restart only the diamond wait is left.
TEST_F(ShopTest, VideoCountdownsAcrossARestartOfTheScene) {
    openPanel();
    EXPECT_EQ(buttonText(kDiamondVideo), "動画でダイヤ!");
    EXPECT_EQ(buttonText(kCoinVideo), "動画でコイン!");
    for (const Video& video : {kDiamondVideo, kCoinVideo}) {
        SCOPED_TRACE(video.what);
        watch(video);
        finish();
        ASSERT_NE(dialog(), nullptr) << "the prize window";
        dialog()->close(false);
        app.advance(0.5);
    }
    now += 20;
    app.frames(1);
    EXPECT_EQ(buttonText(kDiamondVideo), Utils::intToMS(kWaitSeconds - 20));
    EXPECT_EQ(buttonText(kCoinVideo), Utils::intToMS(kWaitSeconds - 20));
    // While a wait runs its button opens nothing, silently.
    sounds.take();
    for (int menu : {tag::ShopDiamondMovieMenu, tag::ShopCoinMovieMenu}) {
        tapNode(shop->getChildByTag(menu)->getChildren().front().get());
        app.advance(0.5);
        EXPECT_EQ(dialog(), nullptr) << menu;
    }
    EXPECT_TRUE(sounds.take().empty());

    restart();
    EXPECT_EQ(buttonText(kDiamondVideo), Utils::intToMS(kWaitSeconds - 20)) << "the diamond wait is saved";
    EXPECT_EQ(buttonText(kCoinVideo), "動画でコイン!") << "the coin wait is not";
    now += kWaitSeconds - 20;
    app.frames(1);
    EXPECT_EQ(buttonText(kDiamondVideo), "動画でダイヤ!");
}

// A video that is not ready gives the native alert; one that never finishes grants nothing; in
// both cases no wait starts and the offer opens again.
TEST_F(ShopTest, VideosThatAreNotReadyOrNeverFinishGrantNothing) {
    for (bool ready : {false, true}) {
        for (const Video& video : {kDiamondVideo, kCoinVideo}) {
            SCOPED_TRACE(std::string(video.what) + (ready ? ", never finished" : ", not ready"));
            host.answer(hm::isPreparedMovie, ready);
            host.clearCalls();
            model->setDiamond(10);
            openPanel();
            const cpp_int coins = model->getCoin();
            watch(video);
            EXPECT_EQ(host.callCount(hm::showAlertView), ready ? 0 : 1);
            EXPECT_EQ(host.callCount(hm::playMovie), ready ? 1 : 0);
            if (!ready) {
                EXPECT_EQ(host.calls().back().args, HostArgs{std::string(Shop::kMovieNotReady)});
            }
            app.advance(5);
            EXPECT_EQ(model->getDiamond(), 10);
            EXPECT_EQ(model->getCoin(), coins);
            EXPECT_FALSE(model->isMovieDiamondWaitTime());
            EXPECT_FALSE(model->isMovieCoinWaitTime());
            EXPECT_EQ(buttonText(video), video.text);
            EXPECT_EQ(dialog(), nullptr);
            eng::Node* menu = shop->getChildByTag(video.menuTag);
            tapNode(menu->getChildren().front().get());
            app.advance(0.5);
            EXPECT_NE(dialog(), nullptr) << "offered again";
            NativeCodeLauncher::resetState();
            leaveScene();
        }
    }
}

// Each video's prize is in the save as soon as it is paid: a restart without any other save keeps it.
TEST_F(ShopTest, VideoPrizesAreSavedAtOnce) {
    openPanel();
    const cpp_int coinPrize = model->getTotalEnemyCoin() * 5;
    watch(kDiamondVideo);
    finish();
    EXPECT_EQ(model->getDiamond(), 3);
    EXPECT_EQ(labelText(shop->getChildByTag(tag::ShopDiamondCount)), "3");
    dialog()->close(false);
    app.advance(0.5);
    watch(kCoinVideo);
    finish();
    EXPECT_EQ(model->getCoin(), coinPrize);
    restart();
    EXPECT_EQ(model->getDiamond(), 3);
    EXPECT_EQ(model->getCoin(), coinPrize);
}

// Both buttons of each offer stand inside the window frame, clear of its 12-px border.
TEST_F(ShopTest, OfferButtonsStandInsideTheirFrame) {
    openPanel();
    for (int menuTag : {tag::ShopDiamondMovieMenu, tag::ShopCoinMovieMenu}) {
        tapNode(shop->getChildByTag(menuTag)->getChildren().front().get());
        app.advance(0.5);
        ASSERT_NE(dialog(), nullptr);
        eng::Layer* content = dialog()->getChildLayer();
        const eng::Rect win = content->getChildByName("win")->getBoundingBox();
        for (const char* name : {Shop::kOfferLater, Shop::kOfferGet}) {
            eng::Node* button = content->findDescendantByName(name);
            ASSERT_NE(button, nullptr) << name;
            const eng::Rect box = button->getBoundingBox();
            EXPECT_GE(box.getMinY(), win.getMinY() + 12) << "menu " << menuTag << ", " << name;
            EXPECT_LE(box.getMaxY(), win.getMaxY() - 12) << "menu " << menuTag << ", " << name;
            EXPECT_GE(box.getMinX(), win.getMinX() + 12) << "menu " << menuTag << ", " << name;
            EXPECT_LE(box.getMaxX(), win.getMaxX() - 12) << "menu " << menuTag << ", " << name;
        }
        dialog()->close(false);
        app.advance(0.5);
    }
}

TEST_F(ShopTest, ReviewImagesOfTheShopAndTheOffers) {
    model->setDiamond(250);
    model->setCrystalSeed(12);
    openPanel();
    tapNode(shop->getChildByTag(tag::ShopDiamondMovieMenu)->getChildren().front().get());
    app.advance(0.5);
    shoot("shop_diamond_offer.png");
    dialog()->close(false);
    model->startMovieDiamondWaitTime();
    now += 15;
    app.advance(0.5);
    shoot("shop.png");
    eng::Node* menu = shop->getChildByTag(tag::ShopCoinMovieMenu);
    tapNode(menu->getChildren().front().get());
    app.advance(0.5);
    shoot("shop_coin_offer.png");
}

// The battle scene's refresh calls reach the panels: a seed landing, diamonds arriving, a new area.
TEST_F(ShopTest, TheBattleSceneRefreshesTheCountersAndTheDetails) {
    openPanel();
    auto* relic = dynamic_cast<Relic*>(at(tag::Relic));
    ASSERT_NE(relic, nullptr);
    model->setCrystalSeed(9);
    game->showCrystalSeed();
    EXPECT_EQ(labelText(relic->getChildByTag(tag::RelicSeedCount)), "9");
    model->setDiamond(42);
    game->animationDiamond();
    EXPECT_EQ(labelText(shop->getChildByTag(tag::ShopDiamondCount)), "42");
    model->setArea(50);
    game->refreshShopDetail();
    eng::Node* row = shop->getScrollView()->getChildByTag(tag::shopRowBg(0));
    EXPECT_EQ(labelText(row->getChildByTag(tag::ShopRowDetail)),
              Utils::formatNumberK(model->getTotalEnemyCoin() * 4) + "のコインを獲得");
}

// The coin video pays five areas of the area the player is in when it finishes, not the one it
// was offered in; the gifts and the video send the level-up buttons to repaint with the coins.
TEST_F(ShopTest, CoinPrizesFollowTheAreaAtTheirEndAndRepaintTheLevelButtons) {
    openPanel();
    watch(kCoinVideo);
    model->setArea(40);  // the game goes on while the video plays
    const cpp_int prize = model->getTotalEnemyCoin() * 5;
    model->getReloadMercenaryLvupBtn(0);  // the party row's flag, now down
    finish();
    EXPECT_EQ(model->getCoin(), prize);
    EXPECT_TRUE(model->getReloadMercenaryLvupBtn(0)) << "the video's coins";
    ASSERT_NE(dialog(), nullptr);
    dialog()->close(false);
    app.advance(0.5);

    model->setDiamond(1000);
    model->setSkillHealTime(1);
    app.frames(1);
    for (int item : {0, 1}) {
        SCOPED_TRACE(item);
        model->getReloadMercenaryLvupBtn(0);
        shop->tapBuyBtn(item);
        EXPECT_TRUE(model->getReloadMercenaryLvupBtn(0)) << "the gift's coins";
    }
}

// The details of the two coin gifts follow the area; the pseudo-restructure's shows the crystals
// it would give: the seeds, the level bonus and the area bonus.
TEST_F(ShopTest, TheDetailsShowTheirAmounts) {
    model->setPlayerLv(1500);
    model->setMercenaryLv(0, 2600);
    model->setArea(60);
    model->setCrystalSeed(11);
    openPanel();
    const int levelBonus = model->getPrestigeLevelBonus(), areaBonus = model->getPrestigeAreaBonus(60);
    ASSERT_GT(levelBonus, 0);
    ASSERT_GT(areaBonus, 0);
    ASSERT_NE(levelBonus, areaBonus);
    const cpp_int t = model->getTotalEnemyCoin();
    const std::string expected[] = {
        Utils::formatNumberK(t * 4) + "のコインを獲得",
        "全てのスキルのクールタイムをリセットし、" + Utils::formatNumberK(t * 2) + "のコインを獲得",
        "120秒間、攻撃速度が上がった自動タップを発動する",
        "ゲームの進行状況は維持しつつ、\n" + std::to_string(11 + levelBonus + areaBonus) +
            "のクリスタルと入手可能な仲間の装備品を獲得",
    };
    for (int i = 0; i < 4; ++i) {
        eng::Node* row = shop->getScrollView()->getChildByTag(tag::shopRowBg(i));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(labelText(row->getChildByTag(tag::ShopRowDetail)), expected[i]) << i;
    }
}

// A level bought on the hero or the party panel can add a crystal to the pseudo-restructure:
// its detail is redrawn with the level.
TEST_F(ShopTest, ALevelBoughtOnAPanelRedrawsTheRestructureDetail) {
    model->setPlayerLv(998);
    model->setMercenaryLv(0, 1);
    openPanel();
    const auto crystalsShown = [&] {
        eng::Node* row = shop->getScrollView()->getChildByTag(tag::shopRowBg(3));
        const std::string text = labelText(row->getChildByTag(tag::ShopRowDetail));
        const size_t start = text.find('\n') + 1;
        return text.substr(start, text.find("のクリスタル") - start);
    };
    ASSERT_EQ(crystalsShown(), "0");
    auto* party = dynamic_cast<MercenaryUpgrade*>(at(tag::MercenaryUpgrade));
    ASSERT_NE(party, nullptr);
    model->addCoin(model->getMercenaryLvUpCost(0, 1));
    party->tapLvUpBtn(0);
    EXPECT_EQ(crystalsShown(), "1") << "the party's level 1000 of the total";

    auto* hero = dynamic_cast<PlayerUpgrade*>(at(tag::PlayerUpgrade));
    ASSERT_NE(hero, nullptr);
    game->togglePlayerUpgrade();  // the hero panel's level is bought where it shows
    ASSERT_TRUE(hero->isVisible());
    model->setPlayerLv(1997);
    model->addCoin(model->getPlayerLvUpCost(1, 0));
    hero->tapLvUpBtn();
    app.frames(1);
    EXPECT_EQ(crystalsShown(), "2") << "the hero's level 2000 of the total";
}
