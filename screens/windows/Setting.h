// The settings overlay: the music, effects and notification switches (kept in the settings
// store, not in the save), and the statistics window, the store page and the data transfer to
// the cloud backup scene. A self-closing overlay (see Overlay.h); the statistics window opens on
// top of it as a dialog and goes with it.
//
// Developer entry (never switched on in the game): setCommand() would register a gesture
// recogniser whose swipes, in a fixed order, followed by a tap on the music switch and one on
// the effects switch, show three debug buttons instead of toggling the effects. Nothing calls
// setCommand(), so the command count stays idle and the switches always act as switches.
//
// Implementation files: Setting.cpp (overlay, switches, buttons), SettingStatistics.cpp (the
// statistics window), SettingCommand.cpp (the developer entry and the story tester).
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "screens/common/LiveModel.h"
#include "screens/windows/EventListenerGesture.h"
#include "screens/windows/Overlay.h"

namespace eng {
class MenuItemToggle;
}

class Setting : public Overlay {
public:
    static eng::RefPtr<Setting> create() { return eng::makeRef<Setting>(); }
    bool init() override;

    // A dialog over the overlay (tag kStatisticsTag) with the values of this moment.
    void showStatisticsWindow();

    // ---- developer entry (nothing in the game calls these) ----
    void setCommand();
    // The three debug buttons: developer scene, story tester, restart.
    void showCBtn();
    // Lists the writable directory's story files; a tap plays the chosen one.
    void showTest();
    int getCommandCount() const { return commandCount; }

    // Settings store keys of the three switches (1 on, 0 off; a missing key reads as on).
    static constexpr const char* kKeySound = "key_sound";
    static constexpr const char* kKeySe = "key_se";
    static constexpr const char* kKeyPush = "key_push";

    static constexpr int kTitleTag = 2;
    static constexpr int kStatisticsTag = 16;
    static constexpr int kStoryTag = 16;
    static constexpr int kCommandIdle = 100;
    // Names of the switches and buttons on the content layer (each in a menu of its own).
    static constexpr const char* kMusicName = "bgm";
    static constexpr const char* kEffectName = "se";
    static constexpr const char* kPushName = "push";
    static constexpr const char* kStatisticsName = "status";
    static constexpr const char* kReviewName = "review";
    static constexpr const char* kTransferName = "transfer";

private:
    void showBtn();
    eng::MenuItemToggle* addSwitch(const char* frame, const char* name, const eng::Vec2& at, const char* key,
                                   void (Setting::*handler)(eng::MenuItemToggle*));
    void addButton(const char* frame, const char* name, const eng::Vec2& at, void (Setting::*handler)());
    void addTransferButton(const eng::Vec2& at);
    void addCaption(const char* text, const eng::Vec2& at);

    void switchMusic(eng::MenuItemToggle* item);
    void switchEffect(eng::MenuItemToggle* item);
    void switchPush(eng::MenuItemToggle* item);
    void openStatistics();
    void openReview();
    void openTransfer();

    void onSwipe(EventListenerGesture::SwipeDirection direction);

    LiveModel model;
    int commandCount = kCommandIdle;
};
