#pragma once
// A world with the interface service, the play-time clock, a save, the advertisement service
// and its linked adapter over the ad stand-in, a recording analytics sink and the services'
// links as the composition root fills them (no screen is built). Ads are switched on; the script loads in 1 s
// and shows for 2 s unless a test says.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/GSetting.h"
#include "data/GameTime.h"
#include "data/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/Ads.h"
#include "engine/sdk/Analytics.h"
#include "game/Wiring.h"
#include "services/AdsManager.h"
#include "ui/NoticeMessage.h"
#include "ui/UISupport.h"

namespace adstest {

inline engine::sdk::AdScript QuickScript() {
    engine::sdk::AdScript s;
    s.loadSeconds = 1;
    s.showSeconds = 2;
    return s;
}

class AdsFixture : public ::testing::Test {
protected:
    AdsFixture() : scope_(std::make_shared<engine::sdk::RecordingSink>()), script_(QuickScript()) {}

    void SetUp() override {
        engine::Screen::SetSize(1080, 1920);
        engine::Input::Reset();
        engine::PlayerPrefs::DeleteAll();
        ConnectServiceLinks();
        GSetting::IsActiveAds = true;
        ui = &UISupport::Create();
        engine::GameObject::Create("GameTime").AddComponent<GameTime>();
        save = &engine::GameObject::Create("PlayerData").AddComponent<PlayerData>();
        ads = &AdsManager::Create();
        Step();
        GameTime::StartTimer();
    }
    void TearDown() override {
        AdsLinks::slots() = AdsLinks{};
        GSetting::IsActiveAds = false;
        engine::PlayerPrefs::DeleteAll();
    }

    engine::sdk::AdScript& script() { return engine::sdk::MobileAds::script(); }
    engine::sdk::RecordingSink& sink() {
        return static_cast<engine::sdk::RecordingSink&>(*engine::sdk::Analytics::current());
    }
    int EventCount(const std::string& name) {
        int n = 0;
        for (const auto& e : sink().events) n += e.name == name;
        return n;
    }

    void Step(double dt = 0.02) {
        engine::Input::BeginFrame();
        world.Frame(dt);
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.02) Step();
    }
    // Init with its first loads done.
    void InitLoaded() {
        ads->Init();
        Run(1.2);
    }
    bool ClockRunning() const { return GameTime::Instance && GameTime::Instance->isCount; }
    bool OverlayShown() const { return ui->objAdsSupport && ui->objAdsSupport->activeSelf(); }
    std::string NoticeText() const {
        NoticeMessage* n = NoticeMessage::instance.get();
        return n && n->lbMessage ? n->lbMessage->text : std::string();
    }

    engine::World world;
    UISupport* ui = nullptr;
    PlayerData* save = nullptr;
    AdsManager* ads = nullptr;

private:
    engine::sdk::ScopedAnalyticsSink scope_;
    engine::sdk::ScopedAdScript script_;
};

}  // namespace adstest
