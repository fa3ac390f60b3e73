/*
 * Calls DesktopHost through NativeCodeLauncher, as the game does, and checks what it leaves behind
 * in files, log lines and events. Each test gets its own writable folder, and a ModelLink stands
 * in for the model by noting restored data and save times in the fixture. The host's file writes
 * and late answers arrive through the main-thread queue, so a test has to drain it or wait for an
 * event before looking at a result.
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/PropertyList.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Settings.h"
#include "host/DesktopHost.h"
#include "services/HostEvents.h"
#include "services/ModelLink.h"
#include "services/NativeCodeLauncher.h"
#include "tests/kit/LogCapture.h"
#include "tests/kit/TempDir.h"
#include "tests/kit/TestServer.h"
#include "tests/services/EventRecorder.h"

namespace {

using NCL = NativeCodeLauncher;

// The load success event is not recorded here, so a test that restores a backup waits for
// `restored` to fill instead.
const std::vector<const char*> kEvents = {event::SyncFailed, event::CloudSaveSuccess,
                                          event::LoadCloudSaveTime, event::ConnectedPlayGame};

// Counts, from the kernel's file events of a folder, how often one file in it was read (opened
// and closed without writing) and written (closed after writing, or renamed into place). Opens
// are watched too, though not counted: the kernel merges an event into an identical one just
// before it, and an open between two closes keeps them apart.
class FileAccesses {
public:
    FileAccesses(const std::string& dir, std::string name)
        : name_(std::move(name)), fd_(inotify_init1(IN_NONBLOCK)) {
        // Watches the folder rather than the file, since a file renamed into place is a new one
        // that a watch on the old file would miss. The descriptor is non-blocking so that take()
        // ends when no event is left instead of waiting for one.
        if (fd_ >= 0)
            inotify_add_watch(fd_, dir.c_str(), IN_OPEN | IN_CLOSE_NOWRITE | IN_CLOSE_WRITE | IN_MOVED_TO);
    }
    ~FileAccesses() {
        // Closing the descriptor also ends its watch.
        if (fd_ >= 0) close(fd_);
    }
    bool watching() const { return fd_ >= 0; }
    // The reads and the writes since the last call.
    std::pair<int, int> take() {
        int reads = 0, writes = 0;
        // The kernel fills the buffer with whole event records, and the alignment is what allows
        // reading them in place through the cast below.
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(at);
                // Events about the folder itself carry no name (len is 0), and other files in the
                // folder are skipped by the comparison.
                if (e->len > 0 && name_ == e->name) {
                    if (e->mask & IN_CLOSE_NOWRITE) ++reads;
                    // A file written in place counts at its close; one written under another name
                    // counts only at the rename, so either way one save is one write.
                    if (e->mask & (IN_CLOSE_WRITE | IN_MOVED_TO)) ++writes;
                }
                // Records vary in length: len covers the name with its padding, so header plus len
                // leads to the next record.
                at += sizeof(inotify_event) + e->len;
            }
        }
        return {reads, writes};
    }

private:
    std::string name_;
    int fd_;
};

// Runs what is queued now. For an answer that another thread has yet to queue, use waitForEvent()
// or drainUntil().
void drainMainThread() {
    eng::MainThreadQueue::getInstance()->drain();
}

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is set before the settings are reloaded and the host is made, so that both
        // work in this test's folder.
        eng::FileUtils::getInstance()->setWritablePath(dir.path());
        eng::Settings::getInstance()->reload();
        // A pretend video of 30 ms keeps the completion test short.
        eng::Settings::getInstance()->setInt("host_movie_ms", 30);
        NCL::resetState();
        recorder.emplace(kEvents, events);
        ModelLink model;
        model.cloudLoad = [this](const std::string& data) { restored.push_back(data); };
        model.setCloudSaveTime = [this](int t) { saveTime = t; };
        setModelLink(model);
        host = std::make_unique<DesktopHost>();
    }
    void TearDown() override {
        // The host goes first, so no answer can arrive once the recorder is gone; the model link
        // is cleared because its callbacks hold `this`.
        host.reset();
        recorder.reset();
        setModelLink({});
        NCL::resetState();
    }
    // Looks through everything recorded so far, so clear `events` before waiting for a name that
    // has already been seen, or the wait ends at once.
    bool waitForEvent(const std::string& name) {
        return drainUntil([&] { return recorded(events, name); });
    }

    kit::TempDir dir;
    std::unique_ptr<DesktopHost> host;
    std::vector<std::string> events;
    std::optional<EventRecorder> recorder;
    std::vector<std::string> restored;
    // -1 means no time was reported; an empty slot reports 0.
    int saveTime = -1;
};

TEST_F(DesktopHostTest, NotificationsAreKeptWithTheirDueTimes) {
    kit::LogCapture log;
    const int before = static_cast<int>(std::time(nullptr));
    NCL::setLocalNotification("女神が待っています", 3 * 3600, 1);
    NCL::setLocalNotification("二通目", 60, 2);
    // Same id as the line before, so this replaces that reminder: text and due time in the file
    // must both be the later ones.
    NCL::setLocalNotification("置き換え", 120, 2);
    NCL::cancelLocalNotification(1);
    NCL::cancelLocalNotification(4);  // never scheduled: nothing to do
    drainMainThread();                // the changes of a turn are written at the next
    const eng::ValueMap file =
        eng::PropertyList::readMapFromFile(dir.path() + DesktopHost::kNotificationsFile);
    ASSERT_EQ(file.size(), 1u);
    const eng::ValueMap& n = file.at("2").asValueMap();
    EXPECT_EQ(n.at("text").asString(), "置き換え");
    // The due time is an absolute second, now plus the delay; the clock may tick during the test,
    // hence a range rather than one value.
    EXPECT_GE(n.at("due").asInt(), before + 120);
    EXPECT_LE(n.at("due").asInt(), static_cast<int>(std::time(nullptr)) + 120);
    EXPECT_TRUE(log.contains("notification 1 cancelled"));
}

// A scheduling as going to the background makes it: five cancels and five reminders.
TEST_F(DesktopHostTest, ASchedulingReadsAndWritesTheNotificationsFileOnce) {
    const std::string path = dir.path() + DesktopHost::kNotificationsFile;
    // A reminder outside the ids 1 to 5 used below, to show that rewriting the file keeps entries
    // it was not asked to change.
    NCL::setLocalNotification("前からある通知", 60, 9);
    drainMainThread();
    // Starts watching only after the first write has been drained, so that write is not counted.
    FileAccesses file(dir.path(), DesktopHost::kNotificationsFile);
    ASSERT_TRUE(file.watching());
    for (int id = 1; id <= 5; ++id) NCL::cancelLocalNotification(id);
    for (int id = 1; id <= 5; ++id) NCL::setLocalNotification("通知" + std::to_string(id), 3600 * id, id);
    drainMainThread();
    // Ten changes in one turn must cost one read and one write together, not one of each per
    // change.
    EXPECT_EQ(file.take(), std::make_pair(1, 1)) << "reads, writes";
    const eng::ValueMap kept = eng::PropertyList::readMapFromFile(path);
    // Five new reminders and the earlier one with id 9.
    EXPECT_EQ(kept.size(), 6u);
    EXPECT_EQ(kept.at("5").asValueMap().at("text").asString(), "通知5");
    EXPECT_EQ(kept.at("9").asValueMap().at("text").asString(), "前からある通知");

    file.take();  // the test's own read
    NCL::setLocalNotification("最後", 60, 1);
    // No drain here: the pending change has to be written by the host's destruction itself.
    host.reset();  // a host going away writes what is left
    EXPECT_EQ(file.take(), std::make_pair(1, 1));
    EXPECT_EQ(eng::PropertyList::readMapFromFile(path).at("1").asValueMap().at("text").asString(), "最後");
}

// A readable file far larger than five reminders make is refused as a whole and replaced.
TEST_F(DesktopHostTest, AnOversizedNotificationsFileIsReplacedWithALogLine) {
    const std::string path = dir.path() + DesktopHost::kNotificationsFile;
    eng::ValueMap many;
    // 1000 entries with 100 characters of text each come to over 100,000 bytes, well past the
    // limit of 65,536.
    for (int id = 100; id < 1100; ++id)
        many[std::to_string(id)] = eng::Value(eng::ValueMap{{"text", eng::Value(std::string(100, 'x'))}});
    ASSERT_TRUE(eng::PropertyList::writeFile(eng::Value(many), path));
    ASSERT_GT(std::filesystem::file_size(path), DesktopHost::kNotificationsFileLimit);
    kit::LogCapture log;
    NCL::setLocalNotification("新しい通知", 60, 1);
    drainMainThread();
    EXPECT_TRUE(log.contains("over the 65536-byte limit")) << path;
    const eng::ValueMap file = eng::PropertyList::readMapFromFile(path);
    // Only the new reminder is left; none of the 1000 old entries is carried over.
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(file.at("1").asValueMap().at("text").asString(), "新しい通知");
}

TEST_F(DesktopHostTest, DesktopAnswers) {
    kit::LogCapture log;
    NCL::sendView("loading");
    NCL::showAlertView("動画が読み込めませんでした。");
    EXPECT_TRUE(log.contains("analytics: loading"));
    EXPECT_TRUE(log.contains("alert: 動画が読み込めませんでした。"));  // headless: logged only
    EXPECT_FALSE(NCL::getStoreVersionNo().empty());
    EXPECT_FALSE(NCL::isInstalled("jp.example.other"));
    EXPECT_TRUE(NCL::isNetworkConnected());
    EXPECT_TRUE(NCL::isPreparedMovie());
    NCL::applicationFinish();
    eng::Director::getInstance()->mainLoop(1.0f / 30);  // the end takes effect at the frame's end
    EXPECT_TRUE(eng::Director::getInstance()->isEnded());
    // The director is shared by the whole process, so the ended state must not reach the tests
    // that follow.
    eng::Director::getInstance()->reset();
}

TEST_F(DesktopHostTest, RewardedVideoReportsCompletionFromAnotherThread) {
    int runs = 0;
    std::thread::id ranOn;
    NCL::playMovie([&] {
        ++runs;
        ranOn = std::this_thread::get_id();
    });
    // The callback must not run inside playMovie(), however short the video is.
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(drainUntil([&] { return runs == 1; }));
    // The completion is handed over through the queue and runs on the thread that drains it, which
    // is why `runs` needs no lock.
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(DesktopHostTest, CloudSlotRoundTripThroughTheCallbacks) {
    EXPECT_FALSE(NCL::isPlayGameLoggedIn());
    NCL::cloudSave("QUJD");  // not signed in: refused
    ASSERT_TRUE(waitForEvent(event::SyncFailed));
    // The time went from -1 to 0, so even a refused save reports what the slot holds.
    EXPECT_EQ(saveTime, 0);  // and the slot is empty
    events.clear();

    NCL::playGameLogIn();
    ASSERT_TRUE(waitForEvent(event::ConnectedPlayGame));
    EXPECT_TRUE(NCL::isPlayGameLoggedIn());

    NCL::loadCloudSaveGameData();  // empty slot
    ASSERT_TRUE(waitForEvent(event::SyncFailed));
    EXPECT_TRUE(restored.empty());

    const int before = static_cast<int>(std::time(nullptr));
    NCL::cloudSave("QUJDREVGRw==");
    ASSERT_TRUE(waitForEvent(event::CloudSaveSuccess));
    EXPECT_GE(saveTime, before);
    const int savedAt = saveTime;

    // Reset so that the check below can pass only if the host reports the time again.
    saveTime = -1;
    NCL::loadCloudSaveTime();
    ASSERT_TRUE(waitForEvent(event::LoadCloudSaveTime));
    EXPECT_EQ(saveTime, savedAt);

    saveTime = -1;
    NCL::loadCloudSaveGameData();
    ASSERT_TRUE(drainUntil([&] { return !restored.empty(); }));
    // The text comes back exactly as it was given; the host does not decode it.
    EXPECT_EQ(restored, std::vector<std::string>{"QUJDREVGRw=="});
    EXPECT_EQ(saveTime, savedAt);

    // A refused save reports the backup still in the slot, so the game keeps showing its time.
    events.clear();
    saveTime = -1;
    NCL::playGameLogOut();
    NCL::cloudSave("WFla");
    ASSERT_TRUE(waitForEvent(event::SyncFailed));
    EXPECT_EQ(saveTime, savedAt);
}

TEST_F(DesktopHostTest, CloudFolderComesFromASetting) {
    kit::TempDir elsewhere;
    // Set after the host was made in SetUp and still honoured, so the folder is looked up when it
    // is needed, not at construction.
    eng::Settings::getInstance()->setString("host_cloud_dir", elsewhere.path());
    NCL::playGameLogIn();
    NCL::cloudSave("eHl6");
    ASSERT_TRUE(waitForEvent(event::CloudSaveSuccess));
    const eng::ValueMap slot = eng::PropertyList::readMapFromFile(elsewhere.path() + DesktopHost::kSlotFile);
    EXPECT_EQ(slot.at("data").asString(), "eHl6");
    EXPECT_EQ(slot.at("time").asInt(), saveTime);
}

TEST_F(DesktopHostTest, GoingAwayDropsPendingAnswers) {
    // A full minute, so the video cannot end by itself before the host is destroyed.
    eng::Settings::getInstance()->setInt("host_movie_ms", 60000);
    bool ran = false;
    NCL::playMovie([&] { ran = true; });
    host.reset();  // returns at once, the video is never reported
    // Runs whatever the destroyed host may have left in the queue; a callback still in there would
    // set `ran`.
    eng::MainThreadQueue::getInstance()->drain();
    EXPECT_FALSE(ran);
}

}  // namespace
