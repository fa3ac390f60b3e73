// What the services need from the game model, without linking upwards to it.
//
// The model sits above the services (screens -> model -> services), yet the host bridge restores
// a cloud save into it and the feed reads and bumps a few of its values. The model installs these
// hooks when it is created; a caller treats a hook that is not installed as a no-op with a zero
// answer.
#pragma once

#include <functional>
#include <string>

struct ModelLink {
    std::function<int()> getStartNum;
    std::function<void()> incStartNum;
    std::function<bool()> getTutorialEndFlg;
    std::function<int()> getPopupVersion;
    std::function<void(int)> setPopupVersion;
    std::function<void()> save;
    // Restores the model from a cloud backup text (it dispatches `event::CloudLoadSuccess` itself).
    std::function<void(const std::string&)> cloudLoad;
    // Stores the cloud save time on the model instance that exists at the time of the call.
    std::function<void(int)> setCloudSaveTime;
};

// Replaces the installed hooks (main thread).
void setModelLink(ModelLink link);
const ModelLink& modelLink();
