// The bridge to the host app: one static function per host operation, and the callbacks through
// which the host answers.
//
// Each operation looks its host method up by class path, name and signature in the host-method
// registry (host/HostRegistry.h). A missing method makes the operation do nothing and return
// false or the empty text. All operations are called on the main thread. The host answers on any
// thread through the exported callbacks at the end of this file; each copies its arguments and
// posts its work to the main-thread queue, so bridge state, the model and the event dispatcher
// are only ever touched on the main thread.
#pragma once

#include <functional>
#include <string>

class NativeCodeLauncher {
public:
    // Local notifications, analytics, version, installed apps, network.
    static void setLocalNotification(const std::string& text, int seconds, int id);
    static void cancelLocalNotification(int id);
    static void sendView(const std::string& name);
    static std::string getStoreVersionNo();
    static bool isInstalled(const std::string& appId);
    static void clearInstalled();
    static bool isNetworkConnected();
    static void clearIsNetworkConnected();

    // Alert, quitting, rewarded videos.
    static void showAlertView(const std::string& text);
    static void applicationFinish();
    static bool isPreparedMovie();
    // Stores `onFinished` (replacing any stored closure), then asks the host to play a video.
    static void playMovie(std::function<void()> onFinished);
    static void requestRewardedVideo();

    // Game services and the cloud slot.
    static bool isPlayGameLoggedIn();
    static void playGameLogIn();
    static void playGameLogOut();
    static void loadCloudSaveTime();
    static void loadCloudSaveGameData();
    static void cloudSave(const std::string& text);
    static void cloudLoad();
    static void showProgress();
    static void dissmissProgress();

    // Store pages and links, through the engine's open-URL call.
    static void showReview(const std::string& appId, bool flag);
    static void openUrl(const std::string& url);

    // Nothing to do on this platform; the callers still call them.
    static void loginGameCenter();
    static void postHighScore(int score);
    static void receiveRank();
    static float getUIOffsetY();
    static std::string getVersionNo();
    static void openRanking();
    static void savedGamesSelect();
    static void showGoodAd();
    static void restart();

    // Sharing and social sign-in (no screen calls them).
    static void openTwitterDialog(const std::string& text, const std::string& image);
    static void openTwitterDialog(const std::string& text, std::function<void()> callback);
    static void openFacebookDialog(const std::string& text, const std::string& image);
    static void openFacebookDialog(const std::string& text, std::function<void()> callback);
    static void openLineDialog(const std::string& text, const std::string& image);
    static void openLineDialog(const std::string& text, std::function<void()> callback);
    static void facebookLogin(std::function<void()> callback);
    static void facebookLogout(std::function<void()> callback);
    static bool isFacebookLoggedIn();
    static std::string getFbId();
    static std::string getFbName();
    static void callbackShare();

    // The host's answers, run on the main thread (the exported callbacks post them there).
    static void didCompleteShowMovie();
    static void onConnectedPlayGame();
    static void callbackCloudLoad(int status, int saveTime, const std::string& data);
    static void callbackCloudSaveTime(int status, int saveTime);
    static void callbackCloudSave(int status, int saveTime);

    // Forgets every remembered state and stored closure (tests).
    static void resetState();
};

// Exported callbacks: the host calls these on whatever thread it uses. Each copies its arguments
// and hands the work to the main thread.
extern "C" {
void zq4_didCompleteShowMovie(void);
void zq4_onConnectedPlayGame(void);
void zq4_callbackCloudLoad(int status, int saveTime, const char* data);
void zq4_callbackCloudSaveTime(int status, int saveTime);
void zq4_callbackCloudSave(int status, int saveTime);
}
