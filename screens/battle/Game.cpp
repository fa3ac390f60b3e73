// The battle scene's construction, its hidden panels, side buttons, trophy rule, new-armour window,
// panel toggles and the refresh calls other screens make.
//
// Sections: scene and init | background builder and characters | panels and toggles | side
// buttons and the trophy rule | new-armour window | refreshes | stories and hints | exit.
#include "screens/battle/Game.h"

#include <string>
#include <utility>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/ParticleSystem.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "model/DataManager.h"
#include "screens/battle/ArmorSkill.h"
#include "screens/battle/BgObj.h"
#include "screens/battle/Mercenary.h"
#include "screens/battle/Mob.h"
#include "screens/battle/Player.h"
#include "screens/battle/Skill.h"
#include "screens/battle/UI.h"
#include "screens/common/Modal.h"
#include "screens/common/ScreenEvents.h"
#include "screens/common/ScreenTags.h"
#include "screens/panels/MercenaryUpgrade.h"
#include "screens/panels/PlayerUpgrade.h"
#include "screens/panels/Relic.h"
#include "screens/panels/Shop.h"
#include "screens/story/Scenario.h"
#include "screens/windows/Achievement.h"
#include "screens/windows/Setting.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"

namespace {

constexpr const char* kBgm = "bgm/main_bgm.mp3";
constexpr const char* kButtonSound = "se/btn.mp3";
constexpr const char* kHintImage = "op/tutorial_img_01.png";

// Tutorial states in which opening a panel advances the tutorial.
constexpr int kTutorialOpensHeroPanel = 7;
constexpr int kTutorialOpensPartyPanel = 19;

// Help pages shown once.
constexpr int kHelpTrophy = 2;
// The number matches the story file played with it: 7 goes with _help_07.plist, 8 with
// _help_08.plist and the trophy's 2 with _help_02.plist. Keep both in step when adding a help
// page.
constexpr int kHelpPrestige = 7;
constexpr int kHelpRelic = 8;

// The pattern must hold exactly one int conversion, since one int is passed. The result is cut at
// 63 characters, which the short image and plist names used here stay well under.
std::string format(const char* pattern, int n) {
    char text[64];
    snprintf(text, sizeof text, pattern, n);
    return text;
}

// A texture drawn tiled (repeat wrapping, linear filtering) over `rect`; a plain sprite when the
// image is missing (the engine logs it).
eng::RefPtr<eng::Sprite> tiledSprite(const std::string& file, const eng::Rect& rect) {
    eng::RefPtr<eng::Texture> texture = eng::TextureCache::getInstance()->addImage(file);
    if (!texture) return eng::Sprite::create();
    // Repeat wrapping lets `rect` be larger than the image: the part beyond the image's edge shows
    // the image again instead of stretching it.
    texture->setTexParameters({true, true});
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithTexture(texture, rect);
    // A fully opaque image is copied without blending, which the software renderer does much faster.
    bool opaque = true;
    // The alpha is the top byte of each pixel, so 0x80ffffff >> 24 gives 0x80 and the image counts
    // as translucent. One such pixel settles it and ends the scan; a fully opaque image is read to
    // its end.
    for (uint32_t pixel : texture->getPixels()) {
        if ((pixel >> 24) != 0xff) {
            opaque = false;
            break;
        }
    }
    if (sprite && opaque) sprite->setBlendMode(eng::BlendMode::None);
    return sprite;
}

// The description of an armour type with its chance written in for the first "%d". The texts
// come from a table, so they are never used as a printf format.
std::string armorTypeText(const std::string& pattern, int chance) {
    std::string text = pattern;
    const size_t at = text.find("%d");
    // The two characters of "%d" are replaced by the number, so "%d%" with 13 becomes "13%". A
    // text without the placeholder comes back unchanged, and other percent signs stay as they are.
    if (at != std::string::npos) text.replace(at, 2, std::to_string(chance));
    return text;
}

}  // namespace

// ---- scene and init ----------------------------------------------------------------------------

eng::RefPtr<eng::Scene> Game::scene() {
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    if (!scene) return nullptr;
    if (eng::RefPtr<Game> layer = create())
        scene->addChild(layer);
    else
        eng::log("Game: the battle scene could not be built");
    return scene;
}

eng::RefPtr<Game> Game::create() {
    return eng::makeRef<Game>();
}

// Defined here because the header only forward-declares Mob, while destroying the `mobs` list
// releases references to it and needs the full type.
Game::~Game() = default;

bool Game::init() {
    if (!eng::Layer::init()) return false;
    AudioManager::getInstance()->playBGM(kBgm);
    model = DataManager::getInstance();
    // Read before anything is built: the header, background, buttons and panels below take their
    // places from these values.
    screen = ScreenFrame::current();

    eng::RefPtr<UI> ui = UI::create();
    if (!ui) return false;
    // A raw pointer kept beside the local reference. Once init returns, the layer's child list is
    // what keeps the display alive, so `hud` is valid as long as it remains a child.
    hud = ui.get();
    hud->showHeader();
    hud->setName("ui");
    // The same tag value serves as z-order and as lookup key, here and for the layer's other
    // children, so changing a tag's number also changes what is drawn over what.
    addChild(hud, tag::Hud, tag::Hud);
    addHeader();
    addFooterBackground();
    showBg1();
    showStage();
    showMob(false);
    // During the tutorial the scene starts without the footer, the characters and the side
    // buttons. The battle layer they stand on already exists, because showBg1 ran above.
    if (model->getTutorialEndFlg()) {
        hud->showFooter();
        initCharactor();
        addSideButtons();
    }
    initMenuLayer();
    showArea();
    addSkillButtons();
    showMainStatus();
    addListeners();
    scheduleUpdate();
    playPrestigeStory();
    // The callback captures this layer, so the listener is kept in a field for onExit to take out
    // of the dispatcher.
    achievementListener = eng::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        event::ReloadAchievement, [this](eng::EventCustom*) { showAchievementBtn(); });
    addArmorSkillIcons();
    scheduleOnce([this](float) { show2xBtn(); }, 5.0f, "show2xBtn");
    showVaruPopupWindow();
    addKeyListener();
    return true;
}

void Game::addHeader() {
    eng::RefPtr<eng::Sprite> header = eng::Sprite::createWithSpriteFrameName("main_header_bg.png");
    if (!header) return;
    header->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    header->setPosition(screen.cx, screen.H + screen.oy);
    addChild(header, tag::HeaderBg, tag::HeaderBg);
}

void Game::addFooterBackground() {
    eng::RefPtr<eng::Sprite> footer =
        tiledSprite("main_bg/main_bg_footer.png", eng::Rect(0, 0, screen.W + 2 * screen.ox, 512));
    footer->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    footer->setPosition(screen.cx, 0);
    addChild(footer, tag::FooterBg, tag::FooterBg);
}

void Game::addListeners() {
    eng::RefPtr<eng::EventListenerTouchOneByOne> touch = eng::EventListenerTouchOneByOne::create();
    // Touches are not swallowed, so a tap that strikes the monster can still reach other
    // listeners. onTouchBegan has to return true, or the matching onTouchEnded would not arrive;
    // the strike happens on release.
    touch->setSwallowTouches(false);
    touch->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    touch->onTouchEnded = [this](eng::Touch* t, eng::Event*) { tap(t->getLocation()); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch.get(),
                                                                                               this);
}

void Game::addSkillButtons() {
    for (int s = 0; s < 6; ++s) {
        eng::RefPtr<Skill> button = Skill::create();
        if (!button) continue;
        button->setSkillNo(s);
        // Six slots, 95 apart, centred on the screen: slot 0 lies 238 left of the centre and slot
        // 5 lies 237 right of it. The height scales with the screen, 230 at H = 1024.
        button->setPosition(screen.cx - 238 + 95 * static_cast<float>(s), screen.H * 230 / 1024 + screen.oy);
        addChild(button, tag::skillButton(s), tag::skillButton(s));
    }
}

// Only once the first companion owns its second armour; an icon already there stays.
void Game::addArmorSkillIcons() {
    if (!model->hasMercenaryArmor(0, 1)) return;
    for (int t = 1; t <= 5; ++t) {
        // The tag check makes a repeated call add just the icons that are still absent. Icon 1
        // stands 57 left of the centre and icon 5 stands 63 right of it.
        if (getChildByTag(tag::armorSkill(t))) continue;
        eng::RefPtr<ArmorSkill> icon = ArmorSkill::create(t);
        if (!icon) continue;
        icon->setPosition(screen.cx - 87 + 30 * static_cast<float>(t), screen.top - 60);
        addChild(icon, tag::armorSkill(t), tag::armorSkill(t));
    }
}

void Game::playPrestigeStory() {
    if (model->getPrestigeMovie() <= 0) return;
    // Cleared before the story starts, so building the scene again does not replay it.
    model->setPrestigeMovie(0);
    std::function<void()> then;
    // The new-armour window waits for the story's end. Zero means no armour to announce, so the
    // code for companion 0 with armour 0 never opens the window.
    if (model->getPrestigeArmor() > 0) then = [this] { showPrestigeArmor(); };
    if (model->isShowHelp(kHelpPrestige))
        playHelp(kHelpPrestige, "story/_help_07.plist", std::move(then));
    else
        playStory("story/_risutora.plist", std::move(then));  // not recorded
}

// ---- background builder and characters ---------------------------------------------------------

void Game::showBg1() {
    // Removing the layer takes the old strips, hero and companions with it. A caller that wants
    // characters on the new layer has to run initCharactor afterwards.
    removeChildByTag(tag::BattleLayer);
    // These point at strips owned by the layer just removed, so they are reset at once. A strip
    // that cannot be built below leaves its pointer null.
    b = c = d = e = nullptr;
    eng::TextureCache* textures = eng::TextureCache::getInstance();
    const int prev = model->getPrevBgNo();
    // The cache lets go of the previous background's sheet and sky before the new ones are loaded,
    // so old backgrounds do not pile up in it as the areas go by.
    textures->removeTextureForKey(bgSheetImage(prev));
    textures->removeTextureForKey(skyImage(prev));

    eng::RefPtr<eng::Layer> layer = eng::Layer::create();
    addChild(layer, tag::BattleLayer, tag::BattleLayer);
    const int bg = model->getBgNo();
    // The sheet's frames are registered before the strips are created from them. Background 3 uses
    // images/bg3.plist with images/bg3.png, and its first strip is main_bg_b_03.png.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(format("images/bg%d.plist", bg),
                                                                  bgSheetImage(bg));

    eng::RefPtr<eng::Sprite> sky = tiledSprite(skyImage(bg), eng::Rect(0, 0, screen.W + screen.ox, 512));
    sky->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    sky->setPosition(screen.cx, screen.top);
    layer->addChild(sky, tag::Sky, tag::Sky);

    struct Strip {
        const char* format;
        eng::Vec2 anchor;
        float y;
        int tag;
        float speed;  // 0: the strip's own
        BgObj** field;
    };
    // One row for each scrolling strip, with the field that will point to it. Strips b and e get
    // an explicit speed; the 0 of c and d is a marker that leaves the speed BgObj gave them, not a
    // request to stand still.
    const Strip strips[] = {
        {"main_bg_b_%02d.png", {0, 1}, screen.top, tag::StripB, -800, &b},
        {"main_bg_c_%02d.png", {0, 0}, screen.top - 512, tag::StripC, 0, &c},
        {"main_bg_d_%02d.png", {0, 1}, screen.top, tag::StripD, 0, &d},
        {"main_bg_e_%02d.png", {0, 1}, screen.top - 384, tag::StripE, -1200, &e},
    };
    for (const Strip& s : strips) {
        eng::RefPtr<BgObj> strip = BgObj::create(format(s.format, bg));
        if (!strip) continue;
        strip->setAnchorPoint(s.anchor);
        strip->setPosition(0, s.y);
        if (s.speed != 0) strip->setSpeed(s.speed);
        layer->addChild(strip, s.tag, s.tag);
        *s.field = strip.get();
    }

    eng::RefPtr<eng::Sprite> ground = eng::Sprite::create();
    // A sprite without a texture, sized by its rectangle and coloured below, makes a plain block.
    // It covers the area from 520 to 890 below the top edge.
    ground->setTextureRect(eng::Rect(0, 0, screen.W + 2 * screen.ox, 370));
    ground->setColor(eng::Color3B(64, 40, 48));
    ground->setBlendMode(eng::BlendMode::None);  // opaque
    ground->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    ground->setPosition(screen.cx, screen.top - 384 - 136);  // 136 below strip e
    layer->addChild(ground, tag::Ground, tag::Ground);
}

std::string Game::bgSheetImage(int bg) {
    return format("images/bg%d.png", bg);
}

std::string Game::skyImage(int bg) {
    return format("main_bg/main_bg_a_%02d.png", bg);
}

void Game::preloadBackground(int bg) {
    eng::TextureCache* textures = eng::TextureCache::getInstance();
    // The names come from the same helpers that showBg1 uses, so the cache keys match and the
    // later load finds these images already there.
    textures->addImageAsync(bgSheetImage(bg));
    textures->addImageAsync(skyImage(bg));
}

eng::Node* Game::getBattleLayer() const {
    // Looked up on each call instead of being stored, because showBg1 replaces the layer. Null
    // when there is none, so callers have to check.
    return getChildByTag(tag::BattleLayer);
}

void Game::initCharactor() {
    // Nothing here removes characters added earlier; they go when showBg1 drops their layer.
    eng::Node* layer = getBattleLayer();
    if (!layer) return;
    if (eng::RefPtr<Player> player = Player::create()) {
        player->addEvents();
        player->setPosition(screen.cx - 32, screen.top - 470);
        layer->addChild(player, tag::Player, tag::Player);
        player->startMove();
    }
    // The hired companions in rows of three; hiring goes in order, so the first unhired ends them.
    float g = -160, f = 470;
    // Each row starts with a step of -120 and goes on with two of +30, so it begins 60 further
    // left than the last. The offsets (g, f) run (-280, 410), (-250, 440), (-220, 470), then
    // (-340, 410) for the fourth companion.
    for (int i = 0; i < DataManager::kMercenaryCount && model->getMercenaryLv(i) != 0; ++i) {
        g += i % 3 != 0 ? 30 : -120;
        f += i % 3 != 0 ? 30 : -60;
        eng::RefPtr<Mercenary> companion = Mercenary::create(i);
        // The offsets have already moved on, so a companion that cannot be built leaves a gap and
        // the others keep their places.
        if (!companion) continue;
        companion->setPosition(screen.cx + g, screen.top - f);
        // The z-order follows the height, not the tag: f = 410, 440 and 470 give 2634, 2604 and
        // 2574, so the first of a row is drawn over the other two.
        layer->addChild(companion, static_cast<int>(3044 - f), tag::Mercenary);
        companion->startMove();
    }
}

// ---- panels and toggles -------------------------------------------------------------------------

void Game::initMenuLayer() {
    const std::pair<int, eng::RefPtr<eng::Node>> panels[] = {
        {tag::PlayerUpgrade, PlayerUpgrade::create()},
        {tag::MercenaryUpgrade, MercenaryUpgrade::create()},
        {tag::Relic, Relic::create()},
        {tag::Shop, Shop::create()},
    };
    // The panels are built once and kept hidden, so opening one later just flips its visibility.
    // One that failed is logged and skipped; the toggles and refreshes cope with its absence.
    for (const auto& [panelTag, panel] : panels) {
        if (!panel) {
            eng::log("Game: panel %d could not be built", panelTag);
            continue;
        }
        panel->setPosition(0, 0);
        panel->setVisible(false);
        addChild(panel, panelTag, panelTag);
    }
}

bool Game::togglePanel(int tag, bool& wasVisible) {
    eng::Node* panel = getChildByTag(tag);
    // Set before the missing-panel return, so the caller's flag has a defined value (false) in
    // that case too.
    wasVisible = panel && panel->isVisible();
    if (!panel) {
        eng::log("Game: no panel %d to toggle", tag);
        return false;
    }
    panel->setVisible(!wasVisible);
    return true;
}

bool Game::isVisiblePanel(int tag) const {
    eng::Node* panel = getChildByTag(tag);
    return panel && panel->isVisible();
}

void Game::togglePlayerUpgrade() {
    bool wasVisible = false;
    // Closing the panel or finding none ends here. Just an actual opening can advance the
    // tutorial, and then only from the state that waits for this panel.
    if (!togglePanel(tag::PlayerUpgrade, wasVisible) || wasVisible) return;
    if (model->getTutorialState() == kTutorialOpensHeroPanel) model->incTutorialState();
}

void Game::toggleMercenaryUpgrade() {
    // Logs the state before the toggle: 1 means the panel is about to close.
    eng::log("toggle %d", isVisibleMercenaryUpgrade() ? 1 : 0);
    bool wasVisible = false;
    if (!togglePanel(tag::MercenaryUpgrade, wasVisible) || wasVisible) return;
    if (model->getTutorialState() == kTutorialOpensPartyPanel) model->incTutorialState();
}

void Game::toggleRelic() {
    eng::log("toggle %d", isVisibleRelic() ? 1 : 0);
    bool wasVisible = false;
    if (!togglePanel(tag::Relic, wasVisible) || wasVisible) return;
    // The help plays on an opening while it is still due; playHelp marks it, and the blinking hint
    // follows when the story ends.
    if (model->isShowHelp(kHelpRelic))
        playHelp(kHelpRelic, "story/_help_08.plist",
                 [this] { blinkHint(eng::Vec2(screen.cx + 180, screen.cy - 60)); });
}

void Game::toggleShop() {
    eng::log("toggle %d", isVisibleShop() ? 1 : 0);
    bool wasVisible = false;
    togglePanel(tag::Shop, wasVisible);
}

bool Game::isVisiblePlayerUpgrade() {
    return isVisiblePanel(tag::PlayerUpgrade);
}

bool Game::isVisibleMercenaryUpgrade() {
    return isVisiblePanel(tag::MercenaryUpgrade);
}

bool Game::isVisibleRelic() {
    return isVisiblePanel(tag::Relic);
}

bool Game::isVisibleShop() {
    return isVisiblePanel(tag::Shop);
}

// ---- side buttons and the trophy rule -----------------------------------------------------------

eng::MenuItemSprite* Game::addSideButton(const std::string& frame, int tag, float y,
                                         std::function<void()> onTap) {
    // The old button goes first, so a repeated call replaces it rather than stacking a second one.
    // If the frame is then missing, the place stays empty and null is returned.
    removeChildByTag(tag);
    eng::RefPtr<eng::Sprite> image = eng::Sprite::createWithSpriteFrameName(frame);
    if (!image) return nullptr;
    eng::RefPtr<eng::MenuItemSprite> item = eng::MenuItemSprite::create(
        image.get(), image.get(), [onTap = std::move(onTap)](eng::Ref*) { onTap(); });
    if (!item) return nullptr;
    item->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
    item->setPosition(screen.ox + 10, y);
    eng::RefPtr<eng::Menu> menu = eng::Menu::create(item);
    // With the menu at the origin, the item's position above is in the layer's own coordinates.
    menu->setPosition(0, 0);
    addChild(menu, tag, tag);
    // The menu owns the item, so this pointer is good until the button is removed or rebuilt under
    // the same tag.
    return item.get();
}

void Game::addSideButtons() {
    addSettingButton();
    showAchievementBtn();
    showVaruAdBtn();
}

void Game::addSettingButton() {
    addSideButton("main_setting.png", tag::SettingButton, screen.top - 130, [this] {
        AudioManager::getInstance()->playSE(kButtonSound);
        openSetting();
    });
}

void Game::showAchievementBtn() {
    if (!model->getTutorialEndFlg()) return;
    int state = 0;
    for (int a = 0; a < DataManager::kAchievementCount && state == 0; ++a)
        if (model->getAchievementLv(a) <= 4 && model->getAchivementPercent(a) >= 100) state = 1;
    // The button is rebuilt only when its picture has to change. `trophyState` starts at -1, which
    // equals neither 0 nor 1, so the first call that gets this far builds it.
    if (state == trophyState) return;
    trophyState = state;
    addSideButton(state ? "main_trophy_1.png" : "main_trophy_0.png", tag::TrophyButton, screen.top - 210,
                  [this] { tapTrophy(); });
}

void Game::tapTrophy() {
    AudioManager::getInstance()->playSE(kButtonSound);
    if (model->isShowHelp(kHelpTrophy))
        playHelp(kHelpTrophy, "story/_help_02.plist", [this] { openAchievement(); });
    else
        openAchievement();
}

void Game::openSetting() {
    if (eng::RefPtr<Setting> window = Setting::create()) addChild(window, tag::DialogSlot, tag::DialogSlot);
}

void Game::openAchievement() {
    if (eng::RefPtr<Achievement> window = Achievement::create())
        addChild(window, tag::DialogSlot, tag::DialogSlot);
}

// ---- new-armour window --------------------------------------------------------------------------

void Game::showPrestigeArmor() {
    AudioManager::getInstance()->playSE("se/gacha.mp3");
    const int code = model->getPrestigeArmor();
    // Cleared as soon as it is read, so the same armour is not announced again.
    model->setPrestigeArmor(0);
    // The code packs companion and armour as companion * 5 + armour: 7 gives companion 1 and
    // armour 2. Armour numbers therefore have to stay within 0 to 4.
    const int m = code / 5, a = code % 5;
    eng::RefPtr<Modal> dialog = Modal::create();
    if (!dialog) return;
    dialog->createWindow(eng::Size(550, 550), true);
    addChild(dialog, tag::DialogSlot, tag::DialogSlot);
    eng::Layer* content = dialog->getChildLayer();
    TranslateManager* texts = TranslateManager::getInstance();
    const eng::Vec2 centre = screen.centre();

    if (eng::RefPtr<eng::Sprite> halo = eng::Sprite::createWithSpriteFrameName("heroes_get_bg.png")) {
        halo->setColor(eng::Color3B(0, 170, 172));
        halo->setPosition(centre);
        // 30 degrees a second, so a full turn takes 12 seconds.
        halo->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 30.0f)));
        content->addChild(halo);
    }
    if (eng::RefPtr<eng::Label> title = texts->getLabel("仲間の新装備GET!!", 36, eng::Color3B::white())) {
        title->setPosition(centre + eng::Vec2(0, 225));
        content->addChild(title);
    }
    const std::string name = texts->getMercenaryName(m) + texts->getMercenaryArmorName(m, a);
    if (eng::RefPtr<eng::Label> label = texts->getLabel(name, 20, eng::Color3B(51, 51, 51))) {
        label->setPosition(centre + eng::Vec2(0, 170));
        content->addChild(label);
    }
    if (eng::RefPtr<eng::ParticleSystem> sparkle =
            eng::ParticleSystem::create("plist/particle_texture.plist")) {
        sparkle->setName("particle");
        sparkle->setScale(0.8f);
        sparkle->setAutoRemoveOnFinish(true);
        sparkle->setPosition(centre);
        content->addChild(sparkle);
    }
    char frame[40];
    // Companion 1 with armour 2 gives heroes_01_2_s.png.
    snprintf(frame, sizeof frame, "heroes_%02d_%d_s.png", m, a);
    if (eng::RefPtr<eng::Sprite> armor = eng::Sprite::createWithSpriteFrameName(frame)) {
        armor->setPosition(centre + eng::Vec2(20, 0));
        content->addChild(armor);
    }
    eng::RefPtr<eng::Sprite> plate = eng::Sprite::createWithSpriteFrameName("heroes_get_txt.png");
    // The icon and the effect text are children of the plate, placed from its corner, so without
    // it there is nothing left to add.
    if (!plate) return;
    plate->setPosition(centre + eng::Vec2(0, -160));
    content->addChild(plate);
    const int type = texts->getMercenaryArmorType(m, a);
    if (eng::RefPtr<eng::Sprite> icon =
            eng::Sprite::createWithSpriteFrameName(texts->getMercenaryArmorTypeFileName(type))) {
        icon->setPosition(50, 45);
        plate->addChild(icon);
    }
    const auto [pattern, value] = texts->getMercenaryArmorTypeDetail(type);
    if (eng::RefPtr<eng::Label> effect =
            texts->getLabel(armorTypeText(pattern, value + 3), 20, eng::Color3B::white())) {
        // The width is fixed at 270 and the text wraps; height 0 lets the label grow with its
        // lines.
        effect->setDimensions(270, 0);
        effect->setPosition(260, 45);
        plate->addChild(effect);
    }
}

// ---- refreshes ------------------------------------------------------------------------------------

void Game::refreshShopDetail() {
    // The cast yields null for a panel that was never built, so the call then does nothing. The
    // refreshes below rely on the same check.
    if (auto* shop = dynamic_cast<Shop*>(getChildByTag(tag::Shop))) shop->refreshDetail();
}

void Game::animationDiamond() {
    if (hud) hud->animationDiamond();
    if (auto* shop = dynamic_cast<Shop*>(getChildByTag(tag::Shop))) shop->showDiamondNum();
}

void Game::showCrystalSeed() {
    if (auto* relic = dynamic_cast<Relic*>(getChildByTag(tag::Relic))) relic->showCrystalNum(false);
    if (hud) hud->animationCrystalSeed();
}

void Game::redrawMercenaryDps() {
    auto* party = dynamic_cast<MercenaryUpgrade*>(getChildByTag(tag::MercenaryUpgrade));
    if (party) party->redrawAllDps();
}

void Game::showMainStatus() {
    // Dropping the old plate first lets other screens call this again without stacking plates.
    removeChildByTag(tag::MainStatus);
    eng::RefPtr<eng::Sprite> status = eng::Sprite::createWithSpriteFrameName("main_status.png");
    if (!status) return;
    status->setPosition(screen.cx, screen.cy - 130);
    addChild(status, tag::MainStatus, tag::MainStatus);
}

// ---- stories and hints ----------------------------------------------------------------------------

void Game::playStory(const std::string& path, std::function<void()> then) {
    eng::RefPtr<Scenario> story = eng::makeRef<Scenario>();
    if (!story) return;
    story->loadFile(path);
    addChild(story, tag::StorySlot, tag::StorySlot);
    story->start();
    // An empty `then` is not installed, so a story without a follow-up simply ends.
    if (then) story->setCallBack(std::move(then));
}

void Game::playHelp(int n, const std::string& path, std::function<void()> then) {
    // Marked and recorded before the story plays, so a help page that is cut short still counts as
    // shown.
    model->setShowHelp(n);
    model->setShowStoryFile(path);
    playStory(path, std::move(then));
}

void Game::blinkHint(const eng::Vec2& at) {
    eng::RefPtr<eng::Sprite> hint = eng::Sprite::create(kHintImage);
    if (!hint) return;
    hint->setFlippedY(true);
    hint->setPosition(at);
    // Half a second in and half a second out, five times: the hint lasts 5 seconds and then takes
    // itself off the layer.
    hint->runAction(eng::Sequence::create(
        eng::Repeat::create(eng::Sequence::create(eng::FadeIn::create(0.5f), eng::FadeOut::create(0.5f)), 5),
        eng::RemoveSelf::create()));
    addChild(hint, tag::Hint, tag::Hint);
}

// ---- exit -------------------------------------------------------------------------------------------

void Game::onExit() {
    // This listener is not bound to a node, so it does not go away with the layer. Left
    // registered, it would call into a destroyed object at the next achievement event. The null
    // check makes a second exit harmless.
    if (achievementListener) {
        eng::Director::getInstance()->getEventDispatcher()->removeEventListener(achievementListener);
        achievementListener = nullptr;
    }
    eng::Layer::onExit();
}
