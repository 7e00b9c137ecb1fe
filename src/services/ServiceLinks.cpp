#include "services/ServiceLinks.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"

namespace {

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool ServiceLinks::IsWebLink(const std::string& url) {
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
    return std::none_of(url.begin(), url.end(), [](char ch) {
        auto c = static_cast<unsigned char>(ch);
        return c <= 0x20 || c == 0x7f;
    });
}

bool ServiceLinks::Open(const std::string& url) {
    if (!IsWebLink(url)) {
        engine::Log("Link not opened, not a web address: " + Printable(url));
        return false;
    }
    engine::platform::UrlOpener::Open(url);
    return true;
}

std::string ServiceLinks::Printable(const std::string& text) {
    std::string out = text.substr(0, 200);
    for (char& ch : out) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) ch = '?';
    }
    return out;
}
