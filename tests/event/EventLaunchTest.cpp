// Whole launches with the music event configured: inside its window the home shows the event's
// button and banner, a claim of the third step wins the event song and its popup plays it;
// outside the window nothing of the event shows and the notes start over.
#include <string>

#include "data/AchievementData.h"
#include "data/GSetting.h"
#include "data/PlayerData.h"
#include "engine/prefs/PlayerPrefs.h"
#include "home/HomeFixture.h"
#include "ui/NoteEventUI.h"
#include "ui/SongObject.h"
#include "ui/UnlockEventSong.h"

namespace event_test {
namespace {

// Each test calls Configure once, which writes the store and then launches, so the event's state
// is settled by the launch itself and the tests only look at what the home shows.
class EventLaunch : public hometest::HomeFlow {
protected:
    // Writes the event's configuration overrides and counters into the copied save.
    void Configure(const std::string& start, const std::string& end, int notes) {
        {
            // The inner block ends before LaunchHome, so this temporary engine is gone and its
            // store saved by the time the launch opens the same data folder.
            engine::EngineOptions o;
            o.headless = true;
            o.dataDir = dir_.string();
            o.now = hometest::kDay;
            engine::Engine store(o);
            engine::PlayerPrefs::SetString("rc_NoteEventStartTime", start);
            engine::PlayerPrefs::SetString("rc_NoteEventEndTime", end);
            engine::PlayerPrefs::SetInt("rc_MusicEventAfterUnlockedLevelCount", 1);
            engine::PlayerPrefs::SetInt(AchievementData::Key(AchievementType::NOTE_EVENT), notes);
            engine::PlayerPrefs::Save();
        }
        LaunchHome();
    }
    static bool EventButtonShown() {
        // The pointers are checked in order before use, and activeInHierarchy also turns false
        // when only a parent of the button is hidden.
        return HomeController::Instance && HomeController::Instance->btnNoteEvent &&
               HomeController::Instance->btnNoteEvent->gameObject().activeInHierarchy();
    }
    static int BannersShown() {
        int n = 0;
        for (auto* row : engine::FindObjectsOfType<SongObject>())
            if (row->objNoteEvent && row->objNoteEvent->activeInHierarchy()) ++n;
        return n;
    }
    static UnlockEventSong* WonSongPopup() {
        // Looks only at the direct children of the popup parent; null means that no won-song popup
        // is open.
        for (engine::Transform* child : UISupport::Instance->popupParent->children())
            if (auto* p = child->gameObject().GetComponent<UnlockEventSong>()) return p;
        return nullptr;
    }
};

TEST_F(EventLaunch, InsideTheWindowTheThirdStepWinsTheEventSongAndItsPopupPlaysIt) {
    // The 320 notes reach all three steps, so the one claim below pays 200, 300 and 500 gold
    // together.
    Configure("2027-02-20T00:00:00.000Z", "2027-03-10T00:00:00.000Z", 320);
    ASSERT_TRUE(GSetting::isEventNote);
    ASSERT_TRUE(EventButtonShown());
    EXPECT_EQ(BannersShown(), 1) << "the event banner heads the song list";

    TapButton(*HomeController::Instance->btnNoteEvent);
    Run(1.0);
    ASSERT_TRUE(NoteEventUI::instance);
    // The copied save brings its own balances, so they are read before the claim and the checks
    // compare differences.
    const int gold = PlayerData::Instance->Gold, lives = PlayerData::Instance->Live;
    TapButton(*NoteEventUI::instance->btnClaim);
    Run(1.0);
    EXPECT_EQ(PlayerData::Instance->Gold, gold + 200 + 300 + 500);
    EXPECT_EQ(PlayerData::Instance->Live, lives + 5);
    EXPECT_FALSE(GSetting::isEventNote);
    EXPECT_EQ(BannersShown(), 0) << "the list is rebuilt without the banner";
    UnlockEventSong* won = WonSongPopup();
    ASSERT_NE(won, nullptr);

    TapButton(*won->btnPlay);
    // The scene change takes more than one frame, so the test runs until the name changes, with 30
    // as the bound.
    ASSERT_TRUE(game_->RunUntil([] { return engine::World::Current().activeSceneName() == "2.Game"; }, 30))
        << "the won song starts";
    EXPECT_EQ(GSetting::SelectedPath, "last_lap.mp3");
    EXPECT_EQ(PlayerData::Instance->Live, lives + 5 - 1) << "a life, as any song started from home";
}

TEST_F(EventLaunch, OutsideTheWindowNothingOfTheEventShowsAndTheNotesStartOver) {
    // The launch clock is the same as in the test above, which needs a date on or after 20
    // February, so this window has already closed.
    Configure("2027-01-01T00:00:00.000Z", "2027-02-01T00:00:00.000Z", 120);
    EXPECT_FALSE(GSetting::isEventNote);
    EXPECT_FALSE(EventButtonShown());
    EXPECT_EQ(BannersShown(), 0);
    // The store held 120 notes before the launch and nothing here claims or plays, so the zero
    // comes from the launch.
    EXPECT_EQ(AchievementData::GetInt(AchievementType::NOTE_EVENT), 0);
}

}  // namespace
}  // namespace event_test
