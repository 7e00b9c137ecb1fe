#pragma once
// Opens a web address in the desktop's browser (xdg-open, started without a shell). Only
// http and https addresses (any case) with a host and no blanks or control characters are
// opened; headless runs and refused addresses only log.

#include <string>

namespace engine::platform {

class UrlOpener {
public:
    // The one check of a web address; outside addresses are checked with it too.
    static bool IsWebAddress(const std::string& url);
    // True when the browser was asked to open it.
    static bool Open(const std::string& url);
};

}  // namespace engine::platform
