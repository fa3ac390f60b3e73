// The equipment window: opening, shared pieces, profile and draw offer, the hero preview, the
// kind tabs with the catalogue grid, and wearing an item.
//
// Sections: opening | shared pieces | window | preview | tabs, list and bonus | cells and wearing.
#include "screens/panels/EquipmentWindow.h"

#include <algorithm>
#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "model/DataManager.h"
#include "model/Utils.h"
#include "screens/battle/Game.h"
#include "screens/battle/Player.h"
#include "screens/common/PanelParts.h"
#include "screens/common/ScreenEvents.h"
#include "screens/common/ScreenTags.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"

namespace {

// Anchor points are fractions of a node's own size, so the one chosen decides which way a text
// grows: kMiddleLeft extends to the right of its position, kMiddleRight to the left.
const eng::Vec2 kCentre(0.5f, 0.5f);
const eng::Vec2 kMiddleLeft(0, 0.5f);
const eng::Vec2 kMiddleRight(1, 0.5f);
const eng::Vec2 kBottomLeft(0, 0);
const eng::Vec2 kBottomRight(1, 0);
const eng::Vec2 kMiddleBottom(0.5f, 0);

const eng::Color3B kGreyText(93, 93, 93);
const eng::Color3B kDarkText(51, 51, 51);
// The tab and cell colours are handed to setColor on grey artwork frames, so they work as tints
// that tell the states apart; no separate frame is loaded for each state.
const eng::Color3B kTabOff(146, 146, 146);
const eng::Color3B kTabOn(255, 168, 0);
const eng::Color3B kOwnedCell(146, 146, 146);
const eng::Color3B kMissingCell(51, 51, 51);
const eng::Color3B kBonusBoxColour(61, 141, 142);

const eng::Size kWindowSize(550, 850);
const eng::Size kListSize(491, 338);
const eng::Size kBonusSize(486, 109);
const eng::Size kGridSize(490, 290);
const eng::Rect kInsets30(30, 30, 30, 30);
// Row pitch of the grid. The visible grid is 290 high, so about two and a half rows show at once
// and the cut row hints that the list scrolls.
constexpr float kCellHeight = 115;

// The preview's attack: three frames of 0.22 s in all, the dash out and back in as long.
constexpr float kAttackFrameTime = 0.07333333f;
// One way of the dash; out and back take 0.22 s, the length of the three attack frames. Change
// this together with kAttackFrameTime, or the hero will still be sliding after the strike ends, or
// stand waiting for it.
constexpr float kDashTime = 0.11f;
constexpr float kStandTime = 1.0f;
constexpr float kLoopPause = 0.05f;
constexpr float kAuraFlashTime = 0.22f;
constexpr float kParticleTime = 0.44f;
constexpr float kCaptionGap = 4;  // between a caption and the value after it

// x and y are the start offset from the preview's position, dx and dy the distance drifted from
// there. The first row's first entry starts 75 right and 25 up, then rises 50 at 1.25 times its
// size.
struct AuraParticle {
    float x, y, dx, dy, scale;
};
// Four particles per attack pattern, from the preview's position.
constexpr AuraParticle kAuraParticles[3][4] = {
    {{75, 25, 0, 50, 1.25f}, {100, -25, 100, 25, 1.0f}, {125, -75, 75, 25, 0.75f}, {25, 50, 75, 75, 1.0f}},
    {{0, 50, 75, 25, 0.75f}, {100, 25, 100, -25, 1.25f}, {75, 25, 125, -75, 1.0f}, {75, 75, 25, 50, 1.0f}},
    {{50, 0, 25, 75, 1.0f}, {25, 100, -25, 100, 0.75f}, {25, 75, -75, 125, 1.25f}, {75, 75, 50, 25, 1.25f}},
};

// Fills a frame or node name from one or two numbers. A pattern with a single number ignores b, as
// printf allows surplus arguments: format(kPictureFormats[1], 7) gives "avatar_weapon_07.png".
// Results are cut at 63 characters, so keep patterns short.
std::string format(const char* pattern, int a, int b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// Indexed by kind, in the same order as kTabTexts and the model's avatar calls; a new kind needs
// an entry in both tables and a case in itemCount.
const char* const kPictureFormats[EquipmentWindow::kKinds] = {
    "avatar_form_%02d.png", "avatar_weapon_%02d.png", "avatar_aura_%02d.png"};
const char* const kTabTexts[EquipmentWindow::kKinds] = {"服 装", "武 器", "斬 撃"};

}  // namespace

// ---- opening

EquipmentWindow* EquipmentWindow::open(Game* game, Owner owner) {
    if (!game) {
        eng::log("EquipmentWindow: no battle scene to open on");
        return nullptr;
    }
    // The cast gives null both for an empty slot and for some other dialog, so held is tested as
    // well. An equipment window that is no longer open also counts as taken, which keeps new
    // contents from being built on a dialog that is going away.
    eng::Node* held = game->getChildByTag(tag::DialogSlot);
    auto* window = dynamic_cast<EquipmentWindow*>(held);
    if (held && !(window && window->isOpen())) {
        eng::log("EquipmentWindow: the dialog slot is taken");
        return nullptr;
    }
    if (window) {
        // The window stays in the scene and only its contents are renewed, so composed frames and
        // the window's own tab and pattern survive a second open.
        window->initLayer();
    } else {
        // The local reference keeps the new window alive until addChild has made the scene its
        // owner; after this block only the raw pointer is used.
        eng::RefPtr<EquipmentWindow> made = eng::makeRef<EquipmentWindow>();
        if (!made) return nullptr;
        game->addChild(made, tag::DialogSlot, tag::DialogSlot);
        window = made.get();
    }
    // The owner must be in place before showEquip, which already reads it for the button callback,
    // the selected tab and the attack pattern.
    window->owner = std::move(owner);
    window->game = game;
    window->showEquip();
    return window;
}

int EquipmentWindow::itemCount(int kind) {
    switch (kind) {
        case 0:
            return DataManager::kAvatarItems0;
        case 1:
            return DataManager::kAvatarItems1;
        case 2:
            return DataManager::kAvatarItems2;
        default:
            return 0;
    }
}

// Kinds outside 0 and 1 fall through to the coin text, so kind 2 needs no case of its own and the
// result is never null.
const char* EquipmentWindow::bonusKindText(int kind) {
    switch (kind) {
        case 0:
            return "タップダメージUP";
        case 1:
            return "クリティカルダメージUP";
        default:
            return "コイン獲得量UP";
    }
}

// The conditional yields the variable itself, not a copy, so the assignment lands either in the
// panel's integer or in ownTab. getEquipTab makes the same choice, which keeps reads and writes on
// one variable.
void EquipmentWindow::setEquipTab(int kind) {
    (owner.equipTab ? *owner.equipTab : ownTab) = kind;
}

void EquipmentWindow::setAttackPattern(int pattern) {
    (owner.attackPattern ? *owner.attackPattern : ownPattern) = pattern;
}

// Stops the panel's buttons at once and leaves their restart to the close callback. With an empty
// callback both halves do nothing.
void EquipmentWindow::pauseOwnerButtons() {
    if (owner.buttonScheduleUpdate) owner.buttonScheduleUpdate(false);
    // Copied, so the callback does not depend on what the window holds when it closes.
    setCloseCallback([resume = owner.buttonScheduleUpdate] {
        if (resume) resume(true);
    });
}

// Null while no preview sprite exists, for instance when its frame could not be loaded or other
// contents fill the dialog; callers have to check.
eng::Sprite* EquipmentWindow::getPreview() const {
    return dynamic_cast<eng::Sprite*>(getChildLayer()->getChildByName("sample"));
}

eng::ScrollView* EquipmentWindow::grid() const {
    return dynamic_cast<eng::ScrollView*>(getChildLayer()->getChildByTag(kGrid));
}

// ---- shared pieces

eng::Label* EquipmentWindow::addText(eng::Node* parent, const std::string& text, int size,
                                     const eng::Color3B& colour, const eng::Vec2& anchor, const eng::Vec2& at,
                                     float lineWidth) {
    // The label is held here until the parent takes it over. The pointer returned is borrowed and
    // stays good only while the parent keeps the child.
    eng::RefPtr<eng::Label> label = TranslateManager::getInstance()->getLabel(text, size, colour);
    if (!label || !parent) return nullptr;
    // A positive width fixes the line width for long texts; the default 0 leaves the label at its
    // natural size.
    if (lineWidth > 0) label->setDimensions(lineWidth, 0);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    parent->addChild(label);
    return label.get();
}

eng::Sprite* EquipmentWindow::addSprite(eng::Node* parent, const std::string& frame, const eng::Vec2& at) {
    return panelparts::addFrameSprite(parent, frame, at);
}

// The plate has to be a direct child of the content layer and its text must keep the name
// "labelDiamond", because refusePurchase searches exactly one level below the layer's children.
void EquipmentWindow::addPricePlate(const eng::Vec2& at) {
    eng::Sprite* plate = addSprite(getChildLayer(), "cost_bg.png", at);
    if (!plate) return;
    addSprite(plate, "tab_main_button_d.png", eng::Vec2(20, 18));
    if (eng::Label* price =
            addText(plate, std::to_string(kPrice), 20, eng::Color3B::white(), kCentre, eng::Vec2(90, 18)))
        price->setName("labelDiamond");
}

// The amount is read once, when the plate is built. It does not follow later changes by itself, so
// a view that spends diamonds has to build the plate again.
void EquipmentWindow::addDiamondBalance(const eng::Vec2& at) {
    eng::Sprite* bg = addSprite(getChildLayer(), "window_cost_bg.png", at);
    if (!bg) return;
    bg->setAnchorPoint(kMiddleRight);
    const eng::Size size = bg->getContentSize();
    addSprite(bg, "tab_main_button_d.png", eng::Vec2(27, size.height / 2));
    eng::RefPtr<eng::Label> amount =
        eng::Label::createWithBMFont("fonts/sf-intellivised.fnt", Utils::formatNumberK(model->getDiamond()));
    if (!amount) return;
    amount->setScale(0.5f);
    amount->setAnchorPoint(kMiddleRight);
    amount->setPosition(size.width - 40, size.height / 2);
    bg->addChild(amount);
}

void EquipmentWindow::refusePurchase() {
    AudioManager::getInstance()->playSE("se/error.mp3");
    eng::Node* price = nullptr;
    // The price text is a grandchild of the content layer: each child is asked for it and the
    // first match ends the search. With no plate present, only the error sound is left.
    for (const eng::RefPtr<eng::Node>& child : getChildLayer()->getChildren())
        if ((price = child->getChildByName("labelDiamond"))) break;
    if (!price) return;
    // A pulse still running from an earlier tap starts over.
    price->stopAllActions();
    // Stopping mid-stretch can leave the text at, say, 1.1 times its height, so the scale is put
    // back by hand. The colour needs no such step, since the new sequence sets red first and white
    // last.
    price->setScale(1.0f);
    // One stretch lasts 0.2 s and is used twice, so the text stays red for about 0.4 s. The lambda
    // builds fresh actions on each call, so the sequence does not hold one action object twice.
    auto stretch = [] {
        return eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.0f, 1.2f),
                                     eng::ScaleTo::create(0.1f, 1.0f, 1.0f));
    };
    price->runAction(eng::Sequence::create(
        eng::CallFunc::create([price] { price->setColor(eng::Color3B(255, 0, 0)); }), stretch(), stretch(),
        eng::CallFunc::create([price] { price->setColor(eng::Color3B::white()); })));
}

// The angles and scales are absolute, so repeating does not let the node drift. It also means the
// node ends each stretch at scale 1, so one with another scale of its own would lose it here. One
// cycle is 3 s of rest plus three turns of 0.3 s, 3.9 s in all.
void EquipmentWindow::wiggle(eng::Node* node) {
    auto turn = [](float degrees) {
        return eng::Spawn::create(eng::RotateTo::create(0.3f, degrees),
                                  eng::Sequence::create(eng::ScaleTo::create(0.15f, 1.0f, 1.2f),
                                                        eng::ScaleTo::create(0.15f, 1.0f, 1.0f)));
    };
    node->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::DelayTime::create(3.0f), turn(10), turn(-10), turn(0)).get()));
}

// ---- window

void EquipmentWindow::showEquip() {
    // Taken first because the window and all its parts are placed relative to this centre.
    screen = ScreenFrame::current();
    createWindow(kWindowSize, eng::Vec2(screen.cx, screen.cy + 50), true, true, true);
    // The draw's windows turn tap-outside closing off; the equipment window closes that way again.
    setTapClose(true);
    pauseOwnerButtons();

    // The profile comes before the preview because it lays the backdrop at the spot where
    // showPlayer then puts the hero.
    showProfile();
    showDrawOffer();
    showPlayer();
    showEquipSc();
    addDiamondBalance(eng::Vec2(screen.cx + 225, screen.cy + 425));
}

void EquipmentWindow::showProfile() {
    const float cx = screen.cx, cy = screen.cy;
    eng::Layer* content = getChildLayer();
    const eng::Color3B white = eng::Color3B::white();
    addText(content, "装備情報", 30, white, kBottomLeft, eng::Vec2(cx - 240, cy + 410));

    if (eng::Sprite* plate = addSprite(content, "avatar_profile_bg.png", eng::Vec2(cx + 111, cy + 304))) {
        addText(plate, model->getLvTitle(), 14, kDarkText, kMiddleLeft, eng::Vec2(10, 50));
        addText(plate, "女神に呼び出されて何故か戦うことを強いられているおじさん。女房が怖い。", 12,
                kGreyText, kMiddleLeft, eng::Vec2(10, 28), 240);
    }
    const int level = model->getPlayerLv();
    // Each value stands at its place, or just after its caption when the caption reaches further.
    auto captioned = [&](const std::string& caption, const std::string& value, float y, float valueX) {
        // The caption starts at cx - 10. For the level line, whose value stands at cx + 40, a
        // caption up to 46 wide leaves the value there; one 60 wide pushes it to cx + 54. This
        // keeps longer captions from running into the number.
        eng::Label* left = addText(content, caption, 16, kGreyText, kMiddleLeft, eng::Vec2(cx - 10, y));
        const float after = left ? left->getPositionX() + left->getContentSize().width + kCaptionGap : 0;
        addText(content, value, 18, kGreyText, kMiddleLeft, eng::Vec2(std::max(valueX, after), y));
    };
    captioned("レベル:", std::to_string(level), cy + 370, cx + 40);
    captioned("タップダメージ:", Utils::formatNumberK(model->getPlayerTdmg(level)), cy + 350, cx + 85);
    addSprite(content, "avatar_player_bg.png", eng::Vec2(cx - 137, cy + 280));
}

void EquipmentWindow::showDrawOffer() {
    const float cx = screen.cx, cy = screen.cy;
    addSprite(getChildLayer(), "avatar_gacha_cost.png", eng::Vec2(cx + 155, cy + 225));
    addPricePlate(eng::Vec2(cx + 155, cy + 210));

    eng::RefPtr<eng::Sprite> normal = eng::Sprite::createWithSpriteFrameName("avatar_gacha_icon.png");
    eng::RefPtr<eng::Sprite> pressed = eng::Sprite::createWithSpriteFrameName("avatar_gacha_icon.png");
    if (!normal || !pressed) return;
    // Both states use the same picture, so this slight enlargement is what shows the press.
    pressed->setScale(1.05f);
    eng::RefPtr<eng::MenuItemSprite> item =
        eng::MenuItemSprite::create(normal, pressed, [this](eng::Ref*) { tapGachaBtn(); });
    // Anchored at its foot, the icon swings about its base in wiggle and does not spin around its
    // middle.
    item->setAnchorPoint(kMiddleBottom);
    item->setPosition(cx + 35, cy + 175);
    wiggle(item);
    eng::RefPtr<eng::Menu> menu = eng::Menu::create(item);
    // With the menu at the origin, the item's position can be given in the content layer's own
    // coordinates.
    menu->setPosition(0, 0);
    getChildLayer()->addChild(menu, kDrawMenu, kDrawMenu);
}

void EquipmentWindow::tapGachaBtn() {
    if (!isOpen()) return;  // a tap while the dialog shrinks away
    // A balance of exactly 200 is enough. This only decides whether the offer opens; no diamonds
    // are taken here.
    if (model->getDiamond() < kPrice) {
        refusePurchase();
        return;
    }
    AudioManager::getInstance()->playSE("se/btn.mp3");
    gacha();
}

// ---- preview

eng::SpriteFrame* EquipmentWindow::getCombineSpriteFrame(const std::string& body, const std::string& weapon) {
    // The joined names are the cache key, so each pair is composed once and later cycles reuse it.
    // The map owns the frame and the caller borrows it.
    const std::string key = body + "+" + weapon;
    auto it = composed.find(key);
    if (it != composed.end()) return it->second.get();
    eng::RefPtr<eng::SpriteFrame> frame = Player::getCombineSpriteFrame(body, weapon);
    if (!frame) eng::log("EquipmentWindow: cannot compose \"%s\" with \"%s\"", body.c_str(), weapon.c_str());
    // A pair that cannot be composed is not tried again on every loop.
    composed[key] = frame;
    return frame.get();
}

// Public because one cycle can be started at any time: at opening, after wearing an item, or by
// the previous cycle's last action. Each start uses up one attack pattern, and the stored pattern
// is read here as an index, so it must be 0, 1 or 2.
void EquipmentWindow::showPlayer() {
    eng::Layer* content = getChildLayer();
    const eng::Vec2 at(screen.cx - 137, screen.cy + 280);
    const int pattern = getAttackPattern();
    // Removing the old sprite also drops the sequence running on it. Without this, a call in
    // mid-cycle from tapAvatar would leave two loops running side by side.
    content->removeChildByName("sample");
    eng::Sprite* sample = addSprite(content, "avatar_player_f_00_a_0.png", at);
    // The next cycle hangs on this sprite's actions, so without the sprite the preview simply
    // stops.
    if (!sample) return;
    sample->setName("sample");

    const int form = model->getEquipAvatar(0);
    const int weapon = model->getEquipAvatar(1);
    // Animation frame numbers for each pattern. Patterns 0 and 1 play 2, 1, 0 on the spot; pattern
    // 2 holds frame 1 throughout while the hero dashes 60 to the right and back.
    const int strike[3][3] = {{2, 1, 0}, {2, 1, 0}, {1, 1, 1}};
    const eng::Vec2 dash = pattern == 2 ? eng::Vec2(60, 0) : eng::Vec2(0, 0);
    std::vector<eng::RefPtr<eng::SpriteFrame>> frames;
    for (int f : strike[pattern]) {
        eng::SpriteFrame* frame = getCombineSpriteFrame(format("avatar_player_f_%02d_a_%d.png", form, f),
                                                        format("avatar_player_w_%02d_a_%d.png", weapon, f));
        // A missing frame is left out, so fewer than three entries tell the code below to fall
        // back to a plain delay. A partial strike of two frames would last only about 0.15 s.
        if (frame) frames.emplace_back(frame);
    }
    eng::SpriteFrame* stand = getCombineSpriteFrame(format("avatar_player_f_%02d_s_0.png", form),
                                                    format("avatar_player_w_%02d_s_0.png", weapon));

    // Missing frames keep the timing, so the loop never spins.
    eng::RefPtr<eng::FiniteTimeAction> attack = eng::DelayTime::create(3 * kAttackFrameTime);
    if (frames.size() == 3)
        attack = eng::Animate::create(eng::Animation::createWithSpriteFrames(frames, kAttackFrameTime).get());
    eng::RefPtr<eng::FiniteTimeAction> standing = eng::DelayTime::create(kStandTime);
    if (stand)
        standing = eng::Animate::create(eng::Animation::createWithSpriteFrames({stand}, kStandTime).get());
    // Strike and dash run together for 0.22 s, then 1 s of standing and a 0.05 s pause, so a new
    // cycle starts after 1.27 s. For patterns 0 and 1 the dash is zero and merely takes up its
    // time.
    sample->runAction(eng::Sequence::create(
        eng::Spawn::create(attack, eng::Sequence::create(eng::MoveBy::create(kDashTime, dash),
                                                         eng::MoveBy::create(kDashTime, -dash))),
        standing, eng::DelayTime::create(kLoopPause), eng::CallFunc::create([this] { showPlayer(); })));

    const DataManager::EquipAura aura = model->getEquipAura();
    // The tier and the pattern choose the flash's shape, the aura's colour tints it. It is a
    // sibling of the hero, so it does not follow the dash, and it removes itself when the strike
    // ends.
    if (eng::Sprite* flash = addSprite(content, format("p_aura_a_%02d_%d.png", aura.tier, pattern), at)) {
        flash->setColor(aura.color);
        flash->setScale(2.5f);
        flash->runAction(
            eng::Sequence::create(eng::DelayTime::create(kAuraFlashTime), eng::RemoveSelf::create()));
    }
    attackEffect(pattern);
    setAttackPattern(pattern == 2 ? 0 : pattern + 1);
}

void EquipmentWindow::attackEffect(int pattern) {
    // The pattern indexes the particle table, so values outside its three rows are turned away
    // here.
    if (pattern < 0 || pattern > 2) return;
    const DataManager::EquipAura aura = model->getEquipAura();
    const std::string frame = format("p_aura_%02d_e.png", aura.colorNo);
    const eng::Vec2 at(screen.cx - 137, screen.cy + 280);
    // Each particle drifts by its own offset while making one full turn in 0.44 s, twice the
    // strike's length, then removes itself; nothing has to clear them before the next cycle.
    for (const AuraParticle& p : kAuraParticles[pattern]) {
        eng::Sprite* particle = addSprite(getChildLayer(), frame, at + eng::Vec2(p.x, p.y));
        if (!particle) continue;
        particle->setScale(p.scale);
        particle->setColor(aura.color);
        particle->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::MoveBy::create(kParticleTime, eng::Vec2(p.dx, p.dy)),
                               eng::RotateBy::create(kParticleTime, 360)),
            eng::RemoveSelf::create()));
    }
}

// ---- tabs, list and bonus

void EquipmentWindow::showEquipSc() {
    // Runs at opening and on each tab tap. Each part is first removed by its tag and then added
    // again, so there is never a second one under the same tag for the lookups to find.
    const float cx = screen.cx, cy = screen.cy;
    eng::Layer* content = getChildLayer();
    const int k = getEquipTab();
    const eng::Color3B white = eng::Color3B::white();

    for (int t = 0; t < kKinds; ++t) {
        content->removeChildByTag(kindTab(t));
        eng::RefPtr<eng::Sprite> image = eng::Sprite::createWithSpriteFrameName("avatar_list_tab.png");
        if (!image) continue;
        const eng::Size size = image->getContentSize();
        addText(image.get(), kTabTexts[t], 20, white, kCentre,
                eng::Vec2(size.width / 2, size.height / 2 - 5));
        eng::RefPtr<eng::MenuItemSprite> item =
            eng::MenuItemSprite::create(image, image, [this, t](eng::Ref*) {
                AudioManager::getInstance()->playSE("se/tap2.mp3");
                // The choice is stored before the rebuild, which reads it back through getEquipTab
                // to colour the tabs and fill the grid.
                setEquipTab(t);
                showEquipSc();
            });
        item->setColor(t == k ? kTabOn : kTabOff);
        // The three tabs are centred at cx - 160, cx and cx + 160.
        item->setPosition(cx - 160 + 160 * t, cy + 149);
        eng::RefPtr<eng::Menu> menu = eng::Menu::create(item);
        menu->setPosition(0, 0);
        content->addChild(menu, kindTab(t), kindTab(t));
    }

    content->removeChildByTag(kListBg);
    eng::RefPtr<eng::Scale9Sprite> list =
        eng::Scale9Sprite::createWithSpriteFrameName("avatar_list_tab_bg.png", kInsets30);
    if (list) {
        list->setContentSize(kListSize);
        list->setPosition(cx, cy - 50);
        content->addChild(list, kListBg, kListBg);
        // The bonus kind and the completion share the list's header band on two lines (9 above and
        // 9 below the one line they would share): on the weapon tab one line holds 500 px of text
        // in 450.
        addText(list.get(), std::string("装備品ボーナス:") + bonusKindText(k), 16, white, kBottomLeft,
                eng::Vec2(20, 314));
    }

    content->removeChildByTag(kBonusBox);
    if (eng::RefPtr<eng::Scale9Sprite> box =
            eng::Scale9Sprite::createWithSpriteFrameName("avatar_bonus_bg.png", kInsets30)) {
        box->setContentSize(kBonusSize);
        box->setColor(kBonusBoxColour);
        box->setPosition(cx, cy - 270);
        content->addChild(box, kBonusBox, kBonusBox);
        // Has to follow addChild, because showSpSkill looks the box up by its tag on the content
        // layer. The box is new, so it makes a new label.
        showSpSkill();
        addSprite(box.get(), "avatar_bonus_1.png", eng::Vec2(60, 86));
    }

    content->removeChildByTag(kGrid);
    const int count = itemCount(k);
    eng::RefPtr<eng::ScrollView> view = eng::ScrollView::create();
    if (!view) return;
    view->setContentSize(kGridSize);
    view->setBounceEnabled(true);
    view->setScrollBarWidth(5);
    view->setScrollBarPositionFromCorner(eng::Vec2(5, 5));
    view->setScrollBarColor(white);
    view->setScrollBarOpacity(200);
    view->setAnchorPoint(kCentre);
    view->setPosition(cx, cy - 70);
    // Rows are rounded up to hold an incomplete last one: 21 items make 7 rows and a height of
    // 805, 22 items make 8 rows and 920. This must be set before the cells are built, since
    // showAvatar measures down from this height.
    view->setInnerContainerSize(eng::Size(kGridSize.width, kCellHeight * ((count + 2) / 3)));
    content->addChild(view, kGrid, kGrid);

    int owned = 0;
    for (int id = 0; id < count; ++id) {
        showAvatar(view.get(), id, k);
        if (model->hasAvatar(id, k)) ++owned;
    }
    // Whole percent, rounded down: 5 of 12 gives 41, and 100 appears only when nothing is missing.
    // The test avoids dividing by zero for an empty kind.
    const int percent = count > 0 ? owned * 100 / count : 0;
    char complete[64];
    // The last percent sign is the full-width character, which printf treats as ordinary text, so
    // it is not doubled. The line is written after the loop because the owned count is only known
    // then.
    std::snprintf(complete, sizeof complete, "コンプリート %d/%d (%d％)", owned, count, percent);
    if (list) addText(list.get(), complete, 16, white, kBottomRight, eng::Vec2(470, 296));
}

// Shows the effect of the item worn in the selected tab. An existing label only gets new text, so
// wearing an item does not require rebuilding the box.
void EquipmentWindow::showSpSkill() {
    eng::Node* box = getChildLayer()->getChildByTag(kBonusBox);
    if (!box) return;
    const int k = getEquipTab();
    const std::string detail = TranslateManager::getInstance()->getAvatarDetail(model->getEquipAvatar(k), k);
    if (auto* label = dynamic_cast<eng::Label*>(box->getChildByName("label"))) {
        label->setString(detail);
        return;
    }
    if (eng::Label* made = addText(box, detail, 20, eng::Color3B::white(), kMiddleLeft, eng::Vec2(30, 60)))
        made->setName("label");
}

// ---- cells and wearing

void EquipmentWindow::showAvatar(eng::ScrollView* view, int id, int kind) {
    if (!view || kind < 0 || kind >= kKinds) return;
    const float h = view->getInnerContainerSize().height;
    // Three columns, filled from the top; the height is subtracted because y grows upwards. With
    // an inner height of 460, item 4 is in column 1 of row 1, at x = 89 + 156 = 245 and y = 460 -
    // 50 - 115 = 295.
    const eng::Vec2 at(89 + 156 * (id % 3), h - 50 - kCellHeight * (id / 3));
    const bool owned = model->hasAvatar(id, kind);
    const bool worn = model->getEquipAvatar(kind) == id;

    // The kind is part of the name, and removing by name first lets one cell be rebuilt without
    // touching its neighbours.
    const std::string buttonName = format("btn_%d_%d", id, kind);
    view->removeChildByName(buttonName);
    eng::RefPtr<eng::Button> button =
        eng::Button::create("avatar_list_waku.png", "", "", eng::TextureType::Plist);
    if (!button) return;
    button->setName(buttonName);
    button->setPosition(at);
    button->setColor(owned ? kOwnedCell : kMissingCell);
    // Only a cell that a tap would change answers the press by zooming; missing and already worn
    // items stay still.
    button->setZoomScale(owned && !worn ? 0.1f : 0.0f);
    button->addTouchEventListener([this, id, kind](eng::Ref*, eng::Button::TouchEventType type) {
        if (type == eng::Button::TouchEventType::Ended) tapAvatar(id, kind);
    });
    view->addChild(button);

    // The picture, plate and stars of a cell are held together, so a rebuild replaces them too.
    const std::string cellName = format("cell_%d_%d", id, kind);
    view->removeChildByName(cellName);
    eng::RefPtr<eng::Node> cell = eng::Node::create();
    cell->setName(cellName);
    view->addChild(cell);

    // The cell frame serves as the mask, slightly reduced so that the button's border stays
    // visible around the clipped picture.
    eng::RefPtr<eng::Sprite> stencil = eng::Sprite::createWithSpriteFrameName("avatar_list_waku.png");
    eng::RefPtr<eng::Sprite> picture =
        eng::Sprite::createWithSpriteFrameName(format(kPictureFormats[kind], id));
    if (stencil && picture) {
        stencil->setScale(0.98f);
        eng::RefPtr<eng::ClippingNode> clip = eng::ClippingNode::create(stencil);
        clip->setAlphaThreshold(0);
        clip->setPosition(at);
        picture->setScale(0.45f);
        // Tinting with black leaves only the outline, so a missing item is hinted at without being
        // shown.
        if (!owned) picture->setColor(eng::Color3B::black());
        clip->addChild(picture);
        cell->addChild(clip);
    }
    if (eng::Sprite* plate = addSprite(cell, "avatar_list_label.png", at)) {
        const int percent = TranslateManager::getInstance()->getAvatarUpPercent(id, kind);
        addText(plate, format("+%d%%", percent), 18, eng::Color3B::white(), kCentre, eng::Vec2(35, 20));
    }
    const int stars = TranslateManager::getInstance()->getAvatarRarity(id, kind);
    // Stars run downwards along the right side, 12 apart: three of them sit 35, 23 and 11 above
    // the cell's centre. A rarity of 0 draws none.
    for (int j = 0; j < stars; ++j) addSprite(cell, "avatar_star.png", at + eng::Vec2(60, 35 - 12 * j));

    if (worn) {
        // The mark hangs on the view under one name, not inside the cell, so building the newly
        // worn cell removes the mark from the old one. Rebuilding a cell that is no longer worn
        // does not clear it.
        view->removeChildByName("equip");
        if (eng::Sprite* mark = addSprite(view, "avatar_list_e.png", at)) mark->setName("equip");
    }
}

void EquipmentWindow::tapAvatar(int id, int kind) {
    if (!isOpen() || !model->hasAvatar(id, kind)) return;
    const int worn = model->getEquipAvatar(kind);
    if (worn == id) return;
    AudioManager::getInstance()->playSE("se/tap2.mp3");
    // The model changes first, because the cells, the preview and the bonus text all read the worn
    // item from it. The old cell is rebuilt to become tappable again, then the new one, which
    // moves the mark.
    model->setEquipAvatar(id, kind);
    showAvatar(grid(), worn, kind);
    showAvatar(grid(), id, kind);
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event::PlayerReload);
    showPlayer();
    // Comes after the model change so that the panel's portrait is redrawn with the new item.
    if (owner.showMiniPlayer) owner.showMiniPlayer();
    showSpSkill();
}
