/*
 * Logs each missing service name once per run; the static set remembers the names already
 * reported.
 */
#include "data/PlayerDataHooks.h"

#include <set>
#include <string>

#include "engine/core/Log.h"

namespace player_data_hooks {

void NoteMissing(const char* name) {
    static std::set<std::string> noted;
    if (noted.insert(name).second)
        engine::Log(std::string("PlayerData: no ") + name + " service yet; skipped");
}

}  // namespace player_data_hooks
