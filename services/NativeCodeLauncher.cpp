// Host bridge. Until the host-method registry lands every host method counts as missing, so each
// operation is a no-op with its default answer.
#include "services/NativeCodeLauncher.h"

void NativeCodeLauncher::setLocalNotification(const std::string&, int, int) {}
void NativeCodeLauncher::cancelLocalNotification(int) {}
void NativeCodeLauncher::sendView(const std::string&) {}
std::string NativeCodeLauncher::getStoreVersionNo() { return ""; }
bool NativeCodeLauncher::isInstalled(const std::string&) { return false; }
void NativeCodeLauncher::clearInstalled() {}
bool NativeCodeLauncher::isNetworkConnected() { return false; }
void NativeCodeLauncher::clearIsNetworkConnected() {}
void NativeCodeLauncher::showAlertView(const std::string&) {}
void NativeCodeLauncher::applicationFinish() {}
bool NativeCodeLauncher::isPreparedMovie() { return false; }
void NativeCodeLauncher::playMovie(std::function<void()>) {}
void NativeCodeLauncher::requestRewardedVideo() {}
bool NativeCodeLauncher::isPlayGameLoggedIn() { return false; }
void NativeCodeLauncher::playGameLogIn() {}
void NativeCodeLauncher::playGameLogOut() {}
void NativeCodeLauncher::loadCloudSaveTime() {}
void NativeCodeLauncher::loadCloudSaveGameData() {}
void NativeCodeLauncher::cloudSave(const std::string&) {}
void NativeCodeLauncher::cloudLoad() {}
void NativeCodeLauncher::showProgress() {}
void NativeCodeLauncher::dissmissProgress() {}
void NativeCodeLauncher::showReview(const std::string&, bool) {}
void NativeCodeLauncher::openUrl(const std::string&) {}
void NativeCodeLauncher::loginGameCenter() {}
void NativeCodeLauncher::postHighScore(int) {}
void NativeCodeLauncher::receiveRank() {}
float NativeCodeLauncher::getUIOffsetY() { return 0.0f; }
std::string NativeCodeLauncher::getVersionNo() { return ""; }
void NativeCodeLauncher::openRanking() {}
void NativeCodeLauncher::savedGamesSelect() {}
void NativeCodeLauncher::showGoodAd() {}
void NativeCodeLauncher::restart() {}
void NativeCodeLauncher::openTwitterDialog(const std::string&, const std::string&) {}
void NativeCodeLauncher::openTwitterDialog(const std::string&, std::function<void()>) {}
void NativeCodeLauncher::openFacebookDialog(const std::string&, const std::string&) {}
void NativeCodeLauncher::openFacebookDialog(const std::string&, std::function<void()>) {}
void NativeCodeLauncher::openLineDialog(const std::string&, const std::string&) {}
void NativeCodeLauncher::openLineDialog(const std::string&, std::function<void()>) {}
void NativeCodeLauncher::facebookLogin(std::function<void()>) {}
void NativeCodeLauncher::facebookLogout(std::function<void()>) {}
bool NativeCodeLauncher::isFacebookLoggedIn() { return false; }
std::string NativeCodeLauncher::getFbId() { return ""; }
std::string NativeCodeLauncher::getFbName() { return ""; }
void NativeCodeLauncher::callbackShare() {}
void NativeCodeLauncher::didCompleteShowMovie() {}
void NativeCodeLauncher::onConnectedPlayGame() {}
void NativeCodeLauncher::callbackCloudLoad(int, int, const std::string&) {}
void NativeCodeLauncher::callbackCloudSaveTime(int, int) {}
void NativeCodeLauncher::callbackCloudSave(int, int) {}
void NativeCodeLauncher::resetState() {}

extern "C" {
void zq4_didCompleteShowMovie(void) {}
void zq4_onConnectedPlayGame(void) {}
void zq4_callbackCloudLoad(int, int, const char*) {}
void zq4_callbackCloudSaveTime(int, int) {}
void zq4_callbackCloudSave(int, int) {}
}
