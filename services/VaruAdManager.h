// The cross-promotion feed: the maker's other apps, one announcement popup and their banners.
//
// requestInfo() fetches a small JSON feed from "/zq4/info.php" on the server named by the setting
// "feed_endpoint" (scheme and host, such as "https://info.example.jp"; empty by default: no request,
// nothing to show; "feed_timeout_ms" bounds the wait) and caches each promoted app's banner image in
// the writable directory. The battle scene then asks checkVaruAd() and checkVaruPopup(). The
// feed is outside input: bodies over a size cap or nested beyond a depth bound are dropped before
// parsing, a body that does not parse is a failed feed, members are read only in their expected
// shapes and ranges, banner names that could reach any file but a banner (or show as another name)
// are refused, and a banner image larger than kMaxBannerSide is never decoded. Main thread only.
#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace eng {
struct HttpResponse;
}

// One promoted app.
struct VaruAd {
    std::string appId;                    // "iosurlschemes": the app's identifier on the phone
    std::string storeUrl;                 // "iosurl": kept, not used on this platform
    std::vector<std::string> imageUrls;   // "imageurl1"
    std::vector<std::string> imagePaths;  // cache file of each image URL, in the same order
};

// The announcement popup.
struct VaruPopup {
    std::string urlSchemes;     // "urlschemes": the app the popup promotes
    std::string storeId;        // "iosurl": kept, not used on this platform
    std::string message;        // "text", may hold "\n" escapes
    std::string ignoreVersion;  // "ignore_version": never shown to this app version
    int feedVersion = 0;        // "version", cut to an integer
    bool isLoaded = false;      // a "popup" object has been read
};

class VaruAdManager {
public:
    static constexpr size_t kMaxFeedBytes = 256 * 1024;
    static constexpr int kMaxFeedDepth = 16;
    static constexpr size_t kMaxBannerBytes = 2 * 1024 * 1024;
    // A banner declaring more pixels than this on a side is refused before it is decoded.
    static constexpr int kMaxBannerSide = 2048;
    static constexpr size_t kMaxBannerNameLength = 128;
    static constexpr const char* kEndpointSetting = "feed_endpoint";
    static constexpr const char* kFeedPath = "/zq4/info.php";

    static VaruAdManager* getInstance();
    // Tests make their own; the game uses getInstance().
    VaruAdManager();

    // Sends the feed request; returns at once.
    void requestInfo();
    // Keeps only the apps that are not installed, shuffles them, and answers whether the first of
    // them has every banner on disk (false when none is left).
    bool checkVaruAd();
    // The first promoted app that is not installed (empty when there is none).
    VaruAd getNotInstallVaruAd();
    // True once per popup version; records the version and saves.
    bool checkVaruPopup();
    VaruPopup getVaruPopup() const { return announcement; }

    std::vector<std::string> getTweets() const { return tweetTexts; }
    std::vector<VaruAd> getAllVaruAd() const { return promotedApps; }
    void removeInstalled();

    // The cache file name of a banner URL: the part after its last "/", or "" when that cannot
    // safely name a banner file.
    static std::string bannerFileName(const std::string& url);

    // Reads a feed response (the HTTP client calls it on the main thread).
    void handleFeed(const eng::HttpResponse& response);

private:
    void readFeed(const std::string& body);
    void cacheImages();
    void downloadBanner(const std::string& url, const std::string& path);
    std::vector<VaruAd> notInstalled() const;

    std::vector<VaruAd> promotedApps;
    VaruPopup announcement;
    std::vector<std::string> tweetTexts;
    std::mt19937 shuffler_;
};
