// The whole cloud backup path with the real model and the desktop host: back up, change the
// game, restore, and the model is the one that was backed up.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Settings.h"
#include "host/DesktopHost.h"
#include "services/HostEvents.h"
#include "services/NativeCodeLauncher.h"
#include "tests/kit/TestServer.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/services/EventRecorder.h"

namespace {

using NCL = NativeCodeLauncher;

// Every persisted value of the model, as the next save would write it.
std::map<std::string, std::string> persisted() {
    std::map<std::string, std::string> rows;
    for (const auto& kv : DataManager::getInstance()->buildSaveBatch()) rows[kv.key] = kv.value;
    return rows;
}

class CloudRoundTripTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        eng::Settings::getInstance()->reload();
        NCL::resetState();
        recorder.emplace(std::vector<const char*>{event::CloudSaveSuccess, event::CloudLoadSuccess,
                                                  event::SyncFailed, event::ConnectedPlayGame},
                         seen);
    }
    void TearDown() override {
        host.reset();
        recorder.reset();
        NCL::resetState();
        ModelTest::TearDown();
    }
    bool waitFor(const std::string& name) {
        return drainUntil([&] { return recorded(seen, name); });
    }

    std::unique_ptr<DesktopHost> host = std::make_unique<DesktopHost>();
    std::vector<std::string> seen;
    std::optional<EventRecorder> recorder;
};

TEST_F(CloudRoundTripTest, RestoreBringsBackTheBackedUpModel) {
    endTutorial();
    DataManagerTestAccess::fillDistinct(*model());
    model()->save();
    const auto backedUp = persisted();

    NCL::playGameLogIn();
    ASSERT_TRUE(waitFor(event::ConnectedPlayGame));
    NCL::cloudSave(model()->base64Encode());
    ASSERT_TRUE(waitFor(event::CloudSaveSuccess));
    const int savedAt = model()->getCloudSaveTime();
    EXPECT_GT(savedAt, 0);

    // Play on: the game changes and is saved.
    model()->setDiamond(model()->getDiamond() + 1);
    model()->save();
    ASSERT_NE(persisted(), backedUp);

    // As the backup screen does, the model is dropped when the restore is announced; the save time
    // must land on the model made again from the restored file.
    eng::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        event::CloudLoadSuccess, [](eng::EventCustom*) { DataManager::destroyInstance(); });
    NCL::loadCloudSaveGameData();
    ASSERT_TRUE(waitFor(event::CloudLoadSuccess));
    EXPECT_EQ(persisted(), backedUp);
    EXPECT_EQ(DataManager::getInstance()->getCloudSaveTime(), savedAt);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), std::string(event::SyncFailed)), 0);
}

TEST_F(CloudRoundTripTest, FailedLoadLeavesTheModelUntouched) {
    endTutorial();
    model()->setDiamond(42);
    model()->save();
    const auto before = persisted();
    const int timeBefore = model()->getCloudSaveTime();
    NCL::playGameLogIn();
    NCL::loadCloudSaveGameData();  // empty slot: the host answers status 1
    ASSERT_TRUE(waitFor(event::SyncFailed));
    EXPECT_EQ(persisted(), before);
    EXPECT_EQ(model()->getCloudSaveTime(), timeBefore);
}

}  // namespace
