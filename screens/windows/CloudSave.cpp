// Sections: construction and the host's answers | the refresh and the sign-in | dialogs |
// upload and restore.
#include "screens/windows/CloudSave.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "model/DataManager.h"
#include "model/Utils.h"
#include "screens/battle/Game.h"
#include "screens/common/Backdrop.h"
#include "screens/common/Modal.h"
#include "screens/common/ScreenEvents.h"
#include "screens/common/ScreenFrame.h"
#include "screens/startup/Loading.h"
#include "services/AudioManager.h"
#include "services/NativeCodeLauncher.h"
#include "services/TranslateManager.h"

namespace {

constexpr eng::Color3B kGrey(93, 93, 93);
// These names are how showBtn() finds its widgets again; the sign-in name doubles as the sign that
// they have been built.
constexpr const char* kSignIn = "button1";
constexpr const char* kSave = "button2";
constexpr const char* kLoad = "button3";
constexpr const char* kTimeName = "time_saved";

// A disabled button ignores taps and is shown greyed, so a signed-out player sees why.
void enable(eng::Button* button, bool enabled) {
    if (!button) return;
    button->setEnabled(enabled);
    button->setColor(enabled ? eng::Color3B::white() : eng::Color3B(166, 166, 166));
}

eng::EventDispatcher* events() {
    return eng::Director::getInstance()->getEventDispatcher();
}

// The parent keeps the label alive; the returned pointer is only borrowed and is null when no
// label could be made, so callers test it before styling.
eng::Label* addLabel(eng::Node* parent, const std::string& text, int size, const eng::Vec2& at,
                     const eng::Color3B& colour = eng::Color3B::white()) {
    eng::RefPtr<eng::Label> label = TranslateManager::getInstance()->getLabel(text, size, colour);
    if (!label) return nullptr;
    label->setPosition(at);
    parent->addChild(label);
    return label.get();
}

// A centred block of lines.
eng::Label* addMessage(eng::Node* parent, const std::string& text, const eng::Vec2& at, float width = 0) {
    eng::Label* label = addLabel(parent, text, 26, at, kGrey);
    if (!label) return nullptr;
    if (width > 0) label->setDimensions(width, 0);
    label->setAlignment(eng::TextHAlign::Center);
    return label;
}

}  // namespace

// ---- construction and the host's answers

CloudSave::~CloudSave() {
    // Listeners are added in init(), so a scene that was never entered still has them here, and
    // two of their lambdas hold a bare this.
    removeListeners();
}

bool CloudSave::init() {
    if (!eng::Scene::init()) return false;
    const ScreenFrame s = ScreenFrame::current();
    cx = s.cx;
    cy = s.cy;

    if (eng::RefPtr<eng::LayerColor> bg = eng::LayerColor::create(eng::Color4B(26, 26, 26, 255)))
        addChild(bg, 0, 0);
    if (eng::RefPtr<eng::Sprite> image = eng::Sprite::createWithSpriteFrameName("window_x.png")) {
        eng::RefPtr<eng::MenuItemSprite> close = eng::MenuItemSprite::create(image, image, [](eng::Ref*) {
            AudioManager::getInstance()->playSE("se/btn.mp3");
            if (eng::RefPtr<eng::Scene> game = Game::scene())
                eng::Director::getInstance()->replaceScene(game);
        });
        close->setPosition(s.W + s.ox - 50, cy + 430);
        close->setName(kCloseName);
        eng::RefPtr<eng::Menu> menu = eng::Menu::create(close);
        menu->setPosition(eng::Vec2(0, 0));
        addChild(menu);
    }
    addLabel(this, "データ移行", 36, {cx, cy + 400});
    showBtn();
    addLabels();
    addListeners();
    return true;
}

void CloudSave::addLabels() {
    addLabel(this, "保存", 26, {cx - 130, cy - 20});
    addLabel(this, "読み込み", 26, {cx + 130, cy - 20});
    addLabel(this, "※注意※", 26, {cx, cy - 250});
    if (eng::Label* warning = addLabel(
            this, "保存・読み込みは通信環境の良い所で行ってください。\nデータが破損する可能性がございます。",
            26, {cx, cy - 280})) {
        warning->setDimensions(500, 0);
        // With the anchor on the top edge, the wrapped text grows downwards from cy - 280 and
        // keeps below the heading at cy - 250.
        warning->setAnchorPoint(eng::Vec2(0.5f, 1));
    }
}

// The answers form a chain: a finished sign-in only asks for the save time, and it is the arrival
// of that time that takes down the busy overlay and redraws the buttons. A restore ends in its own
// event instead.
void CloudSave::addListeners() {
    connectedListener = events()->addCustomEventListener(
        event::ConnectedPlayGame, [](eng::EventCustom*) { NativeCodeLauncher::loadCloudSaveTime(); });
    saveTimeListener = events()->addCustomEventListener(event::LoadCloudSaveTime, [this](eng::EventCustom*) {
        removeChildByTag(kDialogTag);
        NativeCodeLauncher::dissmissProgress();
        showBtn();
    });
    restoredListener =
        events()->addCustomEventListener(event::CloudLoadSuccess, [this](eng::EventCustom*) { restored(); });
}

// Clearing the pointers lets a second call do nothing, which matters because both onExit() and the
// destructor come here. Without a director there is no dispatcher to ask, so the pointers are just
// cleared.
void CloudSave::removeListeners() {
    eng::Director* director = eng::Director::peekInstance();
    for (eng::EventListenerCustom** listener : {&connectedListener, &saveTimeListener, &restoredListener}) {
        if (*listener && director) director->getEventDispatcher()->removeEventListener(*listener);
        *listener = nullptr;
    }
}

void CloudSave::onEnter() {
    eng::Scene::onEnter();
    // The overlay goes up before the request, so that even an immediate answer finds it and can
    // remove it.
    execWindow();
    NativeCodeLauncher::loadCloudSaveTime();
}

void CloudSave::onExit() {
    // From here on, late host answers no longer reach this scene. onEnter() does not add the
    // listeners again, so one instance serves one showing.
    removeListeners();
    eng::Scene::onExit();
}

// The restored file is on disk and loaded; the model is dropped so that everything, memory-only
// values included, comes from the file again, and the game restarts through the loading scene.
void CloudSave::restored() {
    DataManager::destroyInstance();
    // The scene change runs from the scheduler 0.1 s later, outside the event callback that called
    // this.
    scheduleOnce(
        [](float) {
            if (eng::RefPtr<eng::Scene> loading = Loading::scene())
                eng::Director::getInstance()->replaceScene(loading);
        },
        kRestartDelay, kRestartKey);
}

// ---- the refresh and the sign-in

eng::Button* CloudSave::button(const char* name) const {
    return dynamic_cast<eng::Button*>(getChildByName(name));
}

std::string CloudSave::saveTimeText() const {
    const int t = DataManager::getInstance()->getCloudSaveTime();
    // Both 0 (set on sign-out) and -1 (set while signing in) count as no backup; only a positive
    // time is formatted.
    return t > 0 ? Utils::intToDateTime(t) : "データがありません。";
}

// The first call, from init(), builds the widgets; later calls find the sign-in button and only
// refresh. Both paths share the last part, which sets the sign-in icon and the enabled states from
// the host's login and the model's time.
void CloudSave::showBtn() {
    const int t = DataManager::getInstance()->getCloudSaveTime();
    if (!button(kSignIn)) {
        struct Spec {
            const char* name;
            const char* frame;
            eng::Vec2 at;
            void (CloudSave::*tap)();
        };
        const Spec specs[] = {
            {kSignIn, "setting_cloud_game_icon.png", {cx, cy + 250}, &CloudSave::toggleSignIn},
            {kSave, "setting_cloud_save.png", {cx - 130, cy + 70}, &CloudSave::showSaveConfirmWindow},
            {kLoad, "setting_cloud_load.png", {cx + 130, cy + 70}, &CloudSave::showLoadConfirmWindow},
        };
        for (const Spec& spec : specs) {
            eng::RefPtr<eng::Button> made = eng::Button::create(spec.frame, "", "", eng::TextureType::Plist);
            if (!made) continue;
            made->setPosition(spec.at);
            made->setName(spec.name);
            // The listener keeps a bare pointer to its own button: a RefPtr there would make the
            // button own itself and never be freed.
            eng::Button* self = made.get();
            const bool disables = spec.tap != &CloudSave::toggleSignIn;
            made->addTouchEventListener(
                [this, self, disables, tap = spec.tap](eng::Ref*, eng::Button::TouchEventType type) {
                    if (type != eng::Button::TouchEventType::Ended) return;
                    // Save and load grey out at once, so a second tap cannot open the dialog
                    // again; showBtn() enables them when the dialog is closed. Sign-in stays
                    // active because its handler does its own refresh.
                    if (disables) enable(self, false);
                    (this->*tap)();
                });
            addChild(made);
        }
        addLabel(this, "前回の保存時間", 30, {cx, cy - 100});
        if (eng::Label* time = addLabel(this, saveTimeText(), 30, {cx, cy - 140})) time->setName(kTimeName);
    } else {
        enable(button(kSignIn), true);
        if (auto* time = dynamic_cast<eng::Label*>(getChildByName(kTimeName)))
            time->setString(saveTimeText());
    }

    const bool signedIn = NativeCodeLauncher::isPlayGameLoggedIn();
    if (eng::Button* signIn = button(kSignIn))
        signIn->loadTextureNormal(signedIn ? "setting_cloud_game_icon.png" : "setting_cloud_game_icon_1.png",
                                  eng::TextureType::Plist);
    enable(button(kSave), signedIn);
    // Loading also needs a known backup. Signed in with a time of -1 or 0, save is enabled and
    // load is grey; with 1 or more both are enabled; signed out, both are grey whatever the time.
    enable(button(kLoad), signedIn && t >= 1);
}

void CloudSave::toggleSignIn() {
    DataManager* model = DataManager::getInstance();
    if (NativeCodeLauncher::isPlayGameLoggedIn()) {
        model->setCloudSaveTime(0);
        NativeCodeLauncher::playGameLogOut();
        showBtn();
        return;
    }
    // Until the host's answer brings the real time, no backup is known.
    model->setCloudSaveTime(-1);
    NativeCodeLauncher::playGameLogIn();
    showBtn();
    // This overlay waits for the sign-in event, the save-time request it triggers and the answer
    // to that; if the chain breaks, the time limit removes it.
    execWindow();
    NativeCodeLauncher::dissmissProgress();
}

// ---- dialogs

void CloudSave::execWindow() {
    removeChildByTag(kDialogTag);  // directly: a confirmation's close callback does not run
    eng::RefPtr<Modal> busy = Modal::create();
    if (!busy) return;
    busy->setTapClose(false);
    addChild(busy, kDialogTag, kDialogTag);
    // The overlay carries its own time limit, so a host that never answers cannot block the scene
    // for good.
    busy->runAction(eng::Sequence::create(eng::DelayTime::create(kBusySeconds), eng::RemoveSelf::create()));

    eng::Layer* layer = busy->getChildLayer();
    if (eng::RefPtr<eng::Sprite> box = backdrop::createSolid(eng::Size(300, 300), eng::Color3B::black())) {
        box->setOpacity(200);
        box->setPosition(cx, cy);
        layer->addChild(box);
    }
    if (eng::RefPtr<eng::Sprite> spinner = eng::Sprite::createWithSpriteFrameName("loading.png")) {
        spinner->setPosition(cx, cy + 30);
        spinner->runAction(eng::RepeatForever::create(eng::RotateBy::create(2.0f, 360.0f)));
        layer->addChild(spinner);
    }
    if (eng::Label* text = addLabel(layer, "アクセス中です。\nしばらくお待ち下さい。", 20, {cx, cy - 70}))
        text->setAlignment(eng::TextHAlign::Center);
}

void CloudSave::closeDialog() {
    // Unlike removing the child, close() runs the dialog's close callback, and so showBtn()
    // enables the greyed button again.
    if (auto* dialog = dynamic_cast<Modal*>(getChildByTag(kDialogTag))) dialog->close(true);
}

void CloudSave::showSaveConfirmWindow() {
    AudioManager::getInstance()->playSE("se/btn.mp3");
    removeChildByTag(kDialogTag);
    eng::RefPtr<Modal> dialog = Modal::create();
    if (!dialog) return;
    addChild(dialog, kDialogTag, kDialogTag);
    dialog->createWindow(eng::Size(550, 600), false);
    // The tap on save greyed its button, so closing without an upload has to refresh it.
    dialog->setCloseCallback([this] { showBtn(); });
    dialog->setLButton("いいえ", [this] { closeDialog(); });
    dialog->setRButton("はい", [this] { upload(); });
    dialog->setTitle("ゲームデータを保存");
    eng::Layer* layer = dialog->getChildLayer();
    addMessage(layer,
               "ゲームデータを保存します。\n前回保存したデータは上書きされ、\n戻すことはできません。\n\n続行"
               "しますか？",
               {cx, cy + 60}, 450);
    addLabel(layer, "前回の保存時間", 30, {cx, cy - 70}, kGrey);
    addLabel(layer, saveTimeText(), 30, {cx, cy - 110}, kGrey);
}

// Same flow as the save dialog, but the yes button leads to restore(); the message gets no width,
// so only its newlines break it.
void CloudSave::showLoadConfirmWindow() {
    AudioManager::getInstance()->playSE("se/btn.mp3");
    removeChildByTag(kDialogTag);
    eng::RefPtr<Modal> dialog = Modal::create();
    if (!dialog) return;
    addChild(dialog, kDialogTag, kDialogTag);
    dialog->createWindow(eng::Size(550, 550), false);
    dialog->setCloseCallback([this] { showBtn(); });
    dialog->setLButton("いいえ", [this] { closeDialog(); });
    dialog->setRButton("はい", [this] { restore(); });
    dialog->setTitle("ゲームデータの読み込み");
    eng::Layer* layer = dialog->getChildLayer();
    addMessage(
        layer,
        "保存されているデータを\n読み込みます。\n直前のプレイは保存されません。\n\nデータを読み込みますか?",
        {cx, cy + 60});
    addLabel(layer, "前回の保存時間", 30, {cx, cy - 70}, kGrey);
    addLabel(layer, saveTimeText(), 30, {cx, cy - 110}, kGrey);
}

// ---- upload and restore

void CloudSave::upload() {
    DataManager* model = DataManager::getInstance();
    // Saving comes first so that the encoded text holds the play up to this moment.
    model->save();
    const std::string text = model->base64Encode();
    // An empty text would replace the backup in the slot with nothing.
    if (text.empty()) {
        eng::log("CloudSave: the save cannot be read; the backup in the cloud stays");
        // Closing through the callback enables the save button again, so the player can retry.
        closeDialog();
        return;
    }
    NativeCodeLauncher::cloudSave(text);
    execWindow();
}

void CloudSave::restore() {
    // The overlay goes up first and is not taken down on success, because restored() replaces the
    // whole scene.
    execWindow();
    NativeCodeLauncher::loadCloudSaveGameData();
}
