/*
 * Checks that a string is an http or https address and hands it to xdg-open in a separate process.
 * Open checks first, logs, stops there in headless runs, then spawns the opener and leaves a
 * detached thread to wait for it. A true result means the process started, not that a page
 * appeared.
 */
#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

extern char** environ;

namespace engine::platform {

namespace {

// Schemes are case-insensitive: "HTTPS://" is the same address as "https://".
bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool UrlOpener::IsWebAddress(const std::string& url) {
    std::size_t host = 0;
    if (StartsWithNoCase(url, "https://"))
        host = 8;
    else if (StartsWithNoCase(url, "http://"))
        host = 7;
    else
        return false;
    if (host >= url.size() || url[host] == '/' || url[host] == '?' || url[host] == '#') return false;
    return std::none_of(url.begin(), url.end(), [](char ch) {
        auto c = static_cast<unsigned char>(ch);
        // Unsigned, so UTF-8 bytes from 0x80 up pass; as negative chars they would count as
        // blanks.
        return c <= ' ' || c == 0x7f;
    });
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log("Open refused, not a web address");
        return false;
    }
    Log("Open " + Printable(url));
    if (Application::isHeadless()) return false;
    // argv needs writable char pointers, hence local copies.
    std::string program = "xdg-open", address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    if (int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ); rc != 0) {
        Log("Open: xdg-open could not be started: " + std::string(std::strerror(rc)));
        return false;
    }
    // Reaped in the background so no finished opener lingers.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace engine::platform
