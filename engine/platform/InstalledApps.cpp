/*
 * Answers from the set of installed names, recording every question first, repeats and misses
 * included.
 */
#include "engine/platform/InstalledApps.h"

namespace engine::platform {

bool InstalledApps::IsInstalled(const std::string& packageName) {
    questions_.push_back(packageName);
    return installed_.count(packageName) > 0;
}

void InstalledApps::Reset() {
    installed_.clear();
    questions_.clear();
}

}  // namespace engine::platform
