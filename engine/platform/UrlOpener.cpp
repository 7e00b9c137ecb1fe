/*
 * Checks an address, then hands it to xdg-open as a separate process. Open logs and returns false
 * for a refused address, a headless run or a failed spawn; true means only that the process was
 * started, not that a page appeared.
 */
#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

extern char** environ;

namespace engine::platform {

bool UrlOpener::IsWebAddress(const std::string& url) {
    const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!web) return false;
    const std::size_t host = url.find("://") + 3;
    if (host >= url.size() || url[host] == '/') return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log("Open refused, not a web address");
        return false;
    }
    Log("Open " + url);
    if (Application::isHeadless()) return false;
    std::string program = "xdg-open", address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log("Open: no xdg-open on this machine");
        return false;
    }
    // Reaped in the background so no finished opener lingers.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace engine::platform
