// The party panel's windows on the real battle scene: the status window with its passive-skill
// locks, the help window, the catalogue that pauses the row buttons, the armour card's detail
// panel, equipping (the companion on the field changes at once) and strengthening at its cost
// edge, and a hundred openings of each window that leave no listener behind.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/platform/AudioPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "screens/battle/Mercenary.h"
#include "screens/common/CButton.h"
#include "screens/panels/MercenaryBook.h"
#include "screens/panels/MercenaryDetailWindow.h"
#include "screens/panels/MercenaryHelp.h"
#include "screens/panels/MercenaryUpgrade.h"
#include "tests/screens/battle/GameTestSupport.h"

namespace {

using W = MercenaryEquipWindow;
const eng::Color3B kGreyButton(139, 178, 177);
const eng::Color3B kLocked(51, 51, 51);

std::string textOf(eng::Node* node) {
    auto* label = dynamic_cast<eng::Label*>(node);
    return label ? label->getString() : "<none>";
}

// The texts of the labels directly on `node`, in the order they were added.
std::vector<std::string> texts(eng::Node* node) {
    std::vector<std::string> out;
    for (const auto& child : node->getChildren())
        if (auto* label = dynamic_cast<eng::Label*>(child.get())) out.push_back(label->getString());
    return out;
}

bool contains(const std::vector<std::string>& all, const std::string& text) {
    for (const std::string& t : all)
        if (t == text) return true;
    return false;
}

}  // namespace

class MercenaryWindowsTest : public BattleTest {
protected:
    // The battle scene with the party panel shown and its pop-ins over.
    void openPanel() {
        start();
        panel = dynamic_cast<MercenaryUpgrade*>(at(tag::MercenaryUpgrade));
        ASSERT_NE(panel, nullptr);
        game->toggleMercenaryUpgrade();
        app.advance(0.5);
    }

    eng::Node* slot() const { return at(tag::DialogSlot); }
    // The window in the slot, once its pop-in is over.
    template <class T>
    T* opened() {
        app.advance(0.5);
        return dynamic_cast<T*>(slot());
    }
    void closeSlot() {
        auto* dialog = dynamic_cast<Modal*>(slot());
        ASSERT_NE(dialog, nullptr);
        dialog->close(true);
        app.advance(0.5);
        ASSERT_EQ(slot(), nullptr);
    }

    void tapNode(eng::Node* node) {
        ASSERT_NE(node, nullptr);
        const eng::Size size = node->getContentSize();
        app.tap(node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)));
    }
    void tapMenu(int menuTag) {
        eng::Node* menu = panel->getChildByTag(menuTag);
        ASSERT_NE(menu, nullptr);
        tapNode(menu->getChildren().front().get());
    }

    // Opens companion m's card: in the catalogue, or in m's status window.
    eng::Node* openCard(bool inBook, int m) {
        if (inBook) {
            tapMenu(tag::PartyBookMenu);
            auto* book = opened<MercenaryBook>();
            return book ? book->getBook() : nullptr;
        }
        tapNode(panel->getScrollView()->getChildByTag(tag::partyPortrait(m)));
        auto* window = opened<MercenaryDetailWindow>();
        return window ? window->getChildLayer() : nullptr;
    }
    MercenaryEquipWindow* window() const { return dynamic_cast<MercenaryEquipWindow*>(slot()); }

    static eng::Node* button(eng::Node* cards, int m, int a) {
        return cards->getChildByName(W::buttonName(m, a));
    }
    static eng::Node* detail(eng::Node* cards, int m) { return cards->getChildByName(W::detailName(m)); }
    static eng::Node* onDetail(eng::Node* cards, int m, const char* name) {
        eng::Node* panel = detail(cards, m);
        return panel ? panel->getChildByName(name) : nullptr;
    }
    static eng::Sprite* art(eng::Node* cards, int m, int a) {
        eng::Node* clip = button(cards, m, a)->getChildByName(W::artName(m, a));
        return clip && !clip->getChildren().empty()
                   ? dynamic_cast<eng::Sprite*>(clip->getChildren().front().get())
                   : nullptr;
    }
    std::string plate() const {
        eng::Node* p = window()->getChildLayer()->getChildByTag(tag::DiamondPlate);
        return p && p->getChildrenCount() == 2 ? textOf(p->getChildren().back().get()) : "<none>";
    }
    Mercenary* onField(int m) const {
        for (auto& child : battle()->getChildren())
            if (auto* c = dynamic_cast<Mercenary*>(child.get()); c && c->getIndex() == m) return c;
        return nullptr;
    }
    void setDiamonds(int n) { model->setDiamond(n); }
    // Whether the companion shows one of its two walking frames of armour a.
    static bool walksIn(Mercenary* companion, int a, bool strong) {
        for (int n = 0; n < 2; ++n) {
            char frame[32];
            std::snprintf(frame, sizeof frame, "h_00_%d_r_%d%s.png", a, n, strong ? "_m" : "");
            if (shows(companion, frame)) return true;
        }
        return false;
    }

    // Sounds played since the last call.
    int soundsSinceLastCount() { return sounds.takeCount(); }
    void expectSounds(int n, const std::string& what) { EXPECT_EQ(soundsSinceLastCount(), n) << what; }

    size_t listeners() const { return app.director().getEventDispatcher()->getListenerCount(); }

    MercenaryUpgrade* panel = nullptr;
};

// The status window, opened from the portrait, for a companion not hired yet, one with a skill
// level reached but not bought, and one with every skill: icons darkened while not bought, with
// their unlock level only while it is not reached.
TEST_F(MercenaryWindowsTest, StatusWindowShowsLevelDpsAndPassiveLocks) {
    struct Case {
        int m;
        int level;
        int bought;
        std::vector<bool> dark;
        std::vector<bool> unlockLabel;
    };
    const std::vector<Case> cases = {
        {1, 0, 0, {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}},   // the next to hire
        {0, 30, 1, {0, 1, 1, 1, 1, 1, 1}, {0, 0, 1, 1, 1, 1, 1}},  // level 25 reached, skill 1 not bought
    };
    model->setMercenaryLv(0, 30);
    model->lvUpPassiveSkill(0);
    openPanel();
    const int unlock[] = {10, 25, 50, 100, 200, 500, 800};
    for (const Case& c : cases) {
        SCOPED_TRACE("companion " + std::to_string(c.m));
        openCard(false, c.m);
        auto* window = dynamic_cast<MercenaryDetailWindow*>(slot());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getIndex(), c.m);
        eng::Node* content = window->getChildLayer();
        EXPECT_TRUE(contains(texts(content), "仲間のステータス"));
        EXPECT_EQ(textOf(content->getChildByName(MercenaryDetailWindow::kStatusLine)),
                  "レベル:" + std::to_string(c.level) +
                      "  DPS:" + Utils::formatNumberK(model->getMercenaryDps(c.m, c.level)));
        EXPECT_NE(button(content, c.m, 4), nullptr) << "the armour card";
        EXPECT_EQ(plate(), "0");
        eng::ScrollView* view = window->getSkillView();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(contains(texts(view->getInnerContainer()), MercenaryDetailWindow::kGrowthText));
        for (int k = 0; k < 7; ++k) {
            SCOPED_TRACE(k);
            eng::Node* icon = view->getChildByName(MercenaryDetailWindow::skillIconName(k));
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->getColor(), c.dark[k] ? kLocked : eng::Color3B::white());
            EXPECT_EQ(texts(icon), c.unlockLabel[k]
                                       ? std::vector<std::string>{"Lv\n" + std::to_string(unlock[k])}
                                       : std::vector<std::string>{});
            EXPECT_TRUE(contains(texts(view->getInnerContainer()),
                                 TranslateManager::getInstance()->getPassiveSkillName(c.m, k)));
        }
        EXPECT_TRUE(panel->getRowButton(0)->isUpdateScheduled()) << "the rows keep running";
        closeSlot();
    }

    model->setMercenaryLv(0, 800);
    for (int k = 1; k < 7; ++k) model->lvUpPassiveSkill(0);
    MercenaryDetailWindow::open(game, 0);
    auto* all = opened<MercenaryDetailWindow>();
    ASSERT_NE(all, nullptr);
    for (int k = 0; k < 7; ++k) {
        eng::Node* icon = all->getSkillView()->getChildByName(MercenaryDetailWindow::skillIconName(k));
        EXPECT_EQ(icon->getColor(), eng::Color3B::white()) << k;
        EXPECT_EQ(icon->getChildrenCount(), 0u) << k;
    }
    EXPECT_EQ(MercenaryDetailWindow::open(game, 1), nullptr) << "the slot is taken";
}

TEST_F(MercenaryWindowsTest, HelpWindowFromTheHeaderButton) {
    openPanel();
    tapMenu(tag::PartyHelpMenu);
    auto* help = opened<MercenaryHelp>();
    ASSERT_NE(help, nullptr);
    const std::vector<std::string> shown = texts(help->getChildLayer());
    for (const char* text : {"DPSについて", "DPSとは?", "パーティーとは?", "仲間の装備とは?"})
        EXPECT_TRUE(contains(shown, text)) << text;
    EXPECT_EQ(shown.size(), 7u);
}

// The catalogue from the header: every card, companion 0 on top, the diamond plate; the row
// buttons do no work while it is open and resume when it closes.
TEST_F(MercenaryWindowsTest, CataloguePausesTheRowButtonsUntilItCloses) {
    setDiamonds(1234);
    openPanel();
    eng::Node* cards = openCard(true, 0);
    ASSERT_NE(cards, nullptr);
    for (int m = 0; m < DataManager::kMercenaryCount; ++m)
        for (int a = 0; a < W::kArmors; ++a) ASSERT_NE(button(cards, m, a), nullptr) << m << " " << a;
    EXPECT_GT(button(cards, 0, 0)->getPositionY(), button(cards, 12, 0)->getPositionY());
    EXPECT_FALSE(detail(cards, 0)->isVisible());
    EXPECT_EQ(plate(), Utils::formatNumberK(1234));

    const eng::Color3B before = panel->getRowButton(0)->getColor();
    model->addCoin(50);
    model->reloadMercenaryLvupBtn();
    app.frames(2);
    EXPECT_FALSE(panel->getRowButton(0)->isUpdateScheduled());
    EXPECT_EQ(panel->getRowButton(0)->getColor(), before);
    closeSlot();
    app.frames(1);
    EXPECT_TRUE(panel->getRowButton(0)->isUpdateScheduled());
    EXPECT_EQ(panel->getRowButton(0)->getColor(), eng::Color3B(234, 92, 169)) << "the hire is affordable";
}

// Taps on armour buttons: the first opens the panel with the voice and the armour's name; the
// same armour index again (in any card) toggles it silently; another index opens with the voice.
TEST_F(MercenaryWindowsTest, ArmourTapsOpenAndToggleTheDetailPanelByArmourIndex) {
    openPanel();
    eng::Node* cards = openCard(true, 0);
    ASSERT_NE(cards, nullptr);
    TranslateManager* t = TranslateManager::getInstance();
    auto name = [&](int m) { return textOf(cards->getChildByName(W::nameLabelName(m))); };
    struct Step {
        int m, a;
        int sounds;
        bool open0, open1;
        std::string name0, name1;
    };
    const std::string n0 = t->getMercenaryName(0), n1 = t->getMercenaryName(1);
    const Step steps[] = {
        {0, 2, 1, true, false, n0 + t->getMercenaryArmorName(0, 2), n1},
        {0, 2, 0, false, false, n0, n1},
        {1, 2, 0, false, true, n0, n1 + t->getMercenaryArmorName(1, 2)},  // by index alone
        {1, 0, 1, false, true, n0, n1 + t->getMercenaryArmorName(1, 0)},
    };
    soundsSinceLastCount();
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.m) + "/" + std::to_string(s.a));
        tapNode(button(cards, s.m, s.a));
        expectSounds(s.sounds, "the voice");
        EXPECT_EQ(detail(cards, 0)->isVisible(), s.open0);
        EXPECT_EQ(detail(cards, 1)->isVisible(), s.open1);
        EXPECT_EQ(name(0), s.name0);
        EXPECT_EQ(name(1), s.name1);
        EXPECT_EQ(button(cards, s.m, s.a)->getOpacity(), 0) << "the tapped button's frame hides";
        EXPECT_EQ(panel->getLastArmor(), s.a) << "kept by the panel";
    }
}

// Equipping from either window: the companion on the field walks in the new armour's frames at
// once ("_m" above level 5), the card moves its worn mark and art; armour not owned stays black
// and cannot be worn.
TEST_F(MercenaryWindowsTest, EquippingSwitchesTheCompanionOnTheFieldAtOnce) {
    struct Case {
        bool inBook;
        int level;
        std::string walk, art;
    };
    const Case cases[] = {
        {true, 1, "h_00_1_r_0.png", "heroes_00_1.png"},
        {true, 6, "h_00_1_r_0_m.png", "heroes_00_1_m.png"},
        {false, 5, "h_00_1_r_0.png", "heroes_00_1.png"},
        {false, 6, "h_00_1_r_0_m.png", "heroes_00_1_m.png"},
    };
    model->setMercenaryLv(0, 1);
    openPanel();
    Mercenary* companion = onField(0);
    ASSERT_NE(companion, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE((c.inBook ? "catalogue, level " : "status window, level ") + std::to_string(c.level));
        model->setMercenaryEquipArmorNo(0, 0);
        model->setMercenaryArmorLv(0, 1, c.level);
        model->setMercenaryArmorLv(0, 2, 0);
        panel->setLastArmor(-1);
        eng::Node* cards = openCard(c.inBook, 0);
        ASSERT_NE(cards, nullptr);
        EXPECT_TRUE(shows(art(cards, 0, 2), "heroes_00_2_s.png"));
        EXPECT_EQ(art(cards, 0, 2)->getColor(), eng::Color3B::black()) << "not owned";

        tapNode(button(cards, 0, 2));
        EXPECT_EQ(onDetail(cards, 0, W::kEquipButton)->getColor(), kGreyButton);
        tapNode(onDetail(cards, 0, W::kEquipButton));
        EXPECT_EQ(model->getMercenaryEquipArmorNo(0), 0) << "armour not owned cannot be worn";

        tapNode(button(cards, 0, 1));
        EXPECT_EQ(onDetail(cards, 0, W::kEquipButton)->getColor(), eng::Color3B(255, 212, 61));
        tapNode(onDetail(cards, 0, W::kEquipButton));
        EXPECT_EQ(model->getMercenaryEquipArmorNo(0), 1);
        EXPECT_TRUE(shows(companion, c.walk)) << "no frame has passed";
        EXPECT_TRUE(shows(art(cards, 0, 1), c.art));
        EXPECT_TRUE(shows(art(cards, 0, 0), "heroes_00_0_s.png"));
        EXPECT_NE(button(cards, 0, 1)->getChildByName(W::kWornMark), nullptr);
        EXPECT_EQ(button(cards, 0, 0)->getChildByName(W::kWornMark), nullptr);
        closeSlot();
        app.frames(1);
    }
}

// Strengthening at its cost edge: one diamond short changes nothing; exactly enough charges the
// price once, raises one level and leaves nothing; level 6 takes the "_m" art on the card and on
// the field and can go no further.
TEST_F(MercenaryWindowsTest, StrengtheningAtItsCostEdgeChargesOnce) {
    struct Case {
        int a;
        int level;
        int diamonds;
        int after;  // the level after two taps
    };
    const Case cases[] = {
        {0, 1, 9, 1},  {0, 1, 10, 2},  {1, 5, 49, 5},
        {1, 5, 50, 6}, {0, 6, 999, 6}, {2, 0, 999, 0},  // at the maximum; not owned
    };
    model->setMercenaryLv(0, 1);
    openPanel();
    Mercenary* companion = onField(0);
    ASSERT_NE(companion, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE("armour " + std::to_string(c.a) + " level " + std::to_string(c.level) + " diamonds " +
                     std::to_string(c.diamonds));
        model->setMercenaryEquipArmorNo(0, c.a);
        for (int a = 0; a < W::kArmors; ++a) model->setMercenaryArmorLv(0, a, a == 0 ? 1 : 0);
        model->setMercenaryArmorLv(0, c.a, c.level);
        setDiamonds(c.diamonds);
        game->animationDiamond();  // the counters show the diamonds given, as after any change
        app.director().getEventDispatcher()->dispatchCustomEvent(event::reloadMercenary(0));
        panel->setLastArmor(-1);
        eng::Node* cards = openCard(true, 0);
        ASSERT_NE(cards, nullptr);
        tapNode(button(cards, 0, c.a));
        eng::Node* kbtn = onDetail(cards, 0, W::kStrengthenButton);
        ASSERT_NE(kbtn, nullptr);
        const bool paid = c.after > c.level;
        EXPECT_EQ(kbtn->getColor(), paid ? eng::Color3B(101, 220, 231) : kGreyButton);

        tapNode(kbtn);
        tapNode(kbtn);  // a second tap finds no diamonds left (or the maximum)
        EXPECT_EQ(model->getMercenaryArmorLv(0, c.a), c.after);
        const int spent = paid ? 10 * c.level : 0;
        EXPECT_EQ(model->getDiamond(), c.diamonds - spent);
        EXPECT_EQ(plate(), std::to_string(c.diamonds - spent));
        if (paid) {
            EXPECT_EQ(textOf(game->getChildByTag(tag::Shop)->getChildByTag(tag::ShopDiamondCount)),
                      std::to_string(c.diamonds - spent))
                << "the battle scene's counters follow";
        }
        EXPECT_EQ(textOf(kbtn->getChildByName(W::kCostLabel)),
                  c.after >= 6 || c.after == 0 ? "---" : std::to_string(10 * c.after));
        if (c.after >= 2) {
            EXPECT_EQ(texts(button(cards, 0, c.a)->getChildByName(W::kLevelMark)),
                      std::vector<std::string>{"+" + std::to_string(c.after - 1)});
        }
        const bool strong = c.after == 6;
        EXPECT_TRUE(walksIn(companion, c.a, strong));
        char worn[32];
        std::snprintf(worn, sizeof worn, "heroes_00_%d%s.png", c.a, strong ? "_m" : "");
        EXPECT_TRUE(shows(art(cards, 0, c.a), worn));
        closeSlot();
    }
}

// The effect text and the strengthen button's labels by armour and level (armour 0 counts from
// level 1; the others add 3 once owned).
TEST_F(MercenaryWindowsTest, EffectTextFollowsTheArmourAndItsLevel) {
    struct Case {
        int a;
        int level;
        std::function<int(int)> value;  // of the type's step
        std::string price, gain;
    };
    const Case cases[] = {
        {0, 1, [](int) { return 0; }, "10", "+%d％UP"},
        {0, 6, [](int v) { return 5 * v; }, "---", ""},
        {3, 1, [](int v) { return v + 3; }, "10", "+%d％UP"},
        {3, 4, [](int v) { return 4 * v + 3; }, "40", "+%d％UP"},
        {4, 0, [](int) { return 0; }, "---", ""},
    };
    setDiamonds(100);
    openPanel();
    eng::Node* cards = openCard(true, 0);
    ASSERT_NE(cards, nullptr);
    MercenaryEquipWindow* book = window();
    TranslateManager* t = TranslateManager::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE("armour " + std::to_string(c.a) + " level " + std::to_string(c.level));
        model->setMercenaryArmorLv(0, c.a, c.level);
        book->showDetail(cards, 0, c.a);
        const auto [format, step] = t->getMercenaryArmorTypeDetail(t->getMercenaryArmorType(0, c.a));
        std::string expected = format;
        expected.replace(expected.find("%d"), 2, std::to_string(c.value(step)));
        EXPECT_EQ(textOf(onDetail(cards, 0, W::kEffectLabel)), expected);
        eng::Node* kbtn = onDetail(cards, 0, W::kStrengthenButton);
        EXPECT_EQ(textOf(kbtn->getChildByName(W::kCostLabel)), c.price);
        std::string gain = c.gain;
        if (!gain.empty()) gain.replace(gain.find("%d"), 2, std::to_string(step));
        EXPECT_EQ(textOf(kbtn->getChildByName(W::kGainLabel)), gain);
    }
}

// Opening and closing each window a hundred times in a row leaves no listener (and, under the
// asan preset, no leak) behind, and the row buttons running.
TEST_F(MercenaryWindowsTest, AHundredOpeningsOfEachWindowLeaveNoListenerBehind) {
    openPanel();  // no companion fights, so the battle itself adds and drops no listener meanwhile
    struct Window {
        const char* name;
        std::function<eng::Node*()> open;
    };
    const Window windows[] = {
        {"catalogue", [&] { return static_cast<eng::Node*>(MercenaryBook::open(game)); }},
        {"status window", [&] { return static_cast<eng::Node*>(MercenaryDetailWindow::open(game, 0)); }},
        {"help window", [&] { return static_cast<eng::Node*>(MercenaryHelp::open(game)); }},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        const size_t before = listeners();
        for (int i = 0; i < 100; ++i) {
            ASSERT_NE(w.open(), nullptr) << i;
            app.frames(6);
            closeSlot();
        }
        EXPECT_EQ(listeners(), before);
        EXPECT_TRUE(panel->getRowButton(0)->isUpdateScheduled());
    }
}
