// The story list on the real battle scene: seen stories with their titles and dates, masked
// unseen ones, a replay that changes no date, a seen file without a title, the list opened and
// closed a hundred times, and a review image.
#include <string>
#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "screens/panels/PlayerUpgrade.h"
#include "screens/panels/StoryList.h"
#include "tests/screens/battle/GameTestSupport.h"

// Exercises the story list window with taps at real screen positions in a running battle scene. A
// test marks stories seen, which also moves the test clock, then opens the list and reads its
// cells by the names title_N and date_N, where N is the index in the model's list of story files.
// Tapping a seen title puts a replay in StorySlot while the list stays in DialogSlot. The callback
// handed to the list records false on opening and true after closing; the last test checks the
// matching pause of the hero panel's buttons. Title lookup is tested on plist files alone, without
// a scene.
class StoryListTest : public BattleTest {
protected:
    // Starts the scene only if the test has not done so, which leaves room to mark stories seen
    // first or to take a baseline on the bare scene.
    StoryList* openList() {
        if (!game) start();
        list = StoryList::open(game, [this](bool b) { scheduled.push_back(b); });
        EXPECT_NE(list, nullptr);
        app.advance(0.5);
        return list;
    }
    // Marks a story seen at `when`.
    void see(const std::string& name, int64_t when) {
        // The clock has to move before the story is marked, because the date stored with it is the
        // current time. It stays at this value afterwards.
        now = when;
        model->setShowStoryFile("story/" + name);
    }
    eng::Node* titleCell(int i) const {
        return list->getBook()->getChildByName("title_" + std::to_string(i));
    }
    std::string titleText(int i) const {
        eng::Node* cell = titleCell(i);
        // A seen title is a button and carries its text as the button title; a masked one is
        // another kind of node, read through describe().
        if (auto* button = dynamic_cast<eng::Button*>(cell)) return button->getTitleText();
        return cell ? cell->describe() : "<none>";
    }
    std::string dateText(int i) const {
        eng::Node* cell = list->getBook()->getChildByName("date_" + std::to_string(i));
        return cell ? cell->describe() : "<none>";
    }
    void tapNode(eng::Node* node) {
        ASSERT_NE(node, nullptr);
        // The bounding box is in the parent's coordinates, so the parent converts its centre to
        // the screen. Aiming at the centre makes the tap hit whatever the node's anchor point is.
        const eng::Rect box = node->getBoundingBox();
        app.tap(node->getParent()->convertToWorldSpace(eng::Vec2(box.getMidX(), box.getMidY())));
    }
    size_t listeners() const { return app.director().getEventDispatcher()->getListenerCount(); }

    StoryList* list = nullptr;
    std::vector<bool> scheduled;
};

TEST_F(StoryListTest, OnlySeenStoriesShowTheirTitleAndDate) {
    const int64_t tutorialDay = 1'800'000'000;  // 2027/01/15
    const int64_t helpDay = tutorialDay + 3 * 86400;
    see("_tutorial_00.plist", tutorialDay);
    see("_help_05.plist", helpDay);
    openList();
    EXPECT_EQ(game->getChildByTag(tag::DialogSlot), list);
    // Opening has called back once, with false; closing adds the true checked at the end.
    EXPECT_EQ(scheduled, std::vector<bool>{false});

    auto* book = dynamic_cast<eng::ScrollView*>(list->getBook());
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->getInnerContainerSize().height, 1750.0f);
    const std::vector<std::string>& names = DataManager::getStoryFileNames();
    ASSERT_EQ(names.size(), 34u);
    struct Row {
        int index;
        std::string title, date;
    };
    const Row seen[] = {
        {0, StoryList::titleOf("story/_tutorial_00.plist", names[0]), Utils::intToDate(int(tutorialDay))},
        {10, "装備を整えよう", Utils::intToDate(int(helpDay))},
    };
    for (const Row& r : seen) {
        SCOPED_TRACE(r.index);
        EXPECT_NE(dynamic_cast<eng::Button*>(titleCell(r.index)), nullptr) << "a seen title can be tapped";
        EXPECT_EQ(titleText(r.index), r.title);
        // Row 0 takes its expected title from titleOf, which falls back to the file name, so the
        // comparison above would still pass if the resource lost its title. This check would not.
        EXPECT_NE(r.title, names[r.index]) << "the resource carries a title";
        EXPECT_EQ(dateText(r.index), r.date);
    }
    // The other 32 rows must be masked, so a seen story cannot uncover its neighbours.
    for (int i = 0; i < 34; ++i) {
        if (i == 0 || i == 10) continue;
        EXPECT_EQ(dynamic_cast<eng::Button*>(titleCell(i)), nullptr) << i;
        EXPECT_EQ(titleText(i), "?????????????????") << i;
        EXPECT_EQ(dateText(i), "--/--/--") << i;
    }
    EXPECT_EQ(titleCell(33)->getPositionY(), 80.0f) << "the last row's top";

    // An unseen row does not react to a tap.
    tapNode(titleCell(1));
    app.frames(1);
    EXPECT_EQ(game->getChildByTag(tag::StorySlot), nullptr);

    list->close(true);
    app.advance(0.5);
    EXPECT_EQ(scheduled, (std::vector<bool>{false, true}));
}

TEST_F(StoryListTest, ASeenRowReplaysItsStoryAndKeepsItsDate) {
    see("_help_05.plist", 1'800'000'000);
    see("_tutorial_00.plist", 1'800'000'000);
    openList();
    // Ten days pass before the replay, so a replay that stamped the story again would change the
    // stored date.
    now += 10 * 86400;
    const int firstShown = model->getShowStoryFileDate("story/_help_05.plist");

    tapNode(titleCell(10));
    app.frames(1);
    auto* story = dynamic_cast<Scenario*>(game->getChildByTag(tag::StorySlot));
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->getLocalZOrder(), tag::StorySlot);
    EXPECT_EQ(story->getPageIndex(), 1) << "started at its first page";
    EXPECT_EQ(model->getShowStoryFileDate("story/_help_05.plist"), firstShown);
    EXPECT_EQ(game->getChildByTag(tag::DialogSlot), list) << "the list stays open underneath";

    // The story covers the list; once it has gone the list replays another.
    tapNode(titleCell(0));
    app.frames(1);
    EXPECT_EQ(game->getChildByTag(tag::StorySlot), story);
    finishStory();
    EXPECT_EQ(game->getChildByTag(tag::StorySlot), nullptr);
    tapNode(titleCell(0));
    app.frames(1);
    EXPECT_NE(game->getChildByTag(tag::StorySlot), nullptr);
}

TEST_F(StoryListTest, ASeenFileWithoutATitleShowsItsFileName) {
    struct Case {
        const char* file;
        eng::ValueMap root;
    };
    // Three ways to lack a title: no key, a number instead of text, and an empty string. Each must
    // fall back to the name passed in, as must a file that does not exist; the proper title at the
    // end shows that the fallback is not simply constant.
    eng::ValueMap withNumber, withEmpty, withTitle;
    withNumber["title"] = eng::Value(7);
    withEmpty["title"] = eng::Value("");
    withTitle["title"] = eng::Value("はじまり");
    const Case cases[] = {
        {"no_title.plist", {}},
        {"number_title.plist", withNumber},
        {"empty_title.plist", withEmpty},
    };
    for (const Case& c : cases) {
        const std::string path = app.writableDir() + c.file;
        ASSERT_TRUE(eng::PropertyList::writeFile(eng::Value(c.root), path));
        EXPECT_EQ(StoryList::titleOf(path, c.file), c.file);
    }
    EXPECT_EQ(StoryList::titleOf(app.writableDir() + "missing.plist", "missing.plist"), "missing.plist");
    EXPECT_TRUE(app.logged("has no title"));
    const std::string titled = app.writableDir() + "titled.plist";
    ASSERT_TRUE(eng::PropertyList::writeFile(eng::Value(withTitle), titled));
    EXPECT_EQ(StoryList::titleOf(titled, "titled.plist"), "はじまり");
}

TEST_F(StoryListTest, AHundredOpeningsWithAReplayLeaveNoListenerBehind) {
    see("_help_05.plist", 1'800'000'000);
    start();
    app.frames(2);
    // The baseline is taken with the scene already running, so its own listeners are part of the
    // count.
    const size_t before = listeners();
    for (int i = 0; i < 100; ++i) {
        openList();
        tapNode(titleCell(10));
        app.frames(1);
        ASSERT_NE(game->getChildByTag(tag::StorySlot), nullptr) << i;
        // The replay is removed directly instead of being played through, so its listeners must go
        // with the node itself.
        game->getChildByTag(tag::StorySlot)->removeFromParent();
        list->close(true);
        app.advance(0.4);
        ASSERT_EQ(game->getChildByTag(tag::DialogSlot), nullptr) << i;
    }
    // One listener left per round would make this before + 100.
    EXPECT_EQ(listeners(), before);
}

TEST_F(StoryListTest, ReviewImage) {
    int64_t day = 1'800'000'000;
    for (const char* name :
         {"_tutorial_00.plist", "_tutorial_01.plist", "_tutorial_02.plist", "_help_00.plist",
          "_help_01.plist", "_help_05.plist", "_story_11.plist", "_story_21.plist"}) {
        see(name, day);
        // Steps of two days and one hour give the eight rows different dates, the last one 14 days
        // and 7 hours after the first.
        day += 2 * 86400 + 3600;
    }
    openList();
    const std::string path = reviewPath("story_list.png");
    ASSERT_TRUE(kit::screenshot(path)) << path;
}

TEST_F(StoryListTest, TheHeroPanelOpensItAndPausesItsButtonsMeanwhile) {
    see("_help_05.plist", 1'800'000'000);
    start();
    auto* panel = dynamic_cast<PlayerUpgrade*>(game->getChildByTag(tag::PlayerUpgrade));
    ASSERT_NE(panel, nullptr);
    panel->setVisible(true);
    app.frames(1);
    eng::Node* lvUp =
        panel->getChildByTag(PlayerUpgrade::kScrollView)->getChildByTag(PlayerUpgrade::kLvUpBtn);
    // Checked before opening, so that the false below can only come from the list being open.
    ASSERT_TRUE(lvUp->isUpdateScheduled());

    tapNode(panel->getChildByTag(PlayerUpgrade::kStoryMenu)->getChildren().front());
    app.advance(0.5);
    // The panel opened this list with its own callback, not through openList, so the pointer is
    // fetched from the slot for titleText and close to use.
    list = dynamic_cast<StoryList*>(game->getChildByTag(tag::DialogSlot));
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(lvUp->isUpdateScheduled());
    EXPECT_EQ(titleText(10), "装備を整えよう");
    list->close(true);
    app.advance(0.5);
    EXPECT_TRUE(lvUp->isUpdateScheduled());
}
