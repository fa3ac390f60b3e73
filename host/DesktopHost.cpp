// The desktop host's methods, its notification file and its cloud slot (see DesktopHost.h).
#include "host/DesktopHost.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/Settings.h"
#include "host/HostMethods.h"

#ifndef ZQ_VERSION_NAME
// Stands in when the build defines no version name; getVersionName answers with it.
#define ZQ_VERSION_NAME "0.0.0"
#endif

namespace {

int now() {
    return static_cast<int>(std::time(nullptr));
}

// A missing argument or one of another type reads as empty text. The result refers into args or to
// the static string, so whoever needs it after the call must copy it.
const std::string& text(const HostArgs& args, size_t i) {
    static const std::string empty;
    const auto* s = i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
    return s ? *s : empty;
}

// A missing argument or one that is not an int reads as 0.
int number(const HostArgs& args, size_t i) {
    const auto* n = i < args.size() ? std::get_if<int>(&args[i]) : nullptr;
    return n ? *n : 0;
}

// Every method goes under the same class path, and the destructor removes it by the same path,
// name and signature.
void add(const HostMethodId& id, HostMethod method) {
    HostRegistry::getInstance()->registerMethod(hostClassPath(), id.name, id.signature, std::move(method));
}

// A method that only logs that it was asked.
HostMethod logOnly(const char* what) {
    // The lambda keeps the pointer, not the characters, so `what` has to outlive the registration;
    // the callers pass string literals.
    return [what](const HostArgs&) {
        eng::log("host: %s", what);
        return HostResult();
    };
}

std::string notificationsPath() {
    return eng::FileUtils::getInstance()->getWritablePath() + DesktopHost::kNotificationsFile;
}

eng::ValueMap readMapIfPresent(const std::string& path) {
    if (!eng::FileUtils::getInstance()->isFileExist(path)) return {};
    return eng::PropertyList::readMapFromFile(path);
}

// An oversized file would stall every scheduling for seconds: it is read as empty, and so
// replaced by the next write.
eng::ValueMap readNotifications(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A file that does not exist yet also ends here, as an empty map and without an exception.
    if (error) return {};
    if (size > DesktopHost::kNotificationsFileLimit) {
        eng::log("host: %s is %ju bytes, over the %ju-byte limit: unreadable, replaced by a fresh file",
                 path.c_str(), size, DesktopHost::kNotificationsFileLimit);
        return {};
    }
    return eng::PropertyList::readMapFromFile(path);
}

eng::ValueMap readSlot() {
    return readMapIfPresent(DesktopHost::cloudDir() + DesktopHost::kSlotFile);
}

// The save time a slot holds, 0 when it has none.
int slotTimeOf(const eng::ValueMap& slot) {
    const auto time = slot.find("time");
    return time == slot.end() ? 0 : time->second.asInt();
}

}  // namespace

DesktopHost::DesktopHost() {
    registerAll();
}

DesktopHost::~DesktopHost() {
    // Pending changes are written now, because the posted write does nothing once the host is
    // gone.
    writeNotifications();
    // The registered lambdas hold `this`, so they are taken out of the registry before the members
    // they use are destroyed.
    for (const auto& id : hostmethod::all) {
        HostRegistry::getInstance()->removeMethod(hostClassPath(), id.name, id.signature);
    }
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // The threads are moved out so that they can be joined without the mutex. A thread waking
        // in sleepFor needs that mutex to return, and joining while holding it would deadlock.
        threads.swap(threads_);
    }
    stopSignal_.notify_all();
    for (auto& t : threads) t.join();
}

// The result ends in a slash, so a file name can be appended directly. A setting of "saves"
// becomes the writable path followed by "saves/", while "/data/x" stays absolute and becomes
// "/data/x/".
std::string DesktopHost::cloudDir() {
    std::string dir = eng::Settings::getInstance()->getString(
        "host_cloud_dir", eng::FileUtils::getInstance()->getWritablePath() + "cloud/");
    if (dir.empty() || dir.front() != '/') dir = eng::FileUtils::getInstance()->getWritablePath() + dir;
    if (dir.back() != '/') dir += '/';
    return dir;
}

void DesktopHost::later(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    // Work that arrives during shutdown is dropped: a thread added after the destructor's swap
    // would never be joined, and destroying a joinable std::thread ends the program.
    if (stopping_) return;
    threads_.emplace_back(std::move(work));
}

// Returns true when the full time has passed and false when the host is stopping. The predicate
// covers spurious wake-ups and a stop that came before the wait began.
bool DesktopHost::sleepFor(int milliseconds) {
    std::unique_lock lock(mutex_);
    return !stopSignal_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stopping_; });
}

// Handlers answer at once with a value or an empty result. Answers that go through a callback are
// sent from a thread started by later(), so the game gets them after its call or while it is still
// returning.
void DesktopHost::registerAll() {
    using namespace hostmethod;
    add(showLocalNotification, [this](const HostArgs& a) {
        scheduleNotification(text(a, 0), number(a, 1), number(a, 2));
        return HostResult();
    });
    add(cancelLocalNotification, [this](const HostArgs& a) {
        cancelNotification(number(a, 0));
        return HostResult();
    });
    add(sendScreen, [](const HostArgs& a) {
        eng::log("analytics: %s", text(a, 0).c_str());
        return HostResult();
    });
    add(getVersionName, [](const HostArgs&) { return HostResult(std::string(ZQ_VERSION_NAME)); });
    add(isInstalled, [](const HostArgs&) { return HostResult(false); });
    add(isNetworkConnected, [](const HostArgs&) { return HostResult(true); });
    add(showAlertView, [](const HostArgs& a) {
        eng::showAlert("Zq4", text(a, 0));
        return HostResult();
    });
    add(applicationFinish, [](const HostArgs&) {
        eng::log("host: quitting");
        eng::Director::getInstance()->end();
        return HostResult();
    });
    add(isPreparedMovie, [](const HostArgs&) { return HostResult(true); });
    add(playMovie, [this](const HostArgs&) {
        const int ms = eng::Settings::getInstance()->getInt("host_movie_ms", 3000);
        eng::log("host: playing a rewarded video (%d ms)", ms);
        later([this, ms] {
            // A shutdown during the video ends the thread without reporting completion. The
            // callback is looked up only when the video is over, so the one installed by then is
            // used.
            if (!sleepFor(ms)) return;
            if (auto done = HostRegistry::getInstance()->callbacks().didCompleteShowMovie) done();
        });
        return HostResult();
    });
    add(loadRewardedVideoAd, logOnly("rewarded video requested"));
    add(isPlayGameLoggedIn, [this](const HostArgs&) { return HostResult(signedIn_.load()); });
    add(startSignInIntent, [this](const HostArgs&) {
        eng::log("host: signed in to game services");
        // Set before the thread starts, so a callback that asks isPlayGameLoggedIn already gets
        // true.
        signedIn_ = true;
        later([] {
            if (auto connected = HostRegistry::getInstance()->callbacks().onConnectedPlayGame) connected();
        });
        return HostResult();
    });
    add(staticSignOut, [this](const HostArgs&) {
        eng::log("host: signed out of game services");
        signedIn_ = false;
        return HostResult();
    });
    add(staticLoadSaveTime, [this](const HostArgs&) {
        later([this] { loadSaveTime(); });
        return HostResult();
    });
    add(staticLoadSaveGameData, [this](const HostArgs&) {
        later([this] { loadSaveData(); });
        return HostResult();
    });
    // Does the same work as staticLoadSaveGameData, and both answer through callbackCloudLoad.
    add(staticCloudLoad, [this](const HostArgs&) {
        later([this] { loadSaveData(); });
        return HostResult();
    });
    add(staticCloudSave, [this](const HostArgs& a) {
        // The text is copied into the lambda because the arguments may be gone by the time the
        // thread runs.
        later([this, data = text(a, 0)] { cloudSave(data); });
        return HostResult();
    });
    add(showProgress, logOnly("progress shown"));
    add(dismissProgress, logOnly("progress dismissed"));
    for (const auto& id : {openTweetDialog, openFacebookDialog, openLineDialog, openTweetDialogCallback,
                           openFacebookDialogCallback, openLineDialogCallback}) {
        // The name is captured by value, since `id` refers to a temporary list that ends with the
        // loop.
        add(id, [name = id.name](const HostArgs& a) {
            eng::log("host: %s: %s", name, text(a, 0).c_str());
            return HostResult();
        });
    }
    add(staticFacebookLogin, logOnly("social sign-in is not available"));
    add(facebookLogout, logOnly("social sign-out"));
    add(isFacebookLoggedIn, [](const HostArgs&) { return HostResult(false); });
    add(getFbId, [](const HostArgs&) { return HostResult(std::string()); });
    add(getFbNm, [](const HostArgs&) { return HostResult(std::string()); });
}

// ---- local notifications (main thread) ---------------------------------------------------------

void DesktopHost::scheduleNotification(const std::string& message, int seconds, int id) {
    const int due = now() + seconds;
    notifications()[std::to_string(id)] =
        eng::Value(eng::ValueMap{{"text", eng::Value(message)}, {"due", eng::Value(due)}});
    notificationChanges_->changed = true;
    eng::log("host: notification %d in %d s (due %d): %s", id, seconds, due, message.c_str());
}

void DesktopHost::cancelNotification(int id) {
    // An unknown id leaves the flag alone, so it causes no write.
    if (notifications().erase(std::to_string(id)) == 0) return;
    notificationChanges_->changed = true;
    eng::log("host: notification %d cancelled", id);
}

// The first use reads the file and posts one write; later changes work on the copy in memory until
// the queue runs it. Three reminders scheduled in between cost one read and one write.
eng::ValueMap& DesktopHost::notifications() {
    if (!notificationChanges_) {
        const std::string path = notificationsPath();
        notificationChanges_ = NotificationChanges{path, readNotifications(path)};
        eng::MainThreadQueue::getInstance()->post([this, alive = std::weak_ptr<bool>(alive_)] {
            // The queue may run this after the host is destroyed, so the weak pointer is checked
            // before `this` is touched.
            if (alive.lock()) writeNotifications();
        });
    }
    return notificationChanges_->reminders;
}

void DesktopHost::writeNotifications() {
    if (!notificationChanges_) return;
    if (notificationChanges_->changed)
        eng::PropertyList::writeFile(eng::Value(notificationChanges_->reminders), notificationChanges_->path);
    // Dropping the copy makes the next use read the file again and post a new write.
    notificationChanges_.reset();
}

// ---- the cloud slot (answering threads) --------------------------------------------------------

// The game stores whatever time a save answer carries, so a failed save reports the time of the
// backup still in the slot (0 when there is none) rather than wiping it.
void DesktopHost::cloudSave(const std::string& data) {
    const HostCallbacks callbacks = HostRegistry::getInstance()->callbacks();
    int status = 1;
    // Read before the slot is overwritten. With a backup from time 500, a refused save answers (1,
    // 500) and one written at 900 answers (0, 900).
    int time = slotTime();
    if (!signedIn_) {
        eng::log("host: cloud save refused: not signed in");
    } else {
        const int savedAt = now();
        const eng::ValueMap slot{{"time", eng::Value(savedAt)}, {"data", eng::Value(data)}};
        if (eng::PropertyList::writeFile(eng::Value(slot), cloudDir() + kSlotFile)) {
            status = 0;
            time = savedAt;
            eng::log("host: cloud slot saved (%zu characters)", data.size());
        }
    }
    if (callbacks.callbackCloudSave) callbacks.callbackCloudSave(status, time);
}

int DesktopHost::slotTime() {
    return slotTimeOf(readSlot());
}

void DesktopHost::loadSaveTime() {
    const int time = slotTime();
    // The status is 0 even for an empty slot; a time of 0 is what tells that there is no backup.
    if (auto answer = HostRegistry::getInstance()->callbacks().callbackCloudSaveTime) answer(0, time);
}

void DesktopHost::loadSaveData() {
    const HostCallbacks callbacks = HostRegistry::getInstance()->callbacks();
    // Being signed out counts as an empty slot, so that case, a missing file and empty data all
    // give the same failure answer.
    const eng::ValueMap slot = signedIn_ ? readSlot() : eng::ValueMap();
    auto data = slot.find("data");
    if (data == slot.end() || data->second.asString().empty()) {
        eng::log("host: no cloud save to load");
        if (callbacks.callbackCloudLoad) callbacks.callbackCloudLoad(1, 0, "");
        return;
    }
    const int time = slotTimeOf(slot);
    // This local copy keeps the characters alive during the callback; a receiver that wants them
    // longer has to copy them.
    const std::string text = data->second.asString();
    if (callbacks.callbackCloudLoad) callbacks.callbackCloudLoad(0, time, text.c_str());
}
