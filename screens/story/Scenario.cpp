/*
 * Plays a story from a property list as a layer that swallows the touches beneath it. loadFile()
 * fills storyData, and story() moves pageIndex on by one page per call and hands the page to
 * showPage(), which replaces just the elements the page names; the others stay from earlier pages.
 * Each element sits in contentLayer under its own tag, by which it is found and removed. A
 * pageIndex above the page count marks the story as over, whether end() or skip() set it. onExit()
 * clears contentLayer, after which story() and skip() do nothing.
 */
#include "screens/story/Scenario.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "screens/common/Backdrop.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"

namespace {

// init() loads the sheet under these two names and onExit() releases it by the same names, so a
// change must reach both places.
constexpr const char* kSheet = "images/story.plist";
constexpr const char* kTexture = "images/story.png";

// The speaker's name fills its 34 px plate, starting past the plate's gold edge.
constexpr int kNameSize = 26;
constexpr float kNameInset = 14.0f;

// The tint is multiplied into the picture: 130 / 255 leaves about half the brightness on the
// right, 200 / 255 about 78 % on the left.
const eng::Color3B kRightShade(130, 130, 130);
const eng::Color3B kLeftShade(200, 200, 200);

// Story texts write a line break as the two characters backslash and n.
std::string withLineBreaks(std::string text) {
    // Two characters become one, so the search goes on at the character right after the new line
    // break. Two marks in a row are therefore both found: after the first is replaced at 0, the
    // second starts at 1. The text is a copy, so the story data keeps its marks.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

// The page's value of `key` when it has the key's type; a value of another type counts as absent
// (logged), so a damaged page never shows a number as a text or a dictionary as nothing.
const eng::Value* find(const eng::ValueMap& page, const char* key, eng::Value::Type type) {
    // The result points into the page itself and is valid as long as storyData is not loaded anew
    // or cleared.
    auto it = page.find(key);
    if (it == page.end()) return nullptr;
    if (it->second.getType() != type) {
        eng::log("Scenario: \"%s\" holds no %s; taken as absent", key,
                 type == eng::Value::Type::String ? "string" : "integer");
        return nullptr;
    }
    return &it->second;
}

const eng::Value* findText(const eng::ValueMap& page, const char* key) {
    return find(page, key, eng::Value::Type::String);
}

const eng::Value* findInt(const eng::ValueMap& page, const char* key) {
    return find(page, key, eng::Value::Type::Int);
}

// A voice clip or image named by a story stays inside its folder: the name is neither absolute
// nor does it hold "..".
bool staysInFolder(const char* key, const std::string& name) {
    // Names such as "/a", "\a" and "C:a" count as absolute. The two dots are refused anywhere, so
    // "a..b" fails as well. An empty name passes, which replace() relies on: an empty image name
    // is how a page clears an element.
    const bool absolute =
        !name.empty() && (name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':'));
    if (!absolute && name.find("..") == std::string::npos) return true;
    eng::log("Scenario: \"%s\" names a path outside its folder; refused", key);
    return false;
}

// A button image: the frame with an icon centred on it.
eng::RefPtr<eng::Sprite> buttonImage(bool pressed) {
    // Frame and icon are darkened separately, while the scale is set on the frame, which carries
    // the icon with it. A missing icon still gives a usable button; a missing frame gives null.
    eng::RefPtr<eng::Sprite> base = eng::Sprite::createWithSpriteFrameName("window_button_00.png");
    if (!base) return nullptr;
    if (eng::RefPtr<eng::Sprite> icon = eng::Sprite::createWithSpriteFrameName("story_tap.png")) {
        icon->setPosition(eng::Vec2(base->getContentSize().width / 2, base->getContentSize().height / 2));
        if (pressed) icon->setColor(eng::Color3B(166, 166, 166));
        base->addChild(icon);
    }
    if (pressed) {
        base->setColor(eng::Color3B(166, 166, 166));
        base->setScale(1.05f);
    }
    return base;
}

}  // namespace

bool Scenario::init() {
    if (!eng::LayerColor::initWithColor(eng::Color4B(0, 0, 0, 0))) return false;
    // Loaded before buildFrame(), which asks for its pictures by frame name.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kTexture);

    eng::Director* director = eng::Director::getInstance();
    screen = ScreenFrame::current();

    // Nothing under the story can be touched; a tap on the page itself does nothing.
    eng::RefPtr<eng::EventListenerTouchOneByOne> touch = eng::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);

    eng::RefPtr<eng::Layer> content = eng::Layer::create();
    // A plain pointer beside the owning reference: once added, the layer is kept alive by this
    // node. onExit() sets the pointer to null, and that null is what story() and skip() test.
    contentLayer = content.get();
    addChild(content, kContent, kContent);
    // The page pops in: from a tenth of its size to 1.2 in 0.1 s, then back to full size in
    // another 0.1 s.
    contentLayer->setScale(0.1f);
    contentLayer->runAction(
        eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.2f), eng::ScaleTo::create(0.1f, 1.0f)));

    buildFrame();
    return true;
}

void Scenario::buildFrame() {
    // The width covers the margins on both sides with 5 to spare at each end: with W 640 and ox 32
    // it is 640 + 64 + 10 = 714.
    const float wideWidth = screen.W + 2 * screen.ox + 10;

    // The starting tint carries the same tag that showTint() removes, so the first page with a
    // colour replaces it instead of adding a second layer.
    contentLayer->addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 150)), kTint, kTint);
    if (eng::RefPtr<eng::Sprite> bg = backdrop::createTiled())
        contentLayer->addChild(bg, kBackdrop, kBackdrop);

    // The band reaches from top - 90 upwards and the panel below from top - 550 downwards. The
    // stage between them is 460 high, and the figures stand on top - 570, 20 below the panel's
    // upper edge.
    eng::RefPtr<eng::Sprite> band = backdrop::createSolid(eng::Size(wideWidth, 210), eng::Color3B::black());
    band->setAnchorPoint(eng::Vec2(0.5f, 0));
    band->setPosition(eng::Vec2(screen.W / 2, screen.top - 90));
    contentLayer->addChild(band, kUpperBand, kUpperBand);

    eng::RefPtr<eng::Sprite> panel =
        backdrop::createSolid(eng::Size(wideWidth, screen.H + 10), eng::Color3B::black());
    panel->setAnchorPoint(eng::Vec2(0.5f, 1));
    panel->setPosition(eng::Vec2(screen.W / 2, screen.top - 550));
    contentLayer->addChild(panel, kLowerPanel, kLowerPanel);

    if (eng::RefPtr<eng::Sprite> x = eng::Sprite::createWithSpriteFrameName("story_x.png")) {
        eng::RefPtr<eng::MenuItemSprite> item =
            eng::MenuItemSprite::create(x, x, [this](eng::Ref*) { skip(); });
        item->setPosition(eng::Vec2(screen.W + screen.ox - 60, screen.top - 90));
        eng::RefPtr<eng::Menu> menu = eng::Menu::create(item);
        menu->setPosition(eng::Vec2(0, 0));
        contentLayer->addChild(menu, kSkip, kSkip);
    }
    eng::RefPtr<eng::Sprite> normal = buttonImage(false);
    eng::RefPtr<eng::Sprite> pressed = buttonImage(true);
    // Both images are needed, or there is no button. It is this button that turns the page, since
    // a tap elsewhere on the story is merely swallowed.
    if (normal && pressed) {
        eng::RefPtr<eng::MenuItemSprite> item =
            eng::MenuItemSprite::create(normal, pressed, [this](eng::Ref*) { story(); });
        item->setPosition(eng::Vec2(screen.W + screen.ox - 100, screen.H / 2 + screen.oy - 290));
        eng::RefPtr<eng::Menu> menu = eng::Menu::create(item);
        menu->setPosition(eng::Vec2(0, 0));
        contentLayer->addChild(menu, kNext, kNext);
    }
}

void Scenario::loadFile(const std::string& path) {
    const std::string full = eng::FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) {
        eng::log("Scenario: no story file \"%s\"", path.c_str());
        // Cleared so that pages from an earlier load are not played in place of the missing file.
        storyData.clear();
        return;
    }
    storyData = eng::PropertyList::readMapFromFile(full);
}

// Returns a reference, so the empty case needs a vector that outlives the call; hence the static
// one. A file without "scenario", or with a value of another type there, counts as a story of no
// pages.
const eng::ValueVector& Scenario::pages() const {
    static const eng::ValueVector kNoPages;
    auto it = storyData.find("scenario");
    if (it == storyData.end() || it->second.getType() != eng::Value::Type::Vector) return kNoPages;
    return it->second.asValueVector();
}

int Scenario::pageCount() const {
    return static_cast<int>(pages().size());
}

// With three pages and pageIndex at 0, three calls show pages 0, 1 and 2. The fourth finds
// pageIndex equal to 3 and ends the story, which sets it to 4; a fifth returns because 4 > 3.
void Scenario::story() {
    if (!contentLayer) return;  // left the scene
    const eng::ValueVector& all = pages();
    const int n = static_cast<int>(all.size());
    if (pageIndex > n) return;  // already ended or skipped
    // A page that is not a dictionary is passed over, so the story goes on with the next one.
    while (pageIndex < n && all[static_cast<size_t>(pageIndex)].getType() != eng::Value::Type::Map) {
        eng::log("Scenario: page %d is not a dictionary; passed over", pageIndex);
        ++pageIndex;
    }
    // Also reached when the loop has passed over unusable pages at the end, so the story then
    // closes on this call instead of showing nothing.
    if (pageIndex == n) {
        end(n);
        return;
    }
    showPage(all[static_cast<size_t>(pageIndex)].asValueMap());
    ++pageIndex;
}

// Setting pageIndex past n comes first, so a further tap during the farewell can neither end the
// story again nor run the callback twice.
void Scenario::end(int n) {
    pageIndex = n + 1;
    eng::ActionList steps;
    // The callback set at this moment runs (one set later does not).
    if (callback) steps.push_back(eng::CallFunc::create(callback));
    // The content slides up and out in 0.5 s while this layer waits 0.9 s before removing itself,
    // so the slide is over by then. Until the removal the layer goes on swallowing touches.
    steps.push_back(eng::MoveBy::create(0.5f, eng::Vec2(0, 2 * screen.H + screen.oy)));
    contentLayer->runAction(eng::Sequence::create(steps));
    runAction(eng::Sequence::create(eng::DelayTime::create(0.9f), eng::RemoveSelf::create()));
}

void Scenario::skip() {
    if (!contentLayer) return;
    const int n = pageCount();
    if (pageIndex > n) return;  // ending already: the callback has run or is about to
    pageIndex = n + 1;
    AudioManager::getInstance()->playSE("se/btn.mp3");
    eng::ActionList steps;
    if (callback) steps.push_back(eng::CallFunc::create(callback));
    // The layer is first flattened to a tenth of its height, then narrowed to a tenth of its
    // width, and is removed after both. The actions run on the layer itself, so the whole story
    // shrinks.
    steps.push_back(eng::ScaleTo::create(0.1f, 1.0f, 0.1f));
    steps.push_back(eng::ScaleTo::create(0.1f, 0.1f, 0.1f));
    steps.push_back(eng::RemoveSelf::create());
    runAction(eng::Sequence::create(steps));
}

void Scenario::showPage(const eng::ValueMap& page) {
    // A voice has no element on the page, so an absent, empty or refused name simply starts no
    // clip.
    if (const eng::Value* voice = findText(page, "voice");
        voice && !voice->asString().empty() && staysInFolder("voice", voice->asString()))
        AudioManager::getInstance()->playVOICE("voice/" + voice->asString());
    showTint(page);

    std::string value;
    if (replace(page, "text", kText, value, false)) showText(value);
    if (replace(page, "name", kName, value, false)) showName(value);
    if (replace(page, "r_balloon", kRightBalloon, value, false)) showBalloon(value, true);

    // A shade applies only to a character or look that this page replaces.
    auto shaded = [&page](const char* key) {
        const eng::Value* v = findInt(page, key);
        return v && v->asInt() == 1;
    };
    // The order of these calls does not decide what covers what: the tag given to each element is
    // its z order too.
    if (replace(page, "r_chara", kRightChara, value, true))
        showFigure(value, kRightChara, true, shaded("r_shade"));
    if (replace(page, "r_look", kRightLook, value, true))
        showFigure(value, kRightLook, true, shaded("r_shade"));
    if (replace(page, "r_emotion", kRightEmotion, value, true)) showFigure(value, kRightEmotion, true, false);
    if (replace(page, "l_balloon", kLeftBalloon, value, false)) showBalloon(value, false);
    if (replace(page, "l_chara", kLeftChara, value, true))
        showFigure(value, kLeftChara, false, shaded("l_shade"));
    if (replace(page, "l_look", kLeftLook, value, true))
        showFigure(value, kLeftLook, false, shaded("l_shade"));
    if (replace(page, "l_emotion", kLeftEmotion, value, true)) showFigure(value, kLeftEmotion, false, false);
}

// True means the caller has a new element to build from `value`. An absent key, a wrong type or a
// refused image name returns false and leaves the old element standing. An empty string removes
// the old element and also returns false, so "name" set to "" takes the name plate away.
bool Scenario::replace(const eng::ValueMap& page, const char* key, int tag, std::string& value, bool image) {
    const eng::Value* v = findText(page, key);
    if (!v || (image && !staysInFolder(key, v->asString()))) return false;
    contentLayer->removeChildByTag(tag);
    value = v->asString();
    return !value.empty();
}

void Scenario::showTint(const eng::ValueMap& page) {
    const eng::Value* r = findInt(page, "color_r");
    const eng::Value* g = findInt(page, "color_g");
    const eng::Value* b = findInt(page, "color_b");
    // A colour needs all three parts; with one missing the present tint stays.
    if (!r || !g || !b) return;
    // Limited before the narrowing to 8 bits: 300 becomes 255 and -5 becomes 0, where a bare cast
    // would wrap 300 to 44.
    auto channel = [](const eng::Value* v) { return static_cast<uint8_t>(std::clamp(v->asInt(), 0, 255)); };
    contentLayer->removeChildByTag(kTint);
    contentLayer->addChild(eng::LayerColor::create(eng::Color4B(channel(r), channel(g), channel(b), 150)),
                           kTint, kTint);
}

void Scenario::showText(const std::string& value) {
    eng::RefPtr<eng::Label> label =
        TranslateManager::getInstance()->getLabel(withLineBreaks(value), 26, eng::Color3B::white());
    if (!label) return;
    // Lines wrap at 450 and the height is left open. With the anchor at the top, longer texts grow
    // downwards from top - 650 and the first line stays in place.
    label->setDimensions(450, 0);
    label->setAlignment(eng::TextHAlign::Left);
    label->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    label->setPosition(eng::Vec2(screen.cx, screen.top - 650));
    contentLayer->addChild(label, kText, kText);
}

// The label is a child of the plate, so removing the one tagged node takes both away.
void Scenario::showName(const std::string& value) {
    eng::RefPtr<eng::Sprite> plate = eng::Sprite::createWithSpriteFrameName("story_name.png");
    if (!plate) return;
    plate->setAnchorPoint(eng::Vec2(0, 0.5f));
    plate->setPosition(eng::Vec2(screen.ox, screen.top - 600));
    if (eng::RefPtr<eng::Label> label =
            TranslateManager::getInstance()->getLabel(value, kNameSize, eng::Color3B::white())) {
        label->setAnchorPoint(eng::Vec2(0, 0.5f));
        label->setPosition(eng::Vec2(kNameInset, plate->getContentSize().height / 2));
        plate->addChild(label);
    }
    contentLayer->addChild(plate, kName, kName);
}

void Scenario::showBalloon(const std::string& value, bool right) {
    eng::RefPtr<eng::Sprite> balloon = eng::Sprite::createWithSpriteFrameName("story_header_balloon.png");
    if (!balloon) return;
    // The right balloon is held by its left edge and the left one by its right edge, so each grows
    // outwards and a gap of 160 stays between them whatever the picture's width.
    balloon->setAnchorPoint(eng::Vec2(right ? 0.0f : 1.0f, 0));
    balloon->setPosition(eng::Vec2(right ? screen.cx + 80 : screen.cx - 80, screen.top - 270));
    if (eng::RefPtr<eng::Label> label =
            TranslateManager::getInstance()->getLabel(withLineBreaks(value), 26, eng::Color3B::white())) {
        label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        label->setPosition(
            eng::Vec2(balloon->getContentSize().width / 2, balloon->getContentSize().height / 2 + 10));
        balloon->addChild(label);
    }
    const int tag = right ? kRightBalloon : kLeftBalloon;
    contentLayer->addChild(balloon, tag, tag);
}

// Character, look and emotion of one side share this anchor and position, so their pictures are
// laid over one another and have to be drawn for the same lower corner. The left side is the
// mirror image of the right; the two sides overlap by up to 240 around the centre.
void Scenario::showFigure(const std::string& frame, int tag, bool right, bool shade) {
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return;  // the engine has logged the missing frame; that element stays empty
    if (right) {
        sprite->setAnchorPoint(eng::Vec2(0, 0));
        sprite->setPosition(eng::Vec2(screen.cx - 120, screen.top - 570));
    } else {
        sprite->setFlippedX(true);
        sprite->setAnchorPoint(eng::Vec2(1, 0));
        sprite->setPosition(eng::Vec2(screen.cx + 120, screen.top - 570));
    }
    if (shade) sprite->setColor(right ? kRightShade : kLeftShade);
    contentLayer->addChild(sprite, tag, tag);
}

void Scenario::onExit() {
    eng::LayerColor::onExit();
    // The content goes before the sheet, so its sprites give up their frames first. As init()
    // alone builds this content, a story that has left the scene cannot be shown again; a new one
    // is needed.
    if (contentLayer) {
        contentLayer->removeFromParent();
        contentLayer = nullptr;
    }
    // The sheet's frames hold its texture too: both go, so that the sheet's memory does.
    eng::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
    eng::TextureCache::getInstance()->removeTextureForKey(kTexture);
}
