/*
 * Checks that openUrl logs a URL and records it in call order. The record outlives a single test,
 * so it is cleared before the first call and again at the end.
 */
#include <gtest/gtest.h>

#include "engine/platform/OpenUrl.h"
#include "tests/kit/LogCapture.h"

TEST(OpenUrl, LogsAndRecordsEveryUrl) {
    eng::clearOpenedUrls();
    kit::LogCapture log;
    eng::openUrl("market://details?id=com.example.app");
    eng::openUrl("https://example.com/page");  // headless: recorded, nothing launched
    EXPECT_EQ(eng::openedUrls(),
              (std::vector<std::string>{"market://details?id=com.example.app", "https://example.com/page"}));
    EXPECT_TRUE(log.contains("market://details?id=com.example.app"));
    eng::clearOpenedUrls();
    EXPECT_TRUE(eng::openedUrls().empty());
}
