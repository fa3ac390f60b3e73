/*
 * Both openUrl and showAlert log first and stop early under SDL's dummy video driver; the URL is
 * recorded before that check, so the record also holds links that were never opened.
 */
#include "engine/platform/OpenUrl.h"

#include <SDL.h>

#include <cstring>

#include "engine/base/Log.h"

namespace eng {

namespace {

std::vector<std::string>& record() {
    static std::vector<std::string> urls;
    return urls;
}

bool isWebLink(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

bool headless() {
    // Null when the variable is unset, hence the test before strcmp.
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    return driver && std::strcmp(driver, "dummy") == 0;
}

}  // namespace

void openUrl(const std::string& url) {
    log("openUrl: %s", url.c_str());
    record().push_back(url);
    if (!isWebLink(url) || headless()) return;
    if (SDL_OpenURL(url.c_str()) != 0) log("openUrl: cannot open %s: %s", url.c_str(), SDL_GetError());
}

const std::vector<std::string>& openedUrls() {
    return record();
}

void clearOpenedUrls() {
    record().clear();
}

void showAlert(const std::string& title, const std::string& message) {
    log("alert: %s", message.c_str());
    if (headless()) return;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), nullptr) != 0) {
        log("alert: cannot show a message box: %s", SDL_GetError());
    }
}

}  // namespace eng
