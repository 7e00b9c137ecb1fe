#pragma once
// The challenge window in a world with the save, the configuration, the interface service (header
// and popups), the fly-in layer and the video service (ads off: a video pays at once). The day's
// challenge is one song, "daily.mp3", with a target of 1000 at step 0.

#include <algorithm>
#include <string>
#include <vector>

#include "data/GSetting.h"
#include "data/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Wiring.h"
#include "rewards/RewardsFixture.h"
#include "services/AdsManager.h"
#include "ui/ChallengeUI.h"
#include "ui/HomeController.h"
#include "ui/ReceiveCurrency.h"

namespace challenge_test {

inline constexpr const char* kSong = "daily.mp3";

inline Song ChallengeSong(const std::string& path = kSong) {
    Song s = results_test::MakeSong(path);
    s.MinChallenge = 1000;
    s.ChallengeStep = 500;
    s.MaxChallenge = 2500;
    return s;
}

inline void ResetLinks() {
    ConnectServiceLinks();  // the video service reaches the window as the game wires it
}

class ChallengeWorld : public rewards_test::RewardWorld {
protected:
    ChallengeWorld() {
        ResetLinks();
        world.RegisterScene("2.Game", [] {});
        world.BeginBuild();
        engine::GameObject::Create("AdsManager").AddComponent<AdsManager>();
        ChallengeUI::AddToScene();
        world.EndBuild();
        Steps(1);
        window = ChallengeUI::Instance.get();
        Select(ChallengeSong());
        save->UnlockLevel(kSong);
        Balances(100, 0, 2);
    }
    ~ChallengeWorld() override {
        HomeController::Instance.reset();
        ResetLinks();
    }

    // The day's challenge at this progress, as the save and the home screen hold it.
    void Today(int cap, int earn, int scoreStep = 0) {
        Challenge c;
        c.Path = kSong;
        c.ScoreStep = scoreStep;
        c.Round = 0;
        c.Cap = cap;
        c.Earn = earn;
        c.IsDone = cap == 3;
        save->ListChallenged = {c};
        save->CurrChallenge = kSong;
        save->SaveChallenged();
        GSetting::CurrentChallenge = c;
    }
    // The record as the store holds it now.
    static Challenge Stored() {
        auto records = PlayerData::ParseChallenged(engine::PlayerPrefs::GetString("Chanllenged"));
        return records.empty() ? Challenge{} : records.front();
    }
    // A home screen that never runs its own arrival, with its challenge button.
    HomeController& Home() {
        auto& holder = engine::GameObject::Create("Home");
        holder.SetActive(false);
        home = &holder.AddComponent<HomeController>();
        HomeController::Instance = home;
        auto& button = engine::GameObject::Create("BtnChallenge", &holder.transform());
        button.SetActive(false);
        home->btnChallenge = &button.AddComponent<engine::gui::Button>();
        return *home;
    }
    bool ChallengeButtonShown() const { return home->btnChallenge->gameObject().activeSelf(); }

    bool IsUnlocked(const std::string& path) const {
        return std::find(save->UnlockedLevel.begin(), save->UnlockedLevel.end(), path) !=
               save->UnlockedLevel.end();
    }
    static bool Shown(const engine::Ref<engine::gui::Button>& b) { return b && b->gameObject().activeSelf(); }
    ReceiveCurrency* Popup() const {
        auto popups = ui->popupParent->gameObject().GetComponentsInChildren<ReceiveCurrency>();
        return popups.empty() ? nullptr : popups.back();
    }

    ChallengeUI* window = nullptr;
    HomeController* home = nullptr;
};

}  // namespace challenge_test
