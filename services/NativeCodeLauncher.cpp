// Host bridge: the calling rule, the remembered states, the closure slots and the callbacks.
//
// Sections: host calls; remembered states; operations in the order of the header; the
// main-thread steps of the host's answers; the exported callbacks.
#include "services/NativeCodeLauncher.h"

#include <map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/Settings.h"
#include "host/HostMethods.h"
#include "host/HostRegistry.h"
#include "services/HostEvents.h"
#include "services/ModelLink.h"

namespace {

// ---- host calls ---------------------------------------------------------------------------

HostMethod lookup(const HostMethodId& id) {
    // Name and signature together pick the method, and nothing is cached on this side, so each
    // operation asks the registry again.
    return HostRegistry::getInstance()->find(hostClassPath(), id.name, id.signature);
}

// A missing method drops the request without a log line, and the host's result is ignored, so
// callers cannot tell whether anything happened.
void callVoid(const HostMethodId& id, HostArgs args = {}) {
    if (HostMethod method = lookup(id)) method(args);
}

// False can mean a real no, a missing method or an answer of another type, and only the last is
// logged. isInstalled() and isNetworkConnected() do their own lookup because they treat a missing
// method differently from an answer.
bool callBool(const HostMethodId& id, HostArgs args = {}) {
    HostMethod method = lookup(id);
    if (!method) return false;
    HostResult result = method(args);
    // get_if gives null when the result holds another type, so a wrong answer ends in the log line
    // below and not in an exception.
    if (const bool* b = std::get_if<bool>(&result)) return *b;
    eng::log("NativeCodeLauncher: %s answered no flag", id.name);
    return false;
}

// A yes/no answer: anything but a true flag counts as no.
bool isYes(const HostResult& result) {
    const bool* answer = std::get_if<bool>(&result);
    return answer && *answer;
}

// The text counterpart of callBool(): a missing method and an answer of the wrong type both come
// back as empty text.
std::string callText(const HostMethodId& id, HostArgs args = {}) {
    HostMethod method = lookup(id);
    if (!method) return "";
    HostResult result = method(args);
    if (const std::string* s = std::get_if<std::string>(&result)) return *s;
    eng::log("NativeCodeLauncher: %s answered no text", id.name);
    return "";
}

// ---- remembered states --------------------------------------------------------------------

enum Known { kUnknown = 0, kNo = 1, kYes = 2 };

// There is one slot for the video closure and one for all sharing and social sign-in, so a newer
// request replaces the closure of an older one. The network answer is a single value, while
// installed apps are remembered by id.
struct BridgeState {
    std::function<void()> movie;
    int network = kUnknown;
    std::map<std::string, int> installed;
    std::function<void()> share;
};

// Built on first use, so it is ready whatever order the program's static objects start in. It has
// no lock and relies on being used on the main thread only.
BridgeState& state() {
    static BridgeState s;
    return s;
}

void dispatch(const char* event) {
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event);
}

void storeCloudSaveTime(int saveTime) {
    // The hook is fetched at each call, so a model installed later is picked up. Without one the
    // time is dropped, but the caller still goes on to send its event.
    if (modelLink().setCloudSaveTime) {
        modelLink().setCloudSaveTime(saveTime);
    } else {
        eng::log("NativeCodeLauncher: no model to store the cloud save time on");
    }
}

// The share texts' fixed links are settings of the build's host app.
std::string shortLink() {
    return eng::Settings::getInstance()->getString("share_short_link", "");
}
std::string videoLink() {
    return eng::Settings::getInstance()->getString("share_video_link", "");
}

// The first link is joined on without a space, so any separator has to come from the text. With
// links S and V, "Hi" becomes "HiS V" here and "HiV S" in lineText().
std::string tweetText(const std::string& text) {
    return text + shortLink() + " " + videoLink();
}
std::string lineText(const std::string& text) {
    return text + videoLink() + " " + shortLink();
}

}  // namespace

// ---- notifications, analytics, version, installed apps, network -----------------------------

void NativeCodeLauncher::setLocalNotification(const std::string& text, int seconds, int id) {
    // The lookup never sees the arguments, so their order and types have to be kept in step with
    // the signature in the hostmethod entry.
    callVoid(hostmethod::showLocalNotification, {text, seconds, id});
}

void NativeCodeLauncher::cancelLocalNotification(int id) {
    callVoid(hostmethod::cancelLocalNotification, {id});
}

void NativeCodeLauncher::sendView(const std::string& name) {
    callVoid(hostmethod::sendScreen, {name});
}

std::string NativeCodeLauncher::getStoreVersionNo() {
    return callText(hostmethod::getVersionName);
}

bool NativeCodeLauncher::isInstalled(const std::string& appId) {
    auto& known = state().installed;
    // An answer is kept until clearInstalled() or resetState(), so an app installed in the
    // meantime still reads as no before then.
    if (auto it = known.find(appId); it != known.end() && it->second != kUnknown) return it->second == kYes;
    HostMethod method = lookup(hostmethod::isInstalled);
    if (!method) return false;  // nothing learnt: asked again next time
    // An answer that is not a flag becomes a no here and is remembered like a real one.
    const bool yes = isYes(method({appId}));
    known[appId] = yes ? kYes : kNo;
    return yes;
}

void NativeCodeLauncher::clearInstalled() {
    state().installed.clear();
}

bool NativeCodeLauncher::isNetworkConnected() {
    // A reference into the bridge state, so the assignments below are what the next call finds.
    int& known = state().network;
    if (known == kYes) return true;
    if (known == kNo) return false;
    HostMethod method = lookup(hostmethod::isNetworkConnected);
    if (!method) {
        // Unlike in isInstalled(), a missing method is remembered as a no, and the host is not
        // looked up again until the state is cleared.
        known = kNo;
        return false;
    }
    const bool yes = isYes(method({}));
    known = yes ? kYes : kNo;
    return yes;
}

void NativeCodeLauncher::clearIsNetworkConnected() {
    // Asks the host nothing itself; the next isNetworkConnected() does.
    state().network = kUnknown;
}

// ---- alert, quitting, rewarded videos ------------------------------------------------------

void NativeCodeLauncher::showAlertView(const std::string& text) {
    callVoid(hostmethod::showAlertView, {text});
}

void NativeCodeLauncher::applicationFinish() {
    callVoid(hostmethod::applicationFinish);
}

bool NativeCodeLauncher::isPreparedMovie() {
    return callBool(hostmethod::isPreparedMovie);
}

void NativeCodeLauncher::playMovie(std::function<void()> onFinished) {
    // Replaced before the lookup, even when the host turns out to have no such method.
    state().movie = std::move(onFinished);
    // If the host has no such method the closure stays in its slot until another playMovie(),
    // didCompleteShowMovie() or resetState() removes it.
    callVoid(hostmethod::playMovie);
}

void NativeCodeLauncher::requestRewardedVideo() {
    callVoid(hostmethod::loadRewardedVideoAd);
}

// ---- game services and the cloud slot -------------------------------------------------------

bool NativeCodeLauncher::isPlayGameLoggedIn() {
    return callBool(hostmethod::isPlayGameLoggedIn);
}
void NativeCodeLauncher::playGameLogIn() {
    // Nothing comes back from this call; a completed sign-in is announced by the ConnectedPlayGame
    // event.
    callVoid(hostmethod::startSignInIntent);
}
void NativeCodeLauncher::playGameLogOut() {
    callVoid(hostmethod::staticSignOut);
}
void NativeCodeLauncher::loadCloudSaveTime() {
    // The answer arrives through callbackCloudSaveTime(), which stores the time and then sends
    // LoadCloudSaveTime.
    callVoid(hostmethod::staticLoadSaveTime);
}
void NativeCodeLauncher::loadCloudSaveGameData() {
    callVoid(hostmethod::staticLoadSaveGameData);
}
void NativeCodeLauncher::cloudSave(const std::string& text) {
    // The outcome arrives through callbackCloudSave() as either CloudSaveSuccess or SyncFailed.
    callVoid(hostmethod::staticCloudSave, {text});
}
void NativeCodeLauncher::cloudLoad() {
    callVoid(hostmethod::staticCloudLoad);
}
void NativeCodeLauncher::showProgress() {
    callVoid(hostmethod::showProgress);
}
void NativeCodeLauncher::dissmissProgress() {
    callVoid(hostmethod::dismissProgress);
}

// ---- store pages and links ----------------------------------------------------------------

void NativeCodeLauncher::showReview(const std::string& appId, bool /*flag*/) {
    // The market scheme is opened by the store app on Android. The id is appended as given, and
    // the flag has no effect.
    eng::openUrl("market://details?id=" + appId);
}

void NativeCodeLauncher::openUrl(const std::string& url) {
    eng::openUrl(url);
}

// ---- nothing to do on this platform --------------------------------------------------------

void NativeCodeLauncher::loginGameCenter() {}
void NativeCodeLauncher::postHighScore(int /*score*/) {}
void NativeCodeLauncher::receiveRank() {}
float NativeCodeLauncher::getUIOffsetY() {
    return 0.0f;
}
std::string NativeCodeLauncher::getVersionNo() {
    return "";
}
void NativeCodeLauncher::openRanking() {}
void NativeCodeLauncher::savedGamesSelect() {}
void NativeCodeLauncher::showGoodAd() {}
void NativeCodeLauncher::restart() {}

// ---- sharing and social sign-in ------------------------------------------------------------

void NativeCodeLauncher::openTwitterDialog(const std::string& text, const std::string& image) {
    callVoid(hostmethod::openTweetDialog, {tweetText(text), image});
}

void NativeCodeLauncher::openTwitterDialog(const std::string& text, std::function<void()> callback) {
    // Stored before the host is called, so an answer cannot find an older closure in the slot. The
    // overload with an image leaves the slot alone.
    state().share = std::move(callback);
    callVoid(hostmethod::openTweetDialogCallback, {tweetText(text)});
}

// Only the short link reaches the host; the text and the image are dropped.
void NativeCodeLauncher::openFacebookDialog(const std::string& /*text*/, const std::string& /*image*/) {
    callVoid(hostmethod::openFacebookDialog, {shortLink()});
}

void NativeCodeLauncher::openFacebookDialog(const std::string& /*text*/, std::function<void()> callback) {
    state().share = std::move(callback);
    callVoid(hostmethod::openFacebookDialogCallback, {shortLink()});
}

void NativeCodeLauncher::openLineDialog(const std::string& text, const std::string& /*image*/) {
    callVoid(hostmethod::openLineDialog, {lineText(text)});
}

void NativeCodeLauncher::openLineDialog(const std::string& text, std::function<void()> callback) {
    state().share = std::move(callback);
    callVoid(hostmethod::openLineDialogCallback, {lineText(text)});
}

void NativeCodeLauncher::facebookLogin(std::function<void()> callback) {
    state().share = std::move(callback);
    callVoid(hostmethod::staticFacebookLogin);
}

void NativeCodeLauncher::facebookLogout(std::function<void()> callback) {
    state().share = std::move(callback);
    callVoid(hostmethod::facebookLogout);
}

bool NativeCodeLauncher::isFacebookLoggedIn() {
    return callBool(hostmethod::isFacebookLoggedIn);
}
std::string NativeCodeLauncher::getFbId() {
    return callText(hostmethod::getFbId);
}
std::string NativeCodeLauncher::getFbName() {
    return callText(hostmethod::getFbNm);
}

void NativeCodeLauncher::callbackShare() {
    // The slot is emptied before the closure runs, so a closure that starts another share can
    // store a new one without losing it afterwards.
    std::function<void()> callback = std::exchange(state().share, nullptr);
    if (callback) callback();
}

// ---- the host's answers, on the main thread --------------------------------------------------

void NativeCodeLauncher::didCompleteShowMovie() {
    // Taken out of the slot before it runs, so it runs once even if it starts another video.
    std::function<void()> callback = std::exchange(state().movie, nullptr);
    if (callback) callback();
}

void NativeCodeLauncher::onConnectedPlayGame() {
    auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    // Without a listener the sign-in is not announced, and nothing is kept for one that registers
    // later.
    if (dispatcher->hasEventListener(event::ConnectedPlayGame))
        dispatcher->dispatchCustomEvent(event::ConnectedPlayGame);
}

void NativeCodeLauncher::callbackCloudLoad(int status, int saveTime, const std::string& data) {
    // Only status 1 counts as a failure; any other value goes on to the restore.
    if (status == 1) {
        dispatch(event::SyncFailed);
        return;
    }
    const ModelLink& model = modelLink();
    // Both hooks are checked before either runs, so a restore never starts without a way to store
    // its time. This path sends no event.
    if (!model.cloudLoad || !model.setCloudSaveTime) {
        eng::log("NativeCodeLauncher: no model to restore the cloud save into");
        return;
    }
    // The hook sends CloudLoadSuccess itself, so nothing is dispatched here after a restore.
    model.cloudLoad(data);
    // The restore may have re-created the model; the hook stores on the instance that exists now.
    model.setCloudSaveTime(saveTime);
}

void NativeCodeLauncher::callbackCloudSaveTime(int /*status*/, int saveTime) {
    eng::log("playgame cloudsave xxxxxxxxxxxxxxxx %d", saveTime);
    // Stored before the event goes out, so a listener that reads the time from the model gets the
    // new one.
    storeCloudSaveTime(saveTime);
    dispatch(event::LoadCloudSaveTime);
}

void NativeCodeLauncher::callbackCloudSave(int status, int saveTime) {
    eng::log("playgame dataset NativeCodeLauncher::callbackCloudSave %d", status);
    storeCloudSaveTime(saveTime);
    // A status other than 0 or 1 sends neither event.
    if (status == 0) dispatch(event::CloudSaveSuccess);
    if (status == 1) dispatch(event::SyncFailed);
}

void NativeCodeLauncher::resetState() {
    // Assigning a fresh state drops both closures without running them and sets the network answer
    // back to unknown.
    state() = BridgeState();
}

// ---- exported callbacks: any thread, work handed to the main thread --------------------------

extern "C" {

void zq4_didCompleteShowMovie(void) {
    eng::MainThreadQueue::getInstance()->post([] { NativeCodeLauncher::didCompleteShowMovie(); });
}

void zq4_onConnectedPlayGame(void) {
    eng::MainThreadQueue::getInstance()->post([] { NativeCodeLauncher::onConnectedPlayGame(); });
}

void zq4_callbackCloudLoad(int status, int saveTime, const char* data) {
    // The host's buffer need not outlive this call, while the job runs later, so the text is
    // copied now and moved into the closure. A null pointer becomes empty text.
    std::string copy = data ? data : "";
    eng::MainThreadQueue::getInstance()->post([status, saveTime, copy = std::move(copy)] {
        NativeCodeLauncher::callbackCloudLoad(status, saveTime, copy);
    });
}

void zq4_callbackCloudSaveTime(int status, int saveTime) {
    // Both numbers are captured by value, because this function may have returned by the time the
    // main thread runs the job.
    eng::MainThreadQueue::getInstance()->post(
        [status, saveTime] { NativeCodeLauncher::callbackCloudSaveTime(status, saveTime); });
}

void zq4_callbackCloudSave(int status, int saveTime) {
    eng::MainThreadQueue::getInstance()->post(
        [status, saveTime] { NativeCodeLauncher::callbackCloudSave(status, saveTime); });
}

}  // extern "C"

namespace {
// The host reaches the exported callbacks through the registry; installed as soon as the bridge
// is part of the program.
const bool callbacksInstalled = [] {
    // This runs during static initialisation, so HostRegistry::getInstance() has to work that
    // early.
    HostCallbacks callbacks;
    callbacks.didCompleteShowMovie = zq4_didCompleteShowMovie;
    callbacks.onConnectedPlayGame = zq4_onConnectedPlayGame;
    callbacks.callbackCloudLoad = zq4_callbackCloudLoad;
    callbacks.callbackCloudSaveTime = zq4_callbackCloudSaveTime;
    callbacks.callbackCloudSave = zq4_callbackCloudSave;
    HostRegistry::getInstance()->setCallbacks(callbacks);
    // The value only gives the constant something to hold; the registration above is the purpose.
    return true;
}();
}  // namespace
