#pragma once

#include <string>

// Addresses that come from outside (push messages, the service server's replies) open only
// when they are web addresses: a message or a reply must not start other programs through
// schemes the desktop knows.
class ServiceLinks {
public:
    // http or https, a host, and no spaces or control characters.
    static bool IsWebLink(const std::string& url);
    // Opens url with the platform's URL opener when it is a web link; otherwise logs why not.
    static bool Open(const std::string& url);
    // Outside text made fit for one log line: control characters become '?', at most 200 bytes.
    static std::string Printable(const std::string& text);
};
