/*
 * Runs VaruAdManager against a local HTTP server and a scripted host, from the feed request
 * through the banner downloads to the decision whether an app or a popup is shown. A test sets a
 * feed body, sends the request and pumps until the feed and its downloads are finished, then looks
 * at the manager, the writable folder and the model's counters. The server answers on its own
 * thread, so the feed fields share a mutex and the image counter is atomic. A manager keeps what
 * earlier feeds gave it, so tests that need a clean start create another one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Image.h"
#include "engine/platform/Settings.h"
#include "host/ScriptedHost.h"
#include "services/ModelLink.h"
#include "services/NativeCodeLauncher.h"
#include "services/VaruAdManager.h"
#include "tests/kit/LogCapture.h"
#include "tests/kit/TempDir.h"
#include "tests/kit/TestServer.h"

namespace {

namespace fs = std::filesystem;
namespace hm = hostmethod;

// Reads in binary mode so that the image bytes arrive unchanged. A missing file gives an empty
// string and no error, which would show up later as banners that do not decode.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/services/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class VaruAdManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order matters: the folder is set first so that the reload works on this test's
        // folder, and the endpoint is set last so that the reload does not discard it.
        eng::FileUtils::getInstance()->setWritablePath(dir.path());
        eng::Settings::getInstance()->reload();
        eng::Settings::getInstance()->setString(VaruAdManager::kEndpointSetting, server.url(""));
        NativeCodeLauncher::resetState();
        // Looks at the installed set when it is called, so a test can fill the set after SetUp.
        host.script(hm::isInstalled, [this](const HostArgs& a) {
            return HostResult(installed.count(std::get<std::string>(a[0])) > 0);
        });
        // The popup case with an ignored version relies on this exact text.
        host.answer(hm::getVersionName, std::string("1.2.0"));

        // The callbacks read and write fixture fields directly, so a test can change the stored
        // version or the tutorial flag between a fetch and a check.
        ModelLink model;
        model.getStartNum = [this] { return startNum; };
        model.incStartNum = [this] { ++startNum; };
        model.getTutorialEndFlg = [this] { return tutorialEnded; };
        model.getPopupVersion = [this] { return popupVersion; };
        model.setPopupVersion = [this](int v) { popupVersion = v; };
        model.save = [this] { ++saves; };
        setModelLink(model);

        server.http().Get("/zq4/info.php", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(feedMutex);  // the server answers on its own thread
            // The route matches the path alone, but the target includes the query, which is how
            // the tests see the launch count. A non-empty target also serves as the sign that the
            // feed was requested.
            feedTarget = req.target;
            feedHeader = req.get_header_value("Content-Type");
            res.status = feedStatus;
            res.set_content(feedBody, "application/json");
        });
        server.http().Get(R"(/img/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            ++imageRequests;
            const std::string name = req.matches[1].str();
            // The start of the file name picks the answer: "huge" gets a banner with an altered
            // header, "bad" gets HTML labelled as PNG, and other names get the real banner.
            if (name.rfind("huge", 0) == 0) {
                // The banner with a header that declares 20000 x 20000 pixels.
                std::string huge = banner;
                // A PNG keeps its width at byte 16 and its height at byte 20, each as four bytes
                // with the highest first; 0x4e20 is 20000. The explicit length 4 is needed because
                // the bytes start with zeros, which would otherwise end the string at once.
                for (int at : {16, 20})
                    huge.replace(static_cast<size_t>(at), 4, std::string("\0\0\x4e\x20", 4));
                res.set_content(huge, "image/png");
                return;
            }
            res.set_content(name.rfind("bad", 0) == 0 ? "<html>oops</html>" : banner, "image/png");
        });
    }
    void TearDown() override {
        // The route handlers use the mutex, the feed fields and the banner, which are destroyed
        // before the server because they are declared after it. No request may be running by then,
        // so this waits for all of them.
        drainUntil([] { return eng::HttpClient::getInstance()->pendingCount() == 0; });
        setModelLink({});
        NativeCodeLauncher::resetState();
    }

    // Requests the feed and waits for it and every banner download it started.
    void fetch(const std::string& body) { fetchInto(feeds, body); }
    // The assertion inside returns from this helper only, so after a failed wait the calling test
    // goes on with whatever state it has.
    void fetchInto(VaruAdManager& manager, const std::string& body) {
        setFeed(body);
        manager.requestInfo();
        // Both conditions are needed. The target is set while the server is still preparing its
        // response, and the pending count covers the delivery of that response and the banner
        // downloads that follow.
        ASSERT_TRUE(
            drainUntil([this] { return answered() && eng::HttpClient::getInstance()->pendingCount() == 0; }));
    }
    void setFeed(const std::string& body, int status = 200) {
        std::lock_guard lock(feedMutex);
        feedBody = body;
        feedStatus = status;
        // Without this, answered() would be true at once because of the previous request.
        feedTarget.clear();
    }
    bool answered() {
        std::lock_guard lock(feedMutex);
        return !feedTarget.empty();
    }
    std::string target() {
        std::lock_guard lock(feedMutex);
        return feedTarget;
    }
    std::string img(const std::string& name) { return server.url("/img/" + name); }
    std::set<std::string> writableFiles() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path())) names.insert(e.path().filename().string());
        // SetUp stores a setting, so this file is expected and is left out of the comparison.
        names.erase("settings.plist");
        return names;
    }

    kit::TempDir dir;
    TestServer server;
    ScriptedHost host;
    VaruAdManager feeds;
    std::set<std::string> installed;
    std::mutex feedMutex;
    std::string feedBody, feedTarget, feedHeader;
    int feedStatus = 200;
    std::atomic<int> imageRequests{0};
    // Loaded before SetUp registers the routes and never changed, so the server thread reads it
    // without the lock.
    const std::string banner = fixture("banner.png");
    int startNum = 5, popupVersion = 0, saves = 0;
    bool tutorialEnded = true;
};

TEST_F(VaruAdManagerTest, RequestGoesToTheFeedPathWithTheLaunchCountAndTheJsonHeader) {
    // The setting names the server only; the path is always the feed's own.
    fetch("{}");
    // The count is sent first and raised afterwards: the first request carries 5, the second 6,
    // and the model ends at 7.
    EXPECT_EQ(target(), "/zq4/info.php?5");
    // The same server with a trailing slash must not lead to a double slash in the path.
    eng::Settings::getInstance()->setString(VaruAdManager::kEndpointSetting, server.url("/"));
    fetch("{}");
    EXPECT_EQ(target(), "/zq4/info.php?6");
    // feedHeader is written by the server thread. target() takes the same non-recursive mutex, so
    // it must not be called while this lock is held.
    std::lock_guard lock(feedMutex);
    EXPECT_EQ(feedHeader, "application/json; charset=utf-8");
    EXPECT_EQ(startNum, 7);
}

TEST_F(VaruAdManagerTest, NoEndpointNoRequest) {
    eng::Settings::getInstance()->setString(VaruAdManager::kEndpointSetting, "");
    feeds.requestInfo();
    EXPECT_EQ(eng::HttpClient::getInstance()->pendingCount(), 0);
    // The launch count rises only when a request is made.
    EXPECT_EQ(startNum, 5);
    EXPECT_FALSE(feeds.checkVaruAd());
    EXPECT_FALSE(feeds.checkVaruPopup());
}

TEST_F(VaruAdManagerTest, InstalledAppsAreDroppedAndBannersCached) {
    installed = {"jp.one"};
    fetch(R"({"tweets":["a",7,"b"],"varuad":[
        {"iosurlschemes":"jp.one","iosurl":"x","imageurl1":")" +
          img("one.png") + R"("},
        {"iosurlschemes":"jp.two","iosurl":"y","imageurl1":")" +
          img("two.png") + R"("}, 42]})");
    // The number 7 in the list is skipped, and the strings around it are kept in order.
    EXPECT_EQ(feeds.getTweets(), (std::vector<std::string>{"a", "b"}));
    // Both apps are still there after the fetch. The installed one goes only when checkVaruAd()
    // runs, which is why the list is read again afterwards.
    ASSERT_EQ(feeds.getAllVaruAd().size(), 2u);  // the non-object element is ignored
    EXPECT_TRUE(fs::exists(dir / "two.png"));
    ASSERT_TRUE(feeds.checkVaruAd());
    const auto apps = feeds.getAllVaruAd();
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps[0].appId, "jp.two");
    EXPECT_EQ(apps[0].imagePaths, std::vector<std::string>{dir.path() + "two.png"});
    EXPECT_EQ(feeds.getNotInstallVaruAd().appId, "jp.two");

    // The banner is decoded and written as an image.
    eng::Image written;
    EXPECT_TRUE(written.initWithImageFile(dir.path() + "two.png"));
}

TEST_F(VaruAdManagerTest, AllInstalledKeepsTheOrderAndShowsNothing) {
    installed = {"jp.a", "jp.b"};
    fetch(R"({"varuad":[{"iosurlschemes":"jp.a"},{"iosurlschemes":"jp.b"}]})");
    // When everything is installed, the check does not empty the list. It returns false, keeps
    // both apps in feed order, and the app to show has an empty id.
    EXPECT_FALSE(feeds.checkVaruAd());
    const auto apps = feeds.getAllVaruAd();
    ASSERT_EQ(apps.size(), 2u);
    EXPECT_EQ(apps[0].appId, "jp.a");
    EXPECT_EQ(apps[1].appId, "jp.b");
    EXPECT_EQ(feeds.getNotInstallVaruAd().appId, "");
}

TEST_F(VaruAdManagerTest, AppWithoutImageIsShownAndMissingBannersBlockIt) {
    fetch(R"({"varuad":[{"iosurlschemes":"jp.noimage"}]})");
    // An app without an image URL has no file to wait for, so it can be shown.
    EXPECT_TRUE(feeds.checkVaruAd());

    // A second manager is needed because feeds still holds jp.noimage, which would make its check
    // true whatever happens to the bad banner.
    VaruAdManager other;
    fetchInto(other, R"({"varuad":[{"iosurlschemes":"jp.c","imageurl1":")" + img("bad.png") + R"("}]})");
    EXPECT_FALSE(fs::exists(dir / "bad.png"));  // undecodable: nothing written
    EXPECT_FALSE(other.checkVaruAd());
}

TEST_F(VaruAdManagerTest, ExistingBannersAreNotFetchedAgainButPathsAppendEveryTime) {
    // A file with the banner's name is already in place, so the manager finds it and the image
    // route is never called.
    std::ofstream(dir / "keep.png") << banner;
    const std::string feed =
        R"({"varuad":[{"iosurlschemes":"jp.k","imageurl1":")" + img("keep.png") + R"("}]})";
    fetch(feed);
    EXPECT_EQ(imageRequests, 0);
    fetch(feed);
    const auto apps = feeds.getAllVaruAd();
    ASSERT_EQ(apps.size(), 2u);  // a second response appends its apps again
    // The second response adds a path to the app from the first one too, so its single URL now has
    // two entries.
    EXPECT_EQ(apps[0].imagePaths.size(), 2u);
    EXPECT_TRUE(feeds.checkVaruAd());
}

TEST_F(VaruAdManagerTest, PopupVersionRules) {
    struct Case {
        const char* name;
        std::string popup;
        int stored;
        bool tutorialEnded;
        bool due;
        int feedVersion;
    };
    // A fraction is cut off before the comparison, and the result must be greater than the stored
    // version: 3.9 becomes 3, which is due against 2 but not against 3. Values that are negative
    // or above 2147483647 count as 0, and so does 2147483647.5, although cutting it would fit. The
    // ignored version and the running tutorial leave the feed's 9 in place and only stop the popup
    // from being due.
    const Case cases[] = {
        {"3.9 cuts to 3, stored 3", R"("popup":{"version":3.9})", 3, true, false, 3},
        {"3.9 against stored 2", R"("popup":{"version":3.9,"text":"新作\\nです"})", 2, true, true, 3},
        {"empty popup", R"("popup":{})", 0, true, false, 0},
        {"ignored version", R"("popup":{"version":9,"ignore_version":"1.2.0"})", 0, true, false, 9},
        {"tutorial running", R"("popup":{"version":9})", 0, false, false, 9},
        {"wrong member types", R"("popup":{"version":"9","text":5})", 0, true, false, 0},
        {"huge version", R"("popup":{"version":1e300})", 0, true, false, 0},
        {"the largest version", R"("popup":{"version":2147483647})", 0, true, true, 2147483647},
        {"half past the largest", R"("popup":{"version":2147483647.5})", 0, true, false, 0},
        {"past the int range", R"("popup":{"version":2147483648})", 0, true, false, 0},
        {"a negative version", R"("popup":{"version":-1})", 0, true, false, 0},
        {"a 64-bit version", R"("popup":{"version":9223372036854775807})", 0, true, false, 0},
    };
    for (const auto& c : cases) {
        // A new manager for each case, so that the popup of an earlier row cannot affect this one.
        VaruAdManager fresh;
        fetchInto(fresh, "{" + c.popup + "}");
        // Set after the fetch, because the stored version and the tutorial flag matter only when
        // the check runs.
        popupVersion = c.stored;
        tutorialEnded = c.tutorialEnded;
        saves = 0;
        // A popup object counts as loaded even when it is empty or its members have the wrong
        // types.
        EXPECT_TRUE(fresh.getVaruPopup().isLoaded) << c.name;
        EXPECT_EQ(fresh.getVaruPopup().feedVersion, c.feedVersion) << c.name;
        EXPECT_EQ(fresh.checkVaruPopup(), c.due) << c.name;
        // A due check stores the version and saves once, and that stored version makes the second
        // check false.
        if (c.due) {
            EXPECT_EQ(popupVersion, c.feedVersion) << c.name;
            EXPECT_EQ(saves, 1) << c.name;
            EXPECT_FALSE(fresh.checkVaruPopup()) << c.name;  // once per version
        }
    }
}

TEST_F(VaruAdManagerTest, FeedWithoutPopupNeverShowsOne) {
    fetch(R"({"tweets":[]})");
    EXPECT_FALSE(feeds.getVaruPopup().isLoaded);
    EXPECT_FALSE(feeds.checkVaruPopup());
}

TEST_F(VaruAdManagerTest, BadFeedsChangeNothing) {
    // 30,000 nested objects could exhaust the stack of a recursive parser, so the feed has to be
    // refused for its depth.
    std::string deep;
    for (int i = 0; i < 30000; ++i) deep += "{\"a\":";
    deep += "1";
    for (int i = 0; i < 30000; ++i) deep += "}";
    // Much shallower than the objects above, but still over the limit, and it shows that arrays
    // count towards the depth as well.
    std::string deepArrays(20, '[');
    deepArrays += std::string(20, ']');
    // The text alone has kMaxFeedBytes characters, so the JSON around it pushes the body over the
    // limit.
    std::string oversized = R"({"tweets":[")" + std::string(VaruAdManager::kMaxFeedBytes, 'x') + R"("]})";
    const std::string nestedInString = R"({"tweets":[")" + std::string(100, '{') + R"("]})";

    struct Case {
        const char* name;
        std::string body;
        int status;
        const char* logged;
    };
    const std::string manyDigits = R"({"tweets":["a"],"popup":{"version":)" + std::string(100000, '7') + "}}";
    const Case cases[] = {
        {"server error", R"({"tweets":["a"]})", 500, "http false=============="},
        {"number beyond the double range", R"({"tweets":["a"],"popup":{"version":1e999}})", 200,
         "does not parse"},
        {"number of 100,000 digits", manyDigits, 200, "does not parse"},
        {"negative beyond the range", R"({"tweets":["a"],"x":-1e400})", 200, "does not parse"},
        {"malformed", R"({"tweets":["a"])", 200, "not a JSON object"},
        {"not an object", R"(["a"])", 200, "not a JSON object"},
        {"oversized", oversized, 200, "http false=============="},
        {"deeply nested objects", deep, 200, "nested deeper"},
        {"deeply nested arrays", R"({"tweets":)" + deepArrays + "}", 200, "nested deeper"},
    };
    // All cases use the same manager. Several bodies carry a tweet that would appear if part of a
    // refused feed were taken over, so the lists must stay empty throughout.
    for (const auto& c : cases) {
        kit::LogCapture log;
        setFeed(c.body, c.status);
        feeds.requestInfo();
        ASSERT_TRUE(
            drainUntil([this] { return answered() && eng::HttpClient::getInstance()->pendingCount() == 0; }));
        EXPECT_TRUE(log.contains(c.logged)) << c.name;
        EXPECT_TRUE(feeds.getTweets().empty()) << c.name;
        EXPECT_FALSE(feeds.getVaruPopup().isLoaded) << c.name;
    }
    // Brackets inside strings do not count as nesting.
    fetch(nestedInString);
    // The same manager still accepts a good feed after nine refused ones.
    EXPECT_EQ(feeds.getTweets().size(), 1u);
}

TEST_F(VaruAdManagerTest, TimeoutIsAFailedFeed) {
    // The limit is 100 ms and the server waits 400 ms, so the request gives up well before the
    // answer is sent.
    eng::Settings::getInstance()->setInt("feed_timeout_ms", 100);
    TestServer slow;
    slow.http().Get(VaruAdManager::kFeedPath, [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        res.set_content("{\"tweets\":[\"late\"]}", "application/json");
    });
    eng::Settings::getInstance()->setString(VaruAdManager::kEndpointSetting, slow.url(""));
    kit::LogCapture log;
    feeds.requestInfo();
    // Waits for the log line, because this server's handler does not set feedTarget and answered()
    // would stay false.
    ASSERT_TRUE(drainUntil([&] { return log.contains("http false=============="); }));
    EXPECT_TRUE(feeds.getTweets().empty());
}

TEST_F(VaruAdManagerTest, HostileBannerUrlsWriteNothingOutsideABannerFile) {
    // A file with known content, so the test can tell whether a banner was written over it.
    std::ofstream(dir / "data.sqlite") << "precious";
    const std::string longName(200, 'n');
    const std::vector<std::string> urls = {img(""),
                                           img("."),
                                           img(".."),
                                           img("data.sqlite"),
                                           img("data.sqlite-journal"),
                                           img("settings.plist"),
                                           img("a\\..\\b.png"),
                                           img("tab\tname.png"),
                                           img(longName),
                                           "file:///etc/passwd",
                                           "ftp://127.0.0.1/x.png",
                                           "javascript:alert(1)"};
    std::string feed = R"({"varuad":[)";
    for (size_t i = 0; i < urls.size(); ++i) {
        std::string escaped;
        // Backslash and tab have to be escaped in JSON. Once parsed, the manager sees the real
        // characters in the URL.
        for (char c : urls[i]) {
            if (c == '\\')
                escaped += "\\\\";
            else if (c == '\t')
                escaped += "\\t";
            else
                escaped += c;
        }
        feed += (i ? "," : "") + std::string(R"({"iosurlschemes":"jp.h)") + std::to_string(i) +
                R"(","imageurl1":")" + escaped + "\"}";
    }
    feed += "]}";
    fetch(feed);
    // Each of these URLs is turned down before any image is requested, not after a download.
    EXPECT_EQ(imageRequests, 0);
    EXPECT_EQ(writableFiles(), std::set<std::string>{"data.sqlite"});
    std::ifstream in(dir / "data.sqlite");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
    for (const auto& ad : feeds.getAllVaruAd()) {
        ASSERT_EQ(ad.imagePaths.size(), 1u);  // kept in step with the URLs
    }
    // None of the apps has its banner file, so there is nothing to show.
    EXPECT_FALSE(feeds.checkVaruAd());
}

TEST_F(VaruAdManagerTest, OutOfRangeVersionsAreIgnoredWithALogLine) {
    // The values lie just past both ends of the int range, between the largest int and the next
    // number, just below zero and far outside. Each one logs a line and leaves the version at 0.
    for (const char* version : {"2147483647.5", "2147483648", "-1", "-2147483649", "1e300"}) {
        kit::LogCapture log;
        VaruAdManager fresh;
        fetchInto(fresh, std::string(R"({"popup":{"version":)") + version + "}}");
        EXPECT_TRUE(log.contains("popup version")) << version;
        EXPECT_EQ(fresh.getVaruPopup().feedVersion, 0) << version;
    }
}

TEST_F(VaruAdManagerTest, ABannerDeclaringAHugeSizeIsNotDecoded) {
    kit::LogCapture log;
    fetch(R"({"varuad":[{"iosurlschemes":"jp.big","imageurl1":")" + img("huge.png") + R"("}]})");
    // The banner is requested once, because its size is known only when the header has arrived. At
    // four bytes a pixel, 20000 × 20000 would take 1.6 billion bytes, so the declared size is
    // checked before decoding.
    EXPECT_EQ(imageRequests, 1);
    EXPECT_TRUE(log.contains("declares 20000 x 20000"));
    EXPECT_FALSE(fs::exists(dir / "huge.png"));
    EXPECT_FALSE(feeds.checkVaruAd());
}

TEST(VaruAdBannerNames, NameIsTheLastSegment) {
    // An empty result means that the URL gives no usable file name. Only the exact names "." and
    // ".." are refused as dots, so "..png" passes. Some literals are split in front of "b.png"
    // because b is a hex digit and would otherwise become part of the escape before it.
    const std::pair<const char*, const char*> cases[] = {
        {"http://h/p/banner.png", "banner.png"},
        {"banner.png", "banner.png"},  // no "/": the whole URL
        {"http://h/p/", ""},
        {"http://h/..", ""},
        {"http://h/.", ""},
        {"http://h/data.sqlite", ""},
        {"http://h/data.sqlite-journal", ""},
        {"http://h/notifications.plist", ""},
        {"http://h/x\x7f.png", ""},
        {"http://h/..png", "..png"},
        {"http://h/\xe3\x83\x90\xe3\x83\x8a\xe3\x83\xbc.png",
         "\xe3\x83\x90\xe3\x83\x8a\xe3\x83\xbc.png"},  // バナー
        {"http://h/ban\xe2\x80\xaegnp.exe", ""},       // right-to-left override
        {"http://h/a\xe2\x81\xa6"
         "b.png",
         ""},  // isolate
        {"http://h/a\xe2\x80\x8f"
         "b.png",
         ""},  // right-to-left mark
        {"http://h/a\xd8\x9c"
         "b.png",
         ""},  // Arabic letter mark
        {"http://h/a\xc2\x85"
         "b.png",
         ""},  // C1 control
        {"http://h/a\xff"
         "b.png",
         ""},  // invalid UTF-8
        {"http://h/a\xc0\xaf"
         "b.png",
         ""},  // overlong "/"
    };
    for (const auto& [url, name] : cases) EXPECT_EQ(VaruAdManager::bannerFileName(url), name) << url;
}

}  // namespace
