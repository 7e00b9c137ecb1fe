#pragma once
// The save world of the results tests plus the interface service (header, popup layer) and the
// fly-in layer, with a way to watch the icons that fly to the header.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "results/ResultsFixture.h"
#include "run/FlatEffect.h"
#include "ui/UISupport.h"

namespace rewards_test {

// The game's reward screens on a stepped clock, with the balances given.
class RewardWorld : public results_test::SaveWorld {
protected:
    RewardWorld() {
        engine::Screen::SetSize(1080, 1920);
        engine::Input::Reset();
        world.BeginBuild();
        ui = &UISupport::Create();
        flights = &engine::GameObject::Create("FlatEffect").AddComponent<FlatEffect>();
        world.EndBuild();
        Steps(1);
    }

    void Balances(int gold, int diamond, int live) {
        save->SetIntValue("PlayerGold", gold);
        save->SetIntValue("PlayerDiamond", diamond);
        save->SetIntValue("PlayerLive", live);
    }
    static int Stored(const char* key) { return engine::PlayerPrefs::GetInt(key, -1); }

    // Steps the clock, noting the time each icon starts its flight to the header.
    void Watch(double seconds) {
        int frames = static_cast<int>(seconds / 0.02 + 0.5);
        for (int i = 0; i < frames; ++i) {
            std::size_t before = flights->transform().children().size();
            Steps(1);
            std::size_t now = flights->transform().children().size();
            for (std::size_t k = before; k < now; ++k) flown.push_back(engine::Time::time());
        }
    }
    std::size_t PopupCount() const { return ui->popupParent->children().size(); }

    UISupport* ui = nullptr;
    FlatEffect* flights = nullptr;
    std::vector<float> flown;
};

}  // namespace rewards_test
