// The host app on a desktop: every method the bridge calls, doing what a player on a computer
// would expect.
//
// - local notifications are kept with their due times in "notifications.plist" in the writable
//   directory, and logged; the changes of one main-thread turn (a scheduling cancels and sets
//   five) are read and written once, at the next turn or when the host goes away, and a file
//   far larger than any this host writes is treated as unreadable and replaced;
// - analytics names are logged;
// - a rewarded video is always ready; playing one is a stand-in that reports completion from
//   another thread after the setting "host_movie_ms" milliseconds (default 3000);
// - the alert is a message box (logged only when headless); quitting ends the director;
// - the version name comes from the build; no other app is installed; the network is up;
// - game-services sign-in always succeeds; the cloud slot is "slot.plist" in the folder named by
//   the setting "host_cloud_dir" (default "cloud/" in the writable directory), holding the
//   backup text and its save time. Sign-in and cloud answers come through the exported callbacks
//   from another thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Value.h"
#include "host/HostRegistry.h"

class DesktopHost {
public:
    static constexpr const char* kNotificationsFile = "notifications.plist";
    // Five reminders take about 2 KB; a larger file was not written by this host.
    static constexpr std::uintmax_t kNotificationsFileLimit = 64 * 1024;
    static constexpr const char* kSlotFile = "slot.plist";

    // Registers every bridge method.
    DesktopHost();
    // Removes them; answers still pending are dropped and their threads joined.
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // The cloud slot's folder, ending with "/".
    static std::string cloudDir();

private:
    void registerAll();
    // Runs `work` on a thread of its own; the destructor joins it.
    void later(std::function<void()> work);
    // Sleeps on this host's stop signal; false when the host is going away.
    bool sleepFor(int milliseconds);

    void scheduleNotification(const std::string& text, int seconds, int id);
    void cancelNotification(int id);
    // The reminders of this turn's changes, read from the file on the turn's first change.
    eng::ValueMap& notifications();
    void writeNotifications();
    void cloudSave(const std::string& data);
    // The save time of the backup in the slot, 0 when there is none.
    static int slotTime();
    void loadSaveTime();
    void loadSaveData();

    struct NotificationChanges {
        std::string path;
        eng::ValueMap reminders;
        bool changed = false;
    };
    std::optional<NotificationChanges> notificationChanges_;
    // The write posted for the next turn runs only while this host exists.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    std::atomic<bool> signedIn_{false};
    std::mutex mutex_;
    std::condition_variable stopSignal_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};
