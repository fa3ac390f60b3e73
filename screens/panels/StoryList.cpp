/*
 * Builds a scrolling list of the game's stories in a modal window and starts replays from it.
 * open() checks the dialog slot, creates the window, tells the opener to pause through its
 * callback and then has showStory() fill the list, one addRow() call for each file name from the
 * model. The model decides whether a row becomes a button or a masked label. A tapped button leads
 * to replay(), which puts a Scenario into a different slot of the same scene. Positions come from
 * the screen frame and replays need the game pointer, so open() sets both first.
 */
#include "screens/panels/StoryList.h"

#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "model/DataManager.h"
#include "model/Utils.h"
#include "screens/battle/Game.h"
#include "screens/common/ScreenTags.h"
#include "screens/story/Scenario.h"
#include "services/TranslateManager.h"

namespace {

const eng::Color3B kDarkText(51, 51, 51);
const eng::Vec2 kTopLeft(0, 1);
const eng::Vec2 kTopRight(1, 1);
const eng::Size kWindowSize(550, 850);
const eng::Size kBookSize(490, 660);

}  // namespace

StoryList* StoryList::open(Game* game, std::function<void(bool)> buttonScheduleUpdate) {
    if (!game) {
        eng::log("StoryList: no battle scene to open on");
        return nullptr;
    }
    if (game->getChildByTag(tag::DialogSlot)) {
        eng::log("StoryList: the dialog slot is taken");
        return nullptr;
    }
    eng::RefPtr<StoryList> list = eng::makeRef<StoryList>();
    if (!list) return nullptr;
    list->game = game;
    list->screen = ScreenFrame::current();
    list->createWindow(kWindowSize, list->screen.centre(), true, true, true);
    // Called after all the refusals above, so an opener whose request fails never receives a false
    // without the matching true.
    if (buttonScheduleUpdate) buttonScheduleUpdate(false);
    // The callback is moved into the closure here, after its last direct use; moved any earlier,
    // it would be empty at the call with false.
    list->setCloseCallback([resume = std::move(buttonScheduleUpdate)] {
        if (resume) resume(true);
    });
    game->addChild(list, tag::DialogSlot, tag::DialogSlot);
    list->showStory();
    return list.get();
}

// Null until showStory() has added the scroll view, and also when that view could not be created.
eng::Node* StoryList::getBook() const {
    return getChildLayer()->getChildByName("book");
}

void StoryList::showStory() {
    eng::Layer* content = getChildLayer();
    if (eng::RefPtr<eng::Label> title =
            TranslateManager::getInstance()->getLabel("ストーリー", 30, eng::Color3B::white())) {
        title->setAnchorPoint(eng::Vec2(0, 0));
        title->setPosition(screen.cx - 240, screen.cy + 360);
        content->addChild(title);
    }

    eng::RefPtr<eng::ScrollView> book = eng::ScrollView::create();
    if (!book) return;
    book->setContentSize(kBookSize);
    book->setBounceEnabled(true);
    book->setScrollBarWidth(5);
    book->setScrollBarPositionFromCorner(eng::Vec2(5, 5));
    book->setScrollBarColor(eng::Color3B::white());
    book->setScrollBarOpacity(200);
    book->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    book->setPosition(screen.cx, screen.cy - 30);
    book->setName("book");
    // The view shows 660 of the 1750 units, which leaves 1090 to scroll. The height is fixed and
    // does not follow the number of stories.
    book->setInnerContainerSize(eng::Size(kBookSize.width, kInnerHeight));
    // The white scroll bar runs over the window's cream panel: a dark rail under its whole travel
    // (5 from the list's right and bottom edges, 5 wide) lets it be seen.
    if (eng::RefPtr<eng::LayerColor> rail =
            eng::LayerColor::create(eng::Color4B(58, 44, 58, 120), 9, kBookSize.height - 6)) {
        // From the centre the rail covers x 233 to 242, two units more on either side than the bar
        // at 235 to 240. It is added before the list so that the bar is drawn over it.
        rail->setPosition(screen.cx + kBookSize.width / 2 - 12, screen.cy - 30 - kBookSize.height / 2 + 3);
        content->addChild(rail);
    }
    content->addChild(book);

    const std::vector<std::string>& names = DataManager::getStoryFileNames();
    for (size_t i = 0; i < names.size(); ++i) addRow(book, static_cast<int>(i), names[i]);
}

void StoryList::addRow(eng::Node* book, int i, const std::string& name) {
    DataManager* model = DataManager::getInstance();
    TranslateManager* texts = TranslateManager::getInstance();
    const std::string path = "story/" + name;
    const float w = kBookSize.width;
    // Rows run downwards from the top: row 0 has its upper edge at 1730, row 1 at 1680 and row 34
    // at 30. Row 35 would land at -20, below the container, so a longer list needs a larger
    // kInnerHeight.
    const float y = kInnerHeight - 20 - kRowPitch * static_cast<float>(i);
    const eng::Vec2 titleAt(w / 2 - 220, y);
    const eng::Vec2 dateAt(w / 2 + 220, y);
    const std::string index = std::to_string(i);

    eng::RefPtr<eng::Node> title;
    std::string date = kUnseenDate;
    if (model->isShowStoryFile(path)) {
        eng::RefPtr<eng::Button> button = eng::Button::create();
        if (!button) return;
        button->setTitleFontName(texts->getFontName());
        button->setTitleFontSize(20);
        button->setTitleColor(kDarkText);
        button->setTitleText(titleOf(path, name));
        // Reacts when the finger lifts, not when it touches down. The path is copied, as the local
        // string is gone by then.
        button->addTouchEventListener([this, path](eng::Ref*, eng::Button::TouchEventType type) {
            if (type == eng::Button::TouchEventType::Ended) replay(path);
        });
        title = button;
        date = Utils::intToDate(model->getShowStoryFileDate(path));
    } else {
        title = texts->getLabel(kUnseenTitle, 20, kDarkText);
    }
    if (title) {
        title->setAnchorPoint(kTopLeft);
        title->setPosition(titleAt);
        title->setName("title_" + index);
        book->addChild(title);
    }
    if (eng::RefPtr<eng::Label> dateLabel = texts->getLabel(date, 20, kDarkText)) {
        dateLabel->setAnchorPoint(kTopRight);
        dateLabel->setPosition(dateAt);
        dateLabel->setName("date_" + index);
        book->addChild(dateLabel);
    }
}

// Reads the whole story file for its title, once per seen row while the list is built. The type is
// checked before the text is taken, and every failure ends in the same log line and fallback.
std::string StoryList::titleOf(const std::string& path, const std::string& name) {
    const std::string full = eng::FileUtils::getInstance()->fullPathForFilename(path);
    if (!full.empty()) {
        const eng::ValueMap story = eng::PropertyList::readMapFromFile(full);
        auto it = story.find("title");
        if (it != story.end() && it->second.getType() == eng::Value::Type::String &&
            !it->second.asString().empty())
            return it->second.asString();
    }
    eng::log("StoryList: \"%s\" has no title; its file name stands in", path.c_str());
    return name;
}

void StoryList::replay(const std::string& path) {
    // A tap can still arrive once the window is no longer open; it is then ignored.
    if (!isOpen() || !game) return;
    if (game->getChildByTag(tag::StorySlot)) {
        eng::log("StoryList: a story is running; \"%s\" not replayed", path.c_str());
        return;
    }
    eng::RefPtr<Scenario> story = eng::makeRef<Scenario>();
    if (!story) return;
    // The pages are loaded before start(), so the story has its data when it begins.
    story->loadFile(path);
    game->addChild(story, tag::StorySlot, tag::StorySlot);
    story->start();
}
