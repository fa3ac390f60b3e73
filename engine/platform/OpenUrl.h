// Handing things to the desktop outside the game: URLs (store pages, promotion links) and
// native alerts.
//
// Every URL is logged and recorded (tests read the record). Web links are handed to the desktop
// through SDL_OpenURL, except when running headless; other schemes (a phone store's
// "market://") have nothing to open them on a desktop and are only logged.
#pragma once

#include <string>
#include <vector>

namespace eng {

void openUrl(const std::string& url);

// The URLs passed to openUrl, oldest first; main thread only.
const std::vector<std::string>& openedUrls();
void clearOpenedUrls();

// A native message box with one OK button; only logged when headless. Blocks until dismissed.
void showAlert(const std::string& title, const std::string& message);

}  // namespace eng
