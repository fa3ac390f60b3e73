// The statistics window of the settings overlay: the current run and the lifetime totals, read
// once when the window opens.
#include <vector>

#include "engine/sprite/Scale9Sprite.h"
#include "engine/text/Label.h"
#include "model/DataManager.h"
#include "model/Utils.h"
#include "model/keyValue.h"
#include "screens/common/Modal.h"
#include "screens/windows/Setting.h"
#include "services/TranslateManager.h"

namespace {

// Stacks a title and two headed blocks of rows at fixed offsets from the screen centre.
// addSection() draws a bar with its heading, addRows() lists name and value pairs downwards, and
// both place their text through addLabel(). showStatisticsWindow() turns the model's values into
// text and chooses where each block starts, so a longer upper block would need the lower one moved
// by hand.
constexpr eng::Color3B kGrey(93, 93, 93);
constexpr eng::Color3B kDark(51, 51, 51);
constexpr float kRowStep = 20;

// The returned pointer is borrowed: the parent holds the label once the local reference is gone.
// It is null when no label could be made, so a caller has to test it.
eng::Label* addLabel(eng::Node* parent, const std::string& text, int size, const eng::Color3B& colour,
                     const eng::Vec2& anchor, const eng::Vec2& at) {
    eng::RefPtr<eng::Label> label = TranslateManager::getInstance()->getLabel(text, size, colour);
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    parent->addChild(label);
    return label.get();
}

// A grey bar with its heading; the rows below it start 40 lower.
void addSection(eng::Node* parent, const std::string& heading, const eng::Vec2& centre) {
    if (eng::RefPtr<eng::Scale9Sprite> bar =
            eng::Scale9Sprite::createWithSpriteFrameName("avatar_bonus_bg.png", eng::Rect(30, 30, 30, 30))) {
        bar->setContentSize(eng::Size(486, 40));
        bar->setColor(kGrey);
        bar->setPosition(centre);
        parent->addChild(bar);
    }
    // Drawn even when the bar's image is missing. The text starts 18 inside the 486 wide bar, at
    // centre - 225 against an edge at centre - 243.
    addLabel(parent, heading, 26, eng::Color3B::white(), {0, 0}, {centre.x - 225, centre.y - 10});
}

// Names are anchored on the left and values on the right, so numbers of different lengths end on
// one line. From cy + 160, three rows stand at cy + 160, cy + 140 and cy + 120.
void addRows(eng::Node* parent, const std::vector<keyValue>& rows, float cx, float firstY) {
    float y = firstY;
    for (const keyValue& row : rows) {
        addLabel(parent, row.key, 16, kGrey, {0, 0}, {cx - 210, y});
        addLabel(parent, row.value, 16, kDark, {1, 0}, {cx + 210, y});
        y -= kRowStep;
    }
}

}  // namespace

void Setting::showStatisticsWindow() {
    eng::RefPtr<Modal> window = Modal::create();
    if (!window) return;
    window->createWindow(eng::Size(550, 700), true);
    addChild(window, kStatisticsTag, kStatisticsTag);
    eng::Layer* layer = window->getChildLayer();
    const float cx = screen.cx, cy = screen.cy;

    if (eng::Label* title =
            addLabel(layer, "ステータス", 30, eng::Color3B::white(), {0, 0}, {cx - 248, cy + 285}))
        title->setTag(kTitleTag);

    addSection(layer, "現在", {cx, cy + 200});
    addRows(layer,
            {{"パーティー全体のレベル", std::to_string(model->getTotalLevel())},
             {"仲間の人数", std::to_string(model->getCurrentMercenaryNum())},
             {"タップ回数", model->getTapNum().str()}},
            cx, cy + 160);

    addSection(layer, "累計", {cx, cy});
    // The start of play is the date the model holds for this tutorial story.
    const int64_t started = model->getShowStoryFileDate("story/_tutorial_00.plist");
    // The area is raised by one for display, so a stored 0 shows as 1.
    addRows(layer,
            {{"入手コインの累計", Utils::formatNumberK(model->getTotalCoin())},
             {"最高所持コイン数", Utils::formatNumberK(model->getMaxTotalCoin())},
             {"最高到達エリア", std::to_string(model->getMaxArea() + 1)},
             {"1体に対する最高ダメージ", Utils::formatNumberK(model->getMaxDmg())},
             {"プレイ開始日", Utils::intToDate(started)},
             {"合計ダイヤ所持数", std::to_string(model->getTotalDiamond())}},
            cx, cy - 50);
}
