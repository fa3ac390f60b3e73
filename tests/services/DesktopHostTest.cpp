#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/PropertyList.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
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

const std::vector<const char*> kEvents = {event::SyncFailed, event::CloudSaveSuccess,
                                          event::LoadCloudSaveTime, event::ConnectedPlayGame};

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::FileUtils::getInstance()->setWritablePath(dir.path());
        eng::Settings::getInstance()->reload();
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
        host.reset();
        recorder.reset();
        setModelLink({});
        NCL::resetState();
    }
    bool waitForEvent(const std::string& name) {
        return drainUntil([&] { return recorded(events, name); });
    }

    kit::TempDir dir;
    std::unique_ptr<DesktopHost> host;
    std::vector<std::string> events;
    std::optional<EventRecorder> recorder;
    std::vector<std::string> restored;
    int saveTime = -1;
};

TEST_F(DesktopHostTest, NotificationsAreKeptWithTheirDueTimes) {
    kit::LogCapture log;
    const int before = static_cast<int>(std::time(nullptr));
    NCL::setLocalNotification("女神が待っています", 3 * 3600, 1);
    NCL::setLocalNotification("二通目", 60, 2);
    NCL::setLocalNotification("置き換え", 120, 2);
    NCL::cancelLocalNotification(1);
    NCL::cancelLocalNotification(4);  // never scheduled: nothing to do
    const eng::ValueMap file =
        eng::PropertyList::readMapFromFile(dir.path() + DesktopHost::kNotificationsFile);
    ASSERT_EQ(file.size(), 1u);
    const eng::ValueMap& n = file.at("2").asValueMap();
    EXPECT_EQ(n.at("text").asString(), "置き換え");
    EXPECT_GE(n.at("due").asInt(), before + 120);
    EXPECT_LE(n.at("due").asInt(), static_cast<int>(std::time(nullptr)) + 120);
    EXPECT_TRUE(log.contains("notification 1 cancelled"));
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
    eng::Director::getInstance()->reset();
}

TEST_F(DesktopHostTest, RewardedVideoReportsCompletionFromAnotherThread) {
    int runs = 0;
    std::thread::id ranOn;
    NCL::playMovie([&] {
        ++runs;
        ranOn = std::this_thread::get_id();
    });
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(drainUntil([&] { return runs == 1; }));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(DesktopHostTest, CloudSlotRoundTripThroughTheCallbacks) {
    EXPECT_FALSE(NCL::isPlayGameLoggedIn());
    NCL::cloudSave("QUJD");  // not signed in: refused
    ASSERT_TRUE(waitForEvent(event::SyncFailed));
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

    saveTime = -1;
    NCL::loadCloudSaveTime();
    ASSERT_TRUE(waitForEvent(event::LoadCloudSaveTime));
    EXPECT_EQ(saveTime, savedAt);

    saveTime = -1;
    NCL::loadCloudSaveGameData();
    ASSERT_TRUE(drainUntil([&] { return !restored.empty(); }));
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
    eng::Settings::getInstance()->setString("host_cloud_dir", elsewhere.path());
    NCL::playGameLogIn();
    NCL::cloudSave("eHl6");
    ASSERT_TRUE(waitForEvent(event::CloudSaveSuccess));
    const eng::ValueMap slot = eng::PropertyList::readMapFromFile(elsewhere.path() + DesktopHost::kSlotFile);
    EXPECT_EQ(slot.at("data").asString(), "eHl6");
    EXPECT_EQ(slot.at("time").asInt(), saveTime);
}

TEST_F(DesktopHostTest, GoingAwayDropsPendingAnswers) {
    eng::Settings::getInstance()->setInt("host_movie_ms", 60000);
    bool ran = false;
    NCL::playMovie([&] { ran = true; });
    host.reset();  // returns at once, the video is never reported
    eng::MainThreadQueue::getInstance()->drain();
    EXPECT_FALSE(ran);
}

}  // namespace
