/*
 * Checks which addresses UrlOpener accepts and what Open does in headless mode, using the captured
 * log to see how far a call got.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"

using engine::platform::UrlOpener;

TEST(UrlOpener, OpensOnlyPlainWebAddresses) {
    struct Case {
        const char* url;
        bool web;
    };
    // Refused rows include a missing host, schemes other than http and https, a space or line
    // break inside, and a character before the scheme.
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"https://", false},
        {"https:///path", false},
        {"file:///etc/passwd", false},
        {"market://details?id=x", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"-https://example.com", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlOpener::IsWebAddress(c.url), c.web) << c.url;
}

TEST(UrlOpener, HeadlessOnlyLogs) {
    engine::Application::SetHeadless(true);
    engine::LogCapture log;
    // False even for an accepted address, so the log line is what tells it from a refused one.
    EXPECT_FALSE(UrlOpener::Open("https://example.com/store"));
    EXPECT_TRUE(log.Contains("Open https://example.com/store"));
    EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd"));
    EXPECT_FALSE(log.Contains("file:///etc/passwd"));
}
