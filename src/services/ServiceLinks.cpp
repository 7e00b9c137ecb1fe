#include "services/ServiceLinks.h"

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"

bool ServiceLinks::IsWebLink(const std::string& url) {
    return engine::platform::UrlOpener::IsWebAddress(url);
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
    return engine::Printable(text);
}
