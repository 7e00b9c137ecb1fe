#include "game/Wiring.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace {

// The exit code of a headless run that found a link empty.
constexpr int kWiringFault = 3;

}  // namespace

void ConnectAllLinks() {
    ConnectDataLinks();
    ConnectServiceLinks();
    ConnectRunLinks();
}

bool CheckWiring(const std::string& scene) {
    links::LinkCheck check;
    CheckDataLinks(check);
    CheckServiceLinks(check);
    CheckRunLinks(check);
    if (check.missing().empty()) return true;
    engine::Log(scene + ": " + std::to_string(check.missing().size()) + " links not connected");
    if (engine::Application::isHeadless()) engine::Application::Fail(kWiringFault);
    return false;
}
