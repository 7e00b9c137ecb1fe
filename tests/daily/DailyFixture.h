#pragma once
// The daily reward window from its template over the reward world (save, configuration,
// header, popup layer, fly-in layer), with the video service (ads off: a video pays at once)
// and a pinned local clock.

#include <string>

#include "engine/core/Application.h"
#include "engine/core/WallClock.h"
#include "engine/gui/SpriteAtlas.h"
#include "game/Wiring.h"
#include "rewards/RewardsFixture.h"
#include "services/AdsManager.h"
#include "ui/DailyReward.h"
#include "ui/RunScreenSupport.h"

namespace daily_test {

// 2027-03-10 00:00 on the local clock.
inline constexpr double kMidnight = 1804636800.0;
inline constexpr double kDay = 86400.0;

class DailyWorld : public rewards_test::RewardWorld {
protected:
    DailyWorld() {
        engine::Application::SetAssetsPath(BEATROLL_SOURCE_DIR "/assets");
        ui->uiAtlas = engine::gui::SpriteAtlas::Load("UI");
        engine::WallClock::Pin(kMidnight + 12 * 3600);
        ConnectServiceLinks();
        world.BeginBuild();
        engine::GameObject::Create("AdsManager").AddComponent<AdsManager>();
        DailyReward::AddToScene();
        world.EndBuild();
        daily = DailyReward::Instance.get();
        Steps(1);
    }
    ~DailyWorld() override {
        engine::WallClock::Unpin();
        engine::Application::SetAssetsPath("");
        AdsLinks::slots() = AdsLinks{};
    }

    void Streak(int received, int unlocked) {
        save->SetIntValue("DailyGiftReceived", received);
        save->SetIntValue("DailyGiftUnlocked", unlocked);
    }
    // Opens the window and lets it fade in.
    void Open() {
        daily->Init();
        StepSeconds(0.5);
    }
    engine::Transform& Day(int index) { return *daily->giftParent->GetChild(index); }
    std::string TextOf(engine::Transform& root, const char* path) {
        auto* t = run_screens::TextAt(root, path);
        return t ? t->text : "<none>";
    }
    static bool Shown(const engine::gui::Button* b) { return b && b->gameObject().activeInHierarchy(); }

    DailyReward* daily = nullptr;
};

}  // namespace daily_test
