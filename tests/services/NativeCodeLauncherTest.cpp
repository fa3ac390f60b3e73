/*
 * Drives the launcher's static functions against a scripted host and checks three things: which
 * host calls go out, which answers are remembered, and what the host's replies set off. Replies
 * sent through the host object are queued and take effect when the main thread queue is drained,
 * so those tests drain before they check results. Model callbacks and recorded events append to
 * one shared trace, which lets a test compare their order. The launcher's state is static, so the
 * fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/OpenUrl.h"
#include "host/ScriptedHost.h"
#include "services/HostEvents.h"
#include "services/ModelLink.h"
#include "services/NativeCodeLauncher.h"
#include "tests/kit/LogCapture.h"
#include "tests/services/EventRecorder.h"

namespace {

using NCL = NativeCodeLauncher;
namespace hm = hostmethod;

// Events outside this list do not show up in the trace, so a test that expects one has to have it
// listed here.
const std::vector<const char*> kEvents = {event::SyncFailed, event::CloudSaveSuccess,
                                          event::LoadCloudSaveTime, event::ConnectedPlayGame};

class NativeCodeLauncherTest : public ::testing::Test {
protected:
    // Members are already constructed here, so the scripted host is in place before the launcher
    // is reset. The reset comes first because remembered answers and stored closures are static
    // and would otherwise carry over from the previous test.
    void SetUp() override {
        NCL::resetState();
        recorder.emplace(kEvents, trace);
        ModelLink model;
        // Both callbacks capture the fixture, so the link must be replaced before the fixture goes
        // away; TearDown does that with an empty one.
        model.cloudLoad = [this](const std::string& data) { trace.push_back("cloudLoad:" + data); };
        model.setCloudSaveTime = [this](int t) { trace.push_back("saveTime:" + std::to_string(t)); };
        setModelLink(model);
    }
    // The final drain empties the queue, so a reply that a test queued but never ran cannot land
    // in the next test's trace.
    void TearDown() override {
        recorder.reset();
        setModelLink({});
        NCL::resetState();
        eng::MainThreadQueue::getInstance()->drain();
    }
    static void drain() { eng::MainThreadQueue::getInstance()->drain(); }

    ScriptedHost host;
    std::vector<std::string> trace;
    // Optional so that its life can be set by hand: it starts after the launcher reset and ends
    // before the model link is cleared. It is declared after the trace it writes to, so the trace
    // outlives it in any case.
    std::optional<EventRecorder> recorder;
};

TEST_F(NativeCodeLauncherTest, NetworkStateIsAskedOnceUntilCleared) {
    host.answer(hm::isNetworkConnected, true);
    EXPECT_TRUE(NCL::isNetworkConnected());
    // The host now says the opposite, so a second true can come only from the remembered answer.
    host.answer(hm::isNetworkConnected, false);
    EXPECT_TRUE(NCL::isNetworkConnected());  // remembered
    EXPECT_EQ(host.callCount(hm::isNetworkConnected), 1);
    NCL::clearIsNetworkConnected();
    EXPECT_FALSE(NCL::isNetworkConnected());
    EXPECT_FALSE(NCL::isNetworkConnected());
    // One question before the clear and one after it make 2. The fourth call adds none, which
    // shows that a false answer is remembered as well as a true one.
    EXPECT_EQ(host.callCount(hm::isNetworkConnected), 2);
}

// Unlike the installed check below, a missing method here leaves a remembered false: the answer
// stays false after the method appears, until the clear. The count of 0 shows that the later
// answer was never asked for.
TEST_F(NativeCodeLauncherTest, MissingNetworkMethodIsRememberedAsOffline) {
    host.remove(hm::isNetworkConnected);
    EXPECT_FALSE(NCL::isNetworkConnected());
    host.answer(hm::isNetworkConnected, true);
    EXPECT_FALSE(NCL::isNetworkConnected());
    EXPECT_EQ(host.callCount(hm::isNetworkConnected), 0);
    NCL::clearIsNetworkConnected();
    EXPECT_TRUE(NCL::isNetworkConnected());
}

TEST_F(NativeCodeLauncherTest, InstalledStateIsRememberedPerAppButNotWhenTheMethodIsMissing) {
    host.remove(hm::isInstalled);
    EXPECT_FALSE(NCL::isInstalled("a.b"));
    // The answer depends on the argument, so a launcher that kept a single value for all apps
    // would fail on "c.d".
    host.script(hm::isInstalled,
                [](const HostArgs& args) { return HostResult(std::get<std::string>(args[0]) == "a.b"); });
    EXPECT_TRUE(NCL::isInstalled("a.b"));  // asked now: nothing was remembered
    EXPECT_TRUE(NCL::isInstalled("a.b"));
    EXPECT_FALSE(NCL::isInstalled("c.d"));
    EXPECT_FALSE(NCL::isInstalled("c.d"));
    // One question for "a.b" and one for "c.d". The first call, made while the method was missing,
    // is not counted, and each repeat is served from memory, including the false one.
    EXPECT_EQ(host.callCount(hm::isInstalled), 2);
    NCL::clearInstalled();
    EXPECT_TRUE(NCL::isInstalled("a.b"));
    EXPECT_EQ(host.callCount(hm::isInstalled), 3);
}

TEST_F(NativeCodeLauncherTest, OperationsPassTheirArgumentsToTheNamedMethods) {
    host.answer(hm::getVersionName, std::string("2.3.4"));
    host.answer(hm::isPreparedMovie, true);
    host.answer(hm::isPlayGameLoggedIn, true);
    NCL::setLocalNotification("通知", 3600, 2);
    NCL::cancelLocalNotification(5);
    NCL::sendView("loading");
    NCL::showAlertView("動画が読み込めませんでした。");
    NCL::cloudSave("QUJD");
    NCL::applicationFinish();
    EXPECT_EQ(NCL::getStoreVersionNo(), "2.3.4");
    EXPECT_TRUE(NCL::isPreparedMovie());
    EXPECT_TRUE(NCL::isPlayGameLoggedIn());
    NCL::playGameLogIn();
    NCL::playGameLogOut();
    NCL::loadCloudSaveTime();
    NCL::loadCloudSaveGameData();
    NCL::dissmissProgress();

    // The rows follow the order of the calls above, so a new call needs its row at the same place.
    // Names are spelled out instead of taken from the constants, which pins the text the host
    // sees; several differ from the launcher's own, such as sendView going out as "sendScreen".
    const std::vector<std::pair<std::string, HostArgs>> expected = {
        {"showLocalNotification", {std::string("通知"), 3600, 2}},
        {"cancelLocalNotification", {5}},
        {"sendScreen", {std::string("loading")}},
        {"showAlertView", {std::string("動画が読み込めませんでした。")}},
        {"staticCloudSave", {std::string("QUJD")}},
        {"applicationFinish", {}},
        {"getVersionName", {}},
        {"isPreparedMovie", {}},
        {"isPlayGameLoggedIn", {}},
        {"startSignInIntent", {}},
        {"staticSignOut", {}},
        {"staticLoadSaveTime", {}},
        {"staticLoadSaveGameData", {}},
        {"dismissProgress", {}},
    };
    const auto calls = host.calls();
    // An assertion that stops the test, because the loop indexes the expected rows by the number
    // of calls.
    ASSERT_EQ(calls.size(), expected.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].name, expected[i].first);
        EXPECT_EQ(calls[i].args, expected[i].second) << calls[i].name;
    }
}

TEST_F(NativeCodeLauncherTest, MissingMethodsMakeEveryOperationANoOp) {
    // With no method left, queries must fall back to an empty string, false or 0, and the host
    // must record no call.
    for (const auto& id : hm::all) host.remove(id);
    NCL::setLocalNotification("x", 1, 1);
    NCL::sendView("x");
    NCL::showAlertView("x");
    NCL::applicationFinish();
    NCL::cloudSave("x");
    EXPECT_EQ(NCL::getStoreVersionNo(), "");
    EXPECT_FALSE(NCL::isPreparedMovie());
    EXPECT_FALSE(NCL::isPlayGameLoggedIn());
    EXPECT_FALSE(NCL::isFacebookLoggedIn());
    EXPECT_EQ(NCL::getFbId(), "");
    EXPECT_EQ(NCL::getFbName(), "");
    EXPECT_EQ(NCL::getUIOffsetY(), 0.0f);
    EXPECT_EQ(NCL::getVersionNo(), "");
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(NativeCodeLauncherTest, MovieClosureRunsOnceOnTheMainThread) {
    NCL::didCompleteShowMovie();  // nothing stored: nothing happens
    int runs = 0;
    std::thread::id ranOn;
    // The closure refers to locals of this test, so it has to run, or be dropped, before the test
    // returns.
    NCL::playMovie([&] {
        ++runs;
        ranOn = std::this_thread::get_id();
    });
    EXPECT_EQ(host.callCount(hm::playMovie), 1);
    host.videoFinished();
    EXPECT_EQ(runs, 0);  // only queued until the main thread's next turn
    drain();
    EXPECT_EQ(runs, 1);
    // The test's own thread drains the queue and so plays the main thread here.
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // A second finish without a new playMovie finds the slot empty, so the count stays at 1.
    host.videoFinished();
    drain();
    EXPECT_EQ(runs, 1);
}

TEST_F(NativeCodeLauncherTest, OnlyTheLatestMovieClosureRuns) {
    std::vector<int> ran;
    NCL::playMovie([&] { ran.push_back(1); });
    host.remove(hm::playMovie);
    NCL::playMovie([&] { ran.push_back(2); });  // replaces the slot even without the host method
    // Called directly, not through the host, so the closure runs at once and no drain is needed.
    // The second call shows that the first one emptied the slot.
    NCL::didCompleteShowMovie();
    NCL::didCompleteShowMovie();
    EXPECT_EQ(ran, std::vector<int>{2});
}

TEST_F(NativeCodeLauncherTest, CloudLoadFailureLeavesTheModelUntouched) {
    // Status 1 is a failure: the time and data that come with it must not reach the model, and the
    // trace holds the failure event alone.
    host.cloudLoaded(1, 12345, "ZGF0YQ==");
    EXPECT_TRUE(trace.empty());
    drain();
    EXPECT_EQ(trace, std::vector<std::string>{event::SyncFailed});
}

TEST_F(NativeCodeLauncherTest, CloudLoadRestoresFirstThenStoresTheSaveTime) {
    std::string big(200000, 'A');  // the data is copied before the host's string goes away
    host.cloudLoaded(0, 777, big);
    drain();
    // Stops the test here if an entry is missing, since the next lines index the trace.
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[0], "cloudLoad:" + big);
    EXPECT_EQ(trace[1], "saveTime:777");
}

TEST_F(NativeCodeLauncherTest, CloudSaveResultsStoreTheTimeAndRaiseTheirEvents) {
    kit::LogCapture log;
    struct Case {
        int status;
        std::vector<std::string> trace;
    };
    // The time is stored for all three statuses. Status 0 adds the success event, 1 the failure
    // event, and 2 no event but a log line ending in the status.
    const Case cases[] = {{0, {"saveTime:50", event::CloudSaveSuccess}},
                          {1, {"saveTime:50", event::SyncFailed}},
                          {2, {"saveTime:50"}}};
    for (const auto& c : cases) {
        trace.clear();
        host.cloudSaved(c.status, 50);
        drain();
        EXPECT_EQ(trace, c.trace) << c.status;
    }
    EXPECT_TRUE(log.contains("playgame dataset NativeCodeLauncher::callbackCloudSave 2"));
}

TEST_F(NativeCodeLauncherTest, SaveTimeResultIsLoggedStoredAndAnnounced) {
    kit::LogCapture log;
    // Status 3 does not hold anything back: the time is stored first and announced second.
    host.cloudSaveTime(3, 1700000000);
    drain();
    EXPECT_EQ(trace, (std::vector<std::string>{"saveTime:1700000000", event::LoadCloudSaveTime}));
    EXPECT_TRUE(log.contains("playgame cloudsave xxxxxxxxxxxxxxxx 1700000000"));
}

TEST_F(NativeCodeLauncherTest, SignInCompletionReachesItsListener) {
    host.connected();
    drain();
    EXPECT_EQ(trace, std::vector<std::string>{event::ConnectedPlayGame});
    // Removes the recorder's listener for this event, so the trace must stay at the one entry from
    // the first sign-in.
    eng::Director::getInstance()->getEventDispatcher()->removeCustomEventListeners(event::ConnectedPlayGame);
    host.connected();
    drain();  // no listener: nothing dispatched, nothing breaks
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(NativeCodeLauncherTest, WithoutAModelTheCloudAnswersAreLoggedOnly) {
    setModelLink({});
    kit::LogCapture log;
    // The callback is called directly and answers at once, so there is no drain. Status 0 would
    // restore the data if a model were set.
    NCL::callbackCloudLoad(0, 1, "x");
    EXPECT_TRUE(log.contains("no model"));
    EXPECT_TRUE(trace.empty());
}

TEST_F(NativeCodeLauncherTest, StorePagesOpenThroughTheEngine) {
    // The list of opened URLs lives outside the fixture, so entries from other tests have to be
    // cleared first.
    eng::clearOpenedUrls();
    NCL::showReview("jp.example.game", true);
    NCL::openUrl("market://details?id=jp.example.other");
    EXPECT_EQ(eng::openedUrls(), (std::vector<std::string>{"market://details?id=jp.example.game",
                                                           "market://details?id=jp.example.other"}));
}

TEST_F(NativeCodeLauncherTest, ShareClosureRunsOnceThroughCallbackShare) {
    int runs = 0;
    NCL::openTwitterDialog("やった", [&] { ++runs; });
    EXPECT_EQ(host.callCount(hm::openTweetDialogCallback), 1);
    // The first call runs the closure and empties its slot; the second finds nothing to run.
    NCL::callbackShare();
    NCL::callbackShare();
    EXPECT_EQ(runs, 1);
}

}  // namespace
