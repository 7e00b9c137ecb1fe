#pragma once
// The reward world with a running music event: three steps at 50, 150 and 300 notes (the third
// wins the event song "last_lap.mp3"), the event song's row, the event's window ending in ten
// days, and the popups opened through the factory as the game opens them.

#include <string>

#include "ScreensPresent.h"
#include "data/AchievementData.h"
#include "data/GSetting.h"
#include "data/LocalizationManager.h"
#include "data/PlayerData.h"
#include "engine/core/Application.h"
#include "game/Wiring.h"
#include "rewards/RewardsFixture.h"
#include "run/GameController.h"
#include "services/AdsManager.h"
#include "ui/NoteEventTry.h"
#include "ui/NoteEventUI.h"
#include "ui/RunScreenSupport.h"
#include "ui/UnlockEventSong.h"

namespace event_test {

inline constexpr const char* kSteps = R"([
  {"count": 50, "earn": [{"earnType": "GOLD", "earn": 200}]},
  {"count": 150, "earn": [{"earnType": "LIVE", "earn": 5}, {"earnType": "GOLD", "earn": 300}]},
  {"count": 300, "earn": [{"earnType": "SONG", "earn": "last_lap.mp3"}, {"earnType": "DIAMOND", "earn": 7}]}
])";
inline constexpr const char* kSongs = R"([
  {"path": "last_lap.mp3", "name": "Last Lap", "author": "Studio Band", "background": "night", "iap": "event_last_lap"}
])";

// The shipped atlases and texts, before the interface service builds its template.
struct ShippedAssets {
    ShippedAssets() { engine::Application::SetAssetsPath(BEATROLL_SOURCE_DIR "/assets"); }
};

class EventWorld : private ShippedAssets, public rewards_test::RewardWorld {
protected:
    EventWorld() {
        ConnectServiceLinks();  // the video service reaches the popup as the game wires it
        SetConfig(RemoteKey::NoteEvent, std::string(kSteps));
        SetConfig(RemoteKey::SongEvent, std::string(kSongs));
        GSetting::isEventNote = true;
        GSetting::NoteEventEndTime = PlayerData::Now() + 10 * 86400.0 + 3600;
        Song song;
        song.Path = "last_lap.mp3";
        song.Name = "Last Lap";
        song.PriceType = Currency::NOTE;
        GSetting::EventSongUnlocking = song;
        screens_test::QuietHome();
        Balances(100, 10, 5);
    }
    ~EventWorld() override {
        AdsLinks::slots() = AdsLinks{};
        GSetting::NoteEventUnlockSong.clear();
        GSetting::NoteEventEndTime = 0;
    }

    static void Notes(int notes, int claimed = 0) {
        AchievementData::SetInt(AchievementType::NOTE_EVENT, notes);
        AchievementData::SetInt(AchievementType::NOTE_EVENT_EARN, claimed);
    }
    // Opens the event popup as the home button does and lets its bar fill.
    NoteEventUI& Open() {
        ui->ShowPopup(UISupport::POPUP_NOTE_EVENT_UI, 0);
        StepSeconds(1.0);
        EXPECT_TRUE(NoteEventUI::instance) << "the event popup did not open";
        return *NoteEventUI::instance;
    }
    void CloseAll() {
        if (NoteEventUI::instance) NoteEventUI::instance->BtnCloseSub_Click();
        StepSeconds(0.6);
    }
    template <class Popup>
    Popup* Find() const {
        for (engine::Transform* child : ui->popupParent->children())
            if (auto* p = child->gameObject().GetComponent<Popup>()) return p;
        return nullptr;
    }
    static std::string Text(engine::Transform& root, const char* path) {
        auto* t = run_screens::TextAt(root, path);
        return t ? t->text : "<none>";
    }
    static bool Active(engine::Transform& root, const char* path) {
        auto* go = run_screens::ObjectAt(root, path);
        return go && go->activeInHierarchy();
    }

    // The run's controller instead of the home screen: the popups are shown over a run.
    static void InTheRun() {
        if (HomeController::Instance) engine::Destroy(HomeController::Instance->gameObject());
        HomeController::Instance.reset();
        engine::GameObject::Create("GameController").AddComponent<GameController>();
    }
};

}  // namespace event_test
