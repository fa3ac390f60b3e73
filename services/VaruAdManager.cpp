// Cross-promotion feed. Sections: the safety checks on outside input; the request; reading the
// JSON; the banner cache; the two checks.
#include "services/VaruAdManager.h"

#define PICOJSON_USE_INT64
#include <picojson.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Image.h"
#include "engine/platform/Settings.h"
#include "services/ModelLink.h"
#include "services/NativeCodeLauncher.h"

namespace {

constexpr const char* kJsonHeader = "Content-Type: application/json; charset=utf-8";

// ---- safety checks on outside input ------------------------------------------------------------

bool isHttpUrl(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// True when no array or object in `text` is nested deeper than `maxDepth`. picojson recurses
// once per level and has no bound on objects, so deep input must be refused before it parses.
bool nestingWithin(const std::string& text, int maxDepth) {
    // Counts open brackets without checking that they pair up: "[{}]" peaks at 2, and mismatched
    // brackets are left for the parser to reject. Brackets inside strings do not count, so a text
    // such as "[[[[" adds no depth.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > maxDepth) return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

// The next code point of valid UTF-8 at `i` (advanced past it); false at invalid UTF-8.
bool nextCodePoint(const std::string& s, size_t& i, uint32_t& c) {
    // The cast to unsigned matters where char is signed: a lead byte such as 0xE2 would otherwise
    // be negative and fail the range tests below.
    const auto byte = [&s](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    // The lead byte gives the sequence length. 0 marks bytes that cannot start a character:
    // continuation bytes 0x80 to 0xBF, 0xC0 and 0xC1 (which could only start overlong forms), and
    // 0xF5 upwards (beyond U+10FFFF).
    const int length = b0 < 0x80                    ? 1
                       : (b0 >= 0xC2 && b0 <= 0xDF) ? 2
                       : (b0 >= 0xE0 && b0 <= 0xEF) ? 3
                       : (b0 >= 0xF0 && b0 <= 0xF4) ? 4
                                                    : 0;
    if (length == 0 || i + length > s.size()) return false;
    // Strips the length marker from the lead byte: the mask is 0x1F, 0x0F or 0x07 for 2, 3 or 4
    // bytes. For E2 80 AE this leaves 2; the loop then makes 0x80 and 0x202E, the right-to-left
    // override.
    c = length == 1 ? b0 : b0 & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return false;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // Indexed by length: the smallest code point that needs that many bytes. E0 80 80 decodes to
    // 0, which is below 0x800, so this overlong form is refused; the surrogates D800 to DFFF are
    // refused as well.
    static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    // Reached only for a valid character, so a caller that gets false finds i where it was.
    i += static_cast<size_t>(length);
    return true;
}

// Control characters (C0, DEL, C1) and the bidirectional formatting characters, which can make a
// file name read as something other than it is (a right-to-left override turns "gnp.exe" around).
bool isControlOrBidi(uint32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// A name that shows as what it is: valid UTF-8 without control or bidirectional characters.
bool isPlainName(const std::string& name) {
    for (size_t i = 0; i < name.size();) {
        uint32_t c = 0;
        if (!nextCodePoint(name, i, c) || isControlOrBidi(c)) return false;
    }
    return true;
}

// Names of files that live beside the banners and must never be replaced by one: the save
// database with its journal and restore files, the settings and the desktop host's files.
bool isReservedName(const std::string& name) {
    // The database name is matched as a prefix, which takes in companions such as
    // "data.sqlite-journal"; the other names must match in full.
    return name.rfind("data.sqlite", 0) == 0 || name == "settings.plist" || name == "notifications.plist" ||
           name == "cloud";
}

// The result points into `object`, so it must not be used after the parsed tree is gone. Null
// means the key is absent; a JSON null is still returned as a value, and the callers' type tests
// turn it away.
const picojson::value* member(const picojson::object& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &it->second;
}

// Leaves `into` as it was when the key is absent or holds something other than a string, so a
// field keeps its default or earlier value.
void copyString(const picojson::object& object, const char* key, std::string& into) {
    const picojson::value* v = member(object, key);
    if (v && v->is<std::string>()) into = v->get<std::string>();
}

}  // namespace

// Created at the first call and never deleted, so a feed response that arrives late still finds
// the object its callback points to.
VaruAdManager* VaruAdManager::getInstance() {
    static VaruAdManager* instance = new VaruAdManager();
    return instance;
}

// One draw from the random device seeds the generator once; later shuffles carry on from its
// state.
VaruAdManager::VaruAdManager() : shuffler_(std::random_device("/dev/urandom")()) {}

std::string VaruAdManager::bannerFileName(const std::string& url) {
    const size_t slash = url.rfind('/');
    // A URL ending in "host/img/a.png" gives "a.png", and one ending in "/" gives an empty name,
    // refused below. No "/" can remain in the name, so with "." and ".." and backslashes refused
    // too, it cannot lead out of the writable directory. A query string is not cut off but stays
    // part of the name.
    const std::string name = slash == std::string::npos ? url : url.substr(slash + 1);
    if (name.empty() || name == "." || name == ".." || name.find('\\') != std::string::npos ||
        !isPlainName(name) || name.size() > kMaxBannerNameLength || isReservedName(name)) {
        return "";
    }
    return name;
}

// ---- the request -------------------------------------------------------------------------------

void VaruAdManager::requestInfo() {
    std::string endpoint = eng::Settings::getInstance()->getString(kEndpointSetting, "");
    if (endpoint.empty()) return;  // no feed configured: nothing to show
    // kFeedPath starts with a slash, so one trailing slash is dropped to avoid a double one.
    if (endpoint.back() == '/') endpoint.pop_back();
    if (!isHttpUrl(endpoint)) {
        eng::log("VaruAdManager: feed endpoint is not an http or https URL: %s", endpoint.c_str());
        return;
    }
    const ModelLink& model = modelLink();
    // The count is read before it is raised, so the request carries the number of earlier starts
    // counted: with 3 stored, the URL ends in "info.php?3" and 4 is stored. Both hooks are
    // optional. The early returns above leave the count alone.
    const int startNum = model.getStartNum ? model.getStartNum() : 0;
    if (model.incStartNum) model.incStartNum();

    eng::HttpRequest request;
    request.url = endpoint + kFeedPath + "?" + std::to_string(startNum);
    request.headers = {kJsonHeader};
    request.maxBodyBytes = kMaxFeedBytes;
    request.timeoutMs = eng::Settings::getInstance()->getInt("feed_timeout_ms", 10000);
    // The callback holds a bare `this`, so an instance other than the singleton must outlive its
    // outstanding request.
    request.onResponse = [this](const eng::HttpResponse& response) { handleFeed(response); };
    eng::HttpClient::getInstance()->send(std::move(request));
}

// ---- reading the JSON --------------------------------------------------------------------------

void VaruAdManager::handleFeed(const eng::HttpResponse& response) {
    // A response refused here or at either check below changes no member: tweets, popup and apps
    // stay as they were.
    if (!response.succeeded) {
        eng::log("http false==============");
        return;
    }
    const std::string body(response.body.begin(), response.body.end());
    if (body.size() > kMaxFeedBytes) {
        eng::log("VaruAdManager: feed of %zu bytes is over the %zu-byte cap; ignored", body.size(),
                 kMaxFeedBytes);
        return;
    }
    // Must come before readFeed(), because the parser recurses once per level and the scan does
    // not.
    if (!nestingWithin(body, kMaxFeedDepth)) {
        eng::log("VaruAdManager: feed nested deeper than %d levels; ignored", kMaxFeedDepth);
        return;
    }
    readFeed(body);
}

void VaruAdManager::readFeed(const std::string& body) {
    picojson::value root;
    std::string error;
    try {
        error = picojson::parse(root, body);
    } catch (const std::exception& e) {
        // picojson throws on a number beyond the double range ("1e999", 400 digits); the feed then
        // failed like any other that does not parse.
        eng::log("VaruAdManager: feed does not parse (%s); ignored",
                 e.what()[0] ? e.what() : "number out of range");
        return;
    }
    // picojson reports syntax errors through the returned string, not by throwing, so both routes
    // need handling. A root of another kind, such as a bare array, is refused too.
    if (!error.empty() || !root.is<picojson::object>()) {
        eng::log("VaruAdManager: feed is not a JSON object; ignored");
        return;
    }
    const picojson::object& feed = root.get<picojson::object>();

    // The three sections are independent: one that is missing or of the wrong type is skipped and
    // the others are still read. Elements that are not strings are passed over.
    if (const picojson::value* tweets = member(feed, "tweets"); tweets && tweets->is<picojson::array>()) {
        for (const auto& t : tweets->get<picojson::array>()) {
            if (t.is<std::string>()) tweetTexts.push_back(t.get<std::string>());
        }
    }

    if (const picojson::value* popup = member(feed, "popup"); popup && popup->is<picojson::object>()) {
        const picojson::object& p = popup->get<picojson::object>();
        copyString(p, "urlschemes", announcement.urlSchemes);
        copyString(p, "iosurl", announcement.storeId);
        copyString(p, "text", announcement.message);
        copyString(p, "ignore_version", announcement.ignoreVersion);
        // With PICOJSON_USE_INT64 whole numbers are stored as int64, yet is<double>() accepts them
        // as well, so 3 and 3.9 both arrive here and both become 3.
        if (const picojson::value* v = member(p, "version"); v && v->is<double>()) {
            // A version counts from 0 and is cut to an int: the number must lie in 0..INT_MAX.
            const double version = v->get<double>();
            // Converting a double outside the range of int is undefined behaviour, so the range is
            // tested before the cast. A refused number leaves feedVersion unchanged.
            if (version >= 0 && version <= INT_MAX) {
                announcement.feedVersion = static_cast<int>(version);  // cut toward zero
            } else {
                eng::log("VaruAdManager: popup version %.12g is out of range; ignored", version);
            }
        }
        // Set even when members were absent. With feedVersion still 0, checkVaruPopup() then
        // answers false, since 0 is not above the stored version.
        announcement.isLoaded = true;
    }

    if (const picojson::value* apps = member(feed, "varuad"); apps && apps->is<picojson::array>()) {
        for (const auto& element : apps->get<picojson::array>()) {
            if (!element.is<picojson::object>()) continue;
            const picojson::object& a = element.get<picojson::object>();
            VaruAd ad;
            if (const picojson::value* url = member(a, "imageurl1"); url && url->is<std::string>()) {
                ad.imageUrls.push_back(url->get<std::string>());
            }
            copyString(a, "iosurl", ad.storeUrl);
            copyString(a, "iosurlschemes", ad.appId);
            promotedApps.push_back(std::move(ad));
        }
    }

    cacheImages();
}

// ---- the banner cache --------------------------------------------------------------------------

void VaruAdManager::cacheImages() {
    auto* files = eng::FileUtils::getInstance();
    for (auto& ad : promotedApps) {
        for (const auto& url : ad.imageUrls) {
            const std::string name = bannerFileName(url);
            if (name.empty()) {
                // Kept in step with imageUrls; an empty path never exists, so the app never shows.
                eng::log("VaruAdManager: banner URL cannot name a cache file: %s", url.c_str());
                ad.imagePaths.push_back("");
                continue;
            }
            const std::string path = files->getWritablePath() + name;
            // Recorded before the file exists. checkVaruAd() looks at the disk itself, so the
            // banner starts to count once its download has been saved.
            ad.imagePaths.push_back(path);
            if (!files->isFileExist(path)) downloadBanner(url, path);
        }
    }
}

void VaruAdManager::downloadBanner(const std::string& url, const std::string& path) {
    if (!isHttpUrl(url)) {
        eng::log("VaruAdManager: banner URL is not http or https: %s", url.c_str());
        return;
    }
    eng::HttpRequest request;
    request.url = url;
    request.headers = {kJsonHeader};
    request.maxBodyBytes = kMaxBannerBytes;
    // url and path are captured by value because the response arrives after cacheImages() has
    // returned and its strings are gone.
    request.onResponse = [url, path](const eng::HttpResponse& response) {
        if (!response.succeeded) return;  // logged by the HTTP client
        eng::Image image;
        // The decoded picture is what gets saved, not the response body, so an error page sent in
        // place of a banner never reaches the disk.
        if (!image.initWithImageData(response.body.data(), response.body.size(), kMaxBannerSide,
                                     kMaxBannerSide)) {
            eng::log("VaruAdManager: banner %s is not an image; nothing written", url.c_str());
            return;
        }
        // The error_code overloads report a failed file query through ec instead of throwing
        // inside the HTTP callback. A directory or other special file of that name is left alone.
        std::error_code ec;
        if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
            eng::log("VaruAdManager: %s is not a file; banner not written", path.c_str());
            return;
        }
        image.saveToFile(path);
    };
    eng::HttpClient::getInstance()->send(std::move(request));
}

// ---- the two checks ----------------------------------------------------------------------------

std::vector<VaruAd> VaruAdManager::notInstalled() const {
    // Builds copies in the order of promotedApps and asks the launcher anew at each call, so an
    // app installed since the last call drops out.
    std::vector<VaruAd> apps;
    for (const auto& ad : promotedApps) {
        if (!NativeCodeLauncher::isInstalled(ad.appId)) apps.push_back(ad);
    }
    return apps;
}

void VaruAdManager::removeInstalled() {
    promotedApps = notInstalled();
}

bool VaruAdManager::checkVaruAd() {
    std::vector<VaruAd> apps = notInstalled();
    // With nothing left to promote, promotedApps keeps its old contents.
    if (apps.empty()) return false;
    std::shuffle(apps.begin(), apps.end(), shuffler_);
    // Storing the shuffled list is what ties this check to getNotInstallVaruAd(): that method
    // returns the first entry not installed, which is the app checked here unless it was installed
    // in between.
    promotedApps = std::move(apps);
    const VaruAd& first = promotedApps.front();
    auto* files = eng::FileUtils::getInstance();
    for (size_t j = 0; j < first.imageUrls.size(); ++j) {
        // The size test comes first so that the index is valid; an empty path stands for a URL
        // that was refused a file name.
        if (j >= first.imagePaths.size() || first.imagePaths[j].empty() ||
            !files->isFileExist(first.imagePaths[j])) {
            return false;
        }
    }
    return true;
}

VaruAd VaruAdManager::getNotInstallVaruAd() {
    std::vector<VaruAd> apps = notInstalled();
    if (apps.empty()) {
        eng::log("VaruAdManager: no promoted app that is not installed");
        return {};
    }
    return apps.front();
}

bool VaruAdManager::checkVaruPopup() {
    const ModelLink& model = modelLink();
    if (!model.getTutorialEndFlg || !model.getTutorialEndFlg()) return false;
    if (!announcement.isLoaded) return false;
    if (NativeCodeLauncher::getStoreVersionNo() == announcement.ignoreVersion) return false;
    // A version is announced when it is above the stored one. With 2 stored and 3 in the feed this
    // answers true and stores 3; the next call compares 3 with 3 and answers false. Recording
    // comes before the return, so asking already uses the popup up.
    const int shown = model.getPopupVersion ? model.getPopupVersion() : 0;
    if (announcement.feedVersion <= shown) return false;
    if (model.setPopupVersion) model.setPopupVersion(announcement.feedVersion);
    if (model.save) model.save();
    return true;
}
