/*
 * Chooses the default data and assets folders from environment variables, treating an empty
 * variable as unset, and joins path pieces.
 */
#include "engine/core/Application.h"

#include <cstdlib>

namespace engine {

std::string Application::DefaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return PathCombine(xdg, "beatroll");
    const char* home = std::getenv("HOME");
    std::string base = (home && *home) ? PathCombine(home, ".local/share") : std::string("/tmp");
    return PathCombine(base, "beatroll");
}

std::string Application::DefaultAssetsPath() {
    const char* env = std::getenv("BEATROLL_ASSETS");
    if (env && *env) return env;
    return PathCombine(BEATROLL_SOURCE_DIR, "assets");
}

// An absolute second piece does not replace the first: "/data" and "/x" give "/data/x". An empty
// piece adds no slash.
std::string PathCombine(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    bool aSlash = a.back() == '/';
    bool bSlash = b.front() == '/';
    if (aSlash && bSlash) return a + b.substr(1);
    if (aSlash || bSlash) return a + b;
    return a + "/" + b;
}

}  // namespace engine
