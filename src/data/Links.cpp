/*
 * Reports unfilled links by name, both when one is called and when LinkCheck gathers them.
 */
#include "data/Links.h"

#include <set>

#include "engine/core/Log.h"

namespace links {

void ReportMissing(const std::string& name) {
    // Shared by the whole process, so a link called every frame logs one line.
    static std::set<std::string> reported;
    if (reported.insert(name).second) engine::Log("link not connected: " + name);
}

void LinkCheck::Missing(const char* name) {
    missing_.emplace_back(name);
    ReportMissing(name);
}

}  // namespace links
