// Text from outside (push messages, replies, addresses) in the log and at the URL opener.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "services/ServiceLinks.h"

namespace {

TEST(OutsideText, PrintableKeepsOneLineOfReadableText) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"plain text", "plain text"},
        {"evil\nFAKE LINE\r\t", "evil?FAKE LINE??"},
        {"caf\xC3\xA9 \xE2\x99\xAA", "caf\xC3\xA9 \xE2\x99\xAA"},  // UTF-8 stays
        {"bad \xFF\xC3 end\x7f", "bad ?? end?"},                   // broken bytes do not
        {"\xE2\x99", "??"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::Printable(c.in), c.out) << c.in;

    const std::string longText(5000, 'a');
    const std::string shown = engine::Printable(longText);
    EXPECT_EQ(shown, std::string(200, 'a') + "... (5000 bytes)");
    // A cut never splits a character.
    std::string notes;
    for (int i = 0; i < 100; ++i) notes += "\xE2\x99\xAA";
    EXPECT_EQ(engine::Printable(notes, 10), "\xE2\x99\xAA\xE2\x99\xAA\xE2\x99\xAA... (300 bytes)");
}

TEST(OutsideText, PushLinksAndTheOpenerUseOneWebAddressCheck) {
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {
        {"https://example.com/a", true},
        {"HTTPS://EXAMPLE.COM/A", true},
        {"Http://example.com", true},
        {"https://", false},
        {"https://?q", false},
        {"https://#x", false},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"https://a b", false},
        {"https://a\x7f", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::platform::UrlOpener::IsWebAddress(c.url), c.web) << c.url;
        EXPECT_EQ(ServiceLinks::IsWebLink(c.url), c.web) << c.url;
    }
}

TEST(OutsideText, AVeryLongLinkIsLoggedCut) {
    engine::Application::SetHeadless(true);
    const std::string link = "https://example.com/" + std::string(8000, 'x');
    engine::LogCapture log;
    EXPECT_FALSE(engine::platform::UrlOpener::Open(link));  // headless: logged only
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("Open https://example.com/xxx", 0), 0u);
    EXPECT_LT(log.lines()[0].size(), 300u);
    EXPECT_NE(log.lines()[0].find("(8020 bytes)"), std::string::npos);

    log.Clear();
    EXPECT_FALSE(ServiceLinks::Open("market://" + std::string(8000, '\n')));  // a push link, refused
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("Link not opened, not a web address: market://???", 0), 0u);
    EXPECT_LT(log.lines()[0].size(), 300u);
}

}  // namespace
