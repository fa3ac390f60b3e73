// The cross-promotion feed handler on any response body: no parse failure escapes, and the
// records it keeps hold only what their checks let through.
//
// Banner downloads the feed asks for must not leave the machine: every proxy variable points at
// a closed port on the loopback, so each transfer is refused at once.
#include <stdlib.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/MainThreadQueue.h"
#include "services/VaruAdManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        setenv(name, "http://127.0.0.1:9", 1);
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
    eng::setLogSink([](const std::string&) {});
    std::string dir = (std::filesystem::temp_directory_path() / "zq4-fuzz-feed-XXXXXX").string();
    if (mkdtemp(dir.data())) eng::FileUtils::getInstance()->setWritablePath(dir + "/");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::HttpResponse response;
    response.succeeded = true;
    response.responseCode = 200;
    response.body.assign(data, data + size);
    VaruAdManager feeds;
    feeds.handleFeed(response);
    const VaruPopup popup = feeds.getVaruPopup();
    if (popup.feedVersion < 0) __builtin_trap();
    for (const VaruAd& ad : feeds.getAllVaruAd()) {
        if (ad.imagePaths.size() != ad.imageUrls.size()) __builtin_trap();
        for (const std::string& url : ad.imageUrls) {
            const std::string name = VaruAdManager::bannerFileName(url);
            if (name.find('/') != std::string::npos || name == ".." || name == ".") __builtin_trap();
        }
    }
    feeds.checkVaruAd();
    feeds.checkVaruPopup();
    // Refused transfers answer on the main thread's queue; their answers are handled here.
    eng::MainThreadQueue::getInstance()->drain();
    return 0;
}
