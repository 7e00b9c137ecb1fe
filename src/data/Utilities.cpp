/*
 * Forwards questions about the network and the app's folders to the engine, and decodes blanks in
 * picked paths.
 */
#include "data/Utilities.h"

#include "engine/core/Application.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/Reachability.h"

bool Utilities::IsInternetAvailable() {
    using engine::platform::NetworkReachability;
    return engine::platform::Reachability::internetReachability() != NetworkReachability::NotReachable;
}

std::string Utilities::GetPersistentPath() {
    return engine::Application::persistentDataPath() + "/";
}

std::string Utilities::GetStreamingPath() {
    return engine::net::PackagedAssetsBase();
}

std::string Utilities::DecodeBlanks(std::string path) {
    // Three characters shrink to one, so the search resumes just after the new blank: "a%20b%20c"
    // becomes "a b c".
    for (auto at = path.find("%20"); at != std::string::npos; at = path.find("%20", at + 1))
        path.replace(at, 3, " ");
    return path;
}
