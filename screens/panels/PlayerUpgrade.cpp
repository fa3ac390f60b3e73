// The hero panel: construction, layout, header buttons, the close control, the stories it
// plays, the per-frame new-skill mark and tap-damage figures, and the buttons' schedule.
//
// Sections: helpers | construction and layout | header and close control | stories |
// per-frame texts | schedule of the buttons | the panel's windows.
#include "screens/panels/PlayerUpgrade.h"

#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "model/DataManager.h"
#include "model/Utils.h"
#include "screens/battle/Game.h"
#include "screens/battle/UI.h"
#include "screens/common/CButton.h"
#include "screens/common/PanelParts.h"
#include "screens/common/ScreenTags.h"
#include "screens/panels/EquipmentWindow.h"
#include "screens/panels/PlayerUpgradeParts.h"
#include "screens/panels/StoryList.h"
#include "screens/story/Scenario.h"
#include "services/AudioManager.h"

using namespace heropanel;

// ---- helpers

namespace heropanel {

eng::RefPtr<eng::Sprite> frameSprite(const std::string& name) {
    return eng::Sprite::createWithSpriteFrameName(name);
}

// Returns null when no label could be made, so callers test the result before adding it to a
// parent.
eng::RefPtr<eng::Label> label(const std::string& text, int size, const eng::Color3B& colour,
                              const eng::Vec2& anchor, const eng::Vec2& at) {
    eng::RefPtr<eng::Label> made = TranslateManager::getInstance()->getLabel(text, size, colour);
    if (!made) return nullptr;
    made->setAnchorPoint(anchor);
    made->setPosition(at);
    return made;
}

// The tag decides between updating and creating. Once a label with this tag exists, only its
// string changes, so size, colour, anchor and position matter on the first call alone. The tag
// also serves as the z-order of the new label.
void setText(eng::Node* parent, int tag, const std::string& text, int size, const eng::Color3B& colour,
             const eng::Vec2& anchor, const eng::Vec2& at) {
    if (auto* existing = dynamic_cast<eng::Label*>(parent->getChildByTag(tag))) {
        existing->setString(text);
        return;
    }
    if (eng::RefPtr<eng::Label> made = label(text, size, colour, anchor, at))
        parent->addChild(made, tag, tag);
}

// Shrinks the text to fit and never enlarges it: a natural width of 200 in a width of 150 gives a
// scale of 0.75, while 100 in 150 gives 1. The scale is assigned, not multiplied, so text that
// becomes short again returns to full size. Call it after the text is set, because it measures the
// current content.
void fitWidth(eng::Node* parent, int tag, float width) {
    eng::Node* text = parent->getChildByTag(tag);
    if (!text) return;
    const float natural = text->getContentSize().width;
    text->setScale(natural > width && natural > 0 ? width / natural : 1.0f);
}

void replaceSprite(eng::Node* parent, int tag, const std::string& frame, const eng::Vec2& at) {
    // The old sprite goes first, even if the new frame then cannot be made; in that case the tag
    // is left empty.
    parent->removeChildByTag(tag);
    if (eng::RefPtr<eng::Sprite> made = frameSprite(frame)) {
        made->setPosition(at);
        parent->addChild(made, tag, tag);
    }
}

}  // namespace heropanel

PlayerUpgrade::~PlayerUpgrade() = default;

// Gives null while the panel has no parent or when the parent is not a Game, so the result has to
// be tested before it is dereferenced.
Game* PlayerUpgrade::game() const {
    return dynamic_cast<Game*>(getParent());
}

// Safe to call again for the same row: the button found under the tag is kept, and only its
// refresh callback, texture and tap handler are set anew. Returns null only when a new button
// could not be created.
CButton* PlayerUpgrade::makeRowButton(eng::Node* parent, int tag, std::function<void(CButton*)> refresh,
                                      std::function<void()> tapped) {
    auto* button = dynamic_cast<CButton*>(parent->getChildByTag(tag));
    if (!button) {
        eng::RefPtr<CButton> made = CButton::create();
        if (!made) return nullptr;
        // Only a newly made button is scheduled here. A reused one keeps the state that
        // buttonScheduleUpdate last gave it.
        made->scheduleUpdate();
        parent->addChild(made, tag, tag);
        // The parent now holds a reference, so the raw pointer stays valid after the local one is
        // released.
        button = made.get();
    }
    // The button is captured as a raw pointer because the closure is handed to that same button;
    // an owning pointer would make the button keep itself alive.
    button->setCallback([button, refresh = std::move(refresh)] { refresh(button); });
    button->loadTextureNormal("tab_main_button.png", eng::TextureType::Plist);
    button->addTouchEventListener([tapped = std::move(tapped)](eng::Ref*, eng::Button::TouchEventType type) {
        // Acts on release only, so the other phases of a touch do not trigger the purchase.
        if (type == eng::Button::TouchEventType::Ended) tapped();
    });
    return button;
}

// ---- construction and layout

bool PlayerUpgrade::init() {
    if (!eng::LayerColor::initWithColor(eng::Color4B(255, 0, 0, 0))) return false;
    // Must come before showScrollView and the header calls, which take all their positions from
    // this frame.
    screen = ScreenFrame::current();
    rowRefreshSeen.fill(-1);
    showScrollView();
    // Until the tutorial is over the panel is built without its close control and header buttons.
    if (model->getTutorialEndFlg()) {
        showCloseBtn();
        showHeaderBtn();
    }
    // This schedules the panel's own update, which setVisible does not stop here; hiding the panel
    // pauses the row buttons only.
    scheduleUpdate();
    return true;
}

void PlayerUpgrade::showScrollView() {
    const ScreenFrame& s = screen;
    panelparts::addBackground(this, s);
    replaceSprite(this, kHeaderBg, "tab_header_bg.png", eng::Vec2(s.cx, s.cy + 15));

    // The visible height depends on the screen: H = 1024 with oy = 0 gives 512 - 200 = 312. The
    // inner container has its own fixed height, and the rows are placed against that.
    eng::RefPtr<eng::ScrollView> view = panelparts::createListView(s, kViewWidth, s.H / 2 + s.oy - 200);
    if (!view) return;
    view->setInnerContainerSize(eng::Size(kViewWidth, kInnerHeight));
    addChild(view, kScrollView, kScrollView);
    // A plain pointer is enough, since the child list owns the view. It is set before the rows are
    // built because they are added to it.
    scrollView = view.get();

    // Y grows upwards, so positions are written as a distance down from the top of the inner
    // container: this row is centred 50 below it.
    replaceSprite(scrollView, kHeroRowBg, "tab_chara_bg.png", eng::Vec2(kViewWidth / 2, kInnerHeight - 50));
    showMiniPlayer();
    replaceSprite(scrollView, kSkillTitle, "tab_player_skill_title.png",
                  eng::Vec2(kViewWidth / 2, kInnerHeight - 163));
    showLvUpBtn();
    showLv();
    for (int i = 0; i < kSkillRows; ++i) {
        showSkillBtn(i);
        showSkillLv(i);
    }
}

// ---- header and close control

void PlayerUpgrade::showHeaderBtn() {
    showUnitBtn();
    showEquipBtn();
    showStoryBtn();
}

// Replaces whatever the tag held, so calling it again redraws the button. The build function runs
// twice, once for each state's image, because a node can have only one parent; it must therefore
// create fresh children on every call.
void PlayerUpgrade::addHeaderButton(int tag, float x, std::function<void(eng::Node*)> build,
                                    std::function<void()> tapped) {
    removeChildByTag(tag);
    eng::RefPtr<eng::Sprite> normal = frameSprite("tab_header_button.png");
    eng::RefPtr<eng::Sprite> selected = frameSprite("tab_header_button.png");
    if (!normal || !selected) return;
    selected->setColor(kPressedGrey);
    build(normal.get());
    build(selected.get());
    eng::RefPtr<eng::MenuItemSprite> item =
        eng::MenuItemSprite::create(normal, selected, [tapped = std::move(tapped)](eng::Ref*) { tapped(); });
    item->setPosition(x, screen.cy + 20);
    eng::RefPtr<eng::Menu> menu = eng::Menu::create(item);
    // With the menu at the origin, the item's position can be given directly in panel coordinates.
    menu->setPosition(0, 0);
    addChild(menu, tag, tag);
}

// The unit's text is read once, at build time, so a changed unit appears only after this is called
// again.
void PlayerUpgrade::showUnitBtn() {
    const std::string unit = model->getUnitString(model->getUnitPlayer());
    addHeaderButton(
        kUnitMenu, screen.cx,
        [unit](eng::Node* image) {
            const float w = image->getContentSize().width;
            if (auto text = label(unit, 20, eng::Color3B::white(), kCentre, eng::Vec2(w / 2, 24)))
                image->addChild(text);
            if (auto caption =
                    label("レベルアップ単位", 12, eng::Color3B::white(), kCentre, eng::Vec2(w / 2, 42)))
                image->addChild(caption);
        },
        [this] {
            AudioManager::getInstance()->playSE("se/btn.mp3");
            toggleUnitBtn();
        });
}

namespace {

std::function<void(eng::Node*)> headerText(const std::string& text) {
    // The text is captured by value because the returned function outlives the temporary string
    // made from the caller's literal.
    return [text](eng::Node* image) {
        if (auto made = label(text, 20, eng::Color3B::white(), kCentre,
                              eng::Vec2(image->getContentSize().width / 2, 32)))
            image->addChild(made);
    };
}

}  // namespace

void PlayerUpgrade::showEquipBtn() {
    addHeaderButton(kEquipMenu, screen.cx + 190, headerText("装備変更"), [this] {
        AudioManager::getInstance()->playSE("se/btn.mp3");
        // The window opens through the continuation, so a pending help story comes first and
        // otherwise the window opens at once.
        helpThen(5, [this] { showEquip(); });
    });
}

void PlayerUpgrade::showStoryBtn() {
    addHeaderButton(kStoryMenu, screen.cx - 190, headerText("ストーリー"), [this] {
        AudioManager::getInstance()->playSE("se/btn.mp3");
        showStory();
    });
}

void PlayerUpgrade::showCloseBtn() {
    panelparts::addCloseArea(
        this, screen, kCloseMenu, [this] { hidePanel(); }, kCloseMenu);
}

void PlayerUpgrade::hidePanel() {
    eng::Node* scene = battleScene();
    if (!scene) return;
    // The HUD button and the panel toggle are handled separately, so a missing HUD does not keep
    // the panel from closing.
    if (auto* hud = dynamic_cast<UI*>(scene->getChildByTag(tag::Hud))) hud->showPlayerUpgradeBtn(true);
    if (Game* battle = game()) battle->togglePlayerUpgrade();
}

// ---- stories

void PlayerUpgrade::playStory(const std::string& path, std::function<void()> then) {
    eng::Node* scene = battleScene();
    eng::RefPtr<Scenario> story = eng::makeRef<Scenario>();
    if (!scene || !story) {
        eng::log("PlayerUpgrade: story %s could not be played", path.c_str());
        // The continuation runs even when the story cannot be played, so whatever was waiting for
        // it, such as the equipment window, still opens.
        if (then) then();
        return;
    }
    story->loadFile(path);
    scene->addChild(story, tag::StorySlot, tag::StorySlot);
    story->start();
    if (then) story->setCallBack(std::move(then));
}

// Runs the continuation exactly once by one of two routes: immediately when help n is not due, or
// through playStory when it is.
void PlayerUpgrade::helpThen(int n, std::function<void()> then) {
    if (!model->isShowHelp(n)) {
        if (then) then();
        return;
    }
    // Recorded before playback begins, so the record does not depend on the story reaching its
    // end.
    model->setShowHelp(n);
    const std::string path = helpStoryPath(n);
    model->setShowStoryFile(path);
    playStory(path, std::move(then));
}

// ---- per-frame texts

void PlayerUpgrade::update(float) {
    showNewMark();
    showTdmg();
}

void PlayerUpgrade::showNewMark() {
    eng::Node* scene = battleScene();
    if (!scene) return;
    const int lv = model->getPlayerLv();
    bool wanted = false;
    // Stops at the first skill that is both unlocked and affordable. Rows from kPrestigeRow
    // onwards are left out and never raise the mark.
    for (int i = 0; i < kPrestigeRow && !wanted; ++i)
        wanted = lv >= model->getSkillUnlockLv(i) && hasSkillUpCost(i);
    eng::Node* mark = scene->getChildByTag(tag::PlayerNewMark);
    // The mark is touched only when the wanted state differs from what the scene shows, so running
    // this every frame neither stacks marks nor recreates them. It sits on the battle scene, not
    // on the panel.
    if (wanted && !mark) {
        if (eng::RefPtr<eng::Sprite> made = frameSprite("new.png")) {
            // The height scales with the screen: 170 at H = 1024, 340 at H = 2048.
            made->setPosition(screen.cx - 170, screen.H * 170 / 1024);
            scene->addChild(made, tag::PlayerNewMark, tag::PlayerNewMark);
        }
    } else if (!wanted && mark) {
        mark->removeFromParent();
    }
}

void PlayerUpgrade::showTdmg() {
    const std::string tdmg = Utils::formatNumberK(model->getPlayerTdmg(model->getPlayerLv()));
    const std::string critical = std::to_string(model->getCriticalPer()) + "％";
    const std::string criticalDmg = std::to_string(model->getCriticalDmgPer()) + "％";
    const eng::Color3B white = eng::Color3B::white();
    const eng::Vec2 at(screen.cx + 100, screen.cy + 70);

    if (auto* value = dynamic_cast<eng::Label*>(getChildByTag(kTdmgLabel))) {
        value->setString(tdmg);
    } else {
        // The value goes first, so it is the one found by the shared tag.
        if (auto made = label(tdmg, 18, white, kMiddleLeft, at)) addChild(made, kTdmgLabel, kTdmgLabel);
        // Caption and value share one point but have opposite anchors, so the caption ends where
        // the value starts and a longer number grows to the right.
        if (auto caption = label("タップダメージ:", 16, white, kMiddleRight, at))
            addChild(caption, kTdmgLabel, kTdmgLabel);
    }

    eng::Node* scene = battleScene();
    eng::Node* status = scene ? scene->getChildByTag(tag::MainStatus) : nullptr;
    // The panel's own figure is already updated by now; without a status panel only the copies
    // there are skipped.
    if (!status) return;
    setText(status, tag::StatusTapDamage, tdmg, 30, white, kMiddleLeft, eng::Vec2(30, 35));
    setText(status, tag::StatusCritChance, critical, 18, white, kMiddleLeft, eng::Vec2(430, 138));
    setText(status, tag::StatusCritDamage, criticalDmg, 18, white, kMiddleLeft, eng::Vec2(430, 115));
}

// ---- schedule of the buttons

void PlayerUpgrade::setVisible(bool visible) {
    eng::LayerColor::setVisible(visible);
    buttonScheduleUpdate(visible);
}

void PlayerUpgrade::buttonScheduleUpdate(bool b) {
    // The panel can be shown or hidden before its scroll view exists, and then there are no
    // buttons to schedule.
    if (!scrollView) return;
    // Accepts null, so a row whose button was never made is passed over.
    auto apply = [b](eng::Node* button) {
        if (!button) return;
        if (b)
            button->scheduleUpdate();
        else
            button->unscheduleUpdate();
    };
    apply(scrollView->getChildByTag(kLvUpBtn));
    for (int i = 0; i < kSkillRows; ++i) apply(scrollView->getChildByTag(skillRowBtn(i)));
    // What the rows show may have changed while nobody looked.
    if (b) ++refreshCount;
}

// ---- the panel's windows

void PlayerUpgrade::showEquip() {
    EquipmentWindow::Owner owner;
    owner.buttonScheduleUpdate = [this](bool b) { buttonScheduleUpdate(b); };
    owner.showMiniPlayer = [this] { showMiniPlayer(); };
    // The window receives pointers to this panel's own fields, not copies, so the panel must
    // outlive any use the window makes of them. The same holds for the callbacks, which capture
    // this.
    owner.equipTab = &equipTab;
    owner.attackPattern = &attackPattern;
    EquipmentWindow::open(game(), std::move(owner));
}

void PlayerUpgrade::showStory() {
    // Passes the schedule switch along so that the list can pause and resume the row buttons.
    StoryList::open(game(), [this](bool b) { buttonScheduleUpdate(b); });
}
