// The cloud backup scene: signs in to and out of the game service, uploads the save to the
// host's cloud slot and restores it, after which the game restarts through the loading scene.
// It replaces the battle scene (from the settings overlay) and its close button builds a new one.
//
// The host answers through events: `event::ConnectedPlayGame` (sign-in done: ask for the save
// time), `event::LoadCloudSaveTime` (the time is on the model: refresh), `event::CloudLoadSuccess`
// (the model was restored: drop it and restart through the loading scene 0.1 s later). Dialogs of
// the scene (the two confirmations and the busy overlay) sit at z-order and tag kDialogTag, one
// at a time; the busy overlay takes every touch until the answer or for 10 s.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

namespace eng {
class Button;
class EventListenerCustom;
}  // namespace eng

class CloudSave : public eng::Scene {
public:
    static eng::RefPtr<CloudSave> scene() { return eng::makeRef<CloudSave>(); }
    ~CloudSave() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The refresh: the save time text and which buttons are enabled.
    void showBtn();
    // The busy overlay, in place of whatever dialog was up.
    void execWindow();
    void showSaveConfirmWindow();
    void showLoadConfirmWindow();

    static constexpr int kDialogTag = 1;
    static constexpr float kBusySeconds = 10.0f;
    static constexpr float kRestartDelay = 0.1f;
    static constexpr const char* kRestartKey = "loading::scene";
    static constexpr const char* kCloseName = "close";

private:
    void addLabels();
    void addListeners();
    void removeListeners();
    eng::Button* button(const char* name) const;
    std::string saveTimeText() const;
    void toggleSignIn();
    void closeDialog();
    void upload();
    void restore();
    void restored();

    float cx = 0;
    float cy = 0;
    eng::EventListenerCustom* connectedListener = nullptr;
    eng::EventListenerCustom* saveTimeListener = nullptr;
    eng::EventListenerCustom* restoredListener = nullptr;
};
