// The popups around the event song: the trial's end invites the player to join (its buy button
// buys nothing), and the three event popups fit the phone shapes.
#include <string>

#include "EventFixture.h"
#include "PhoneLayout.h"
#include "game/Wiring.h"
#include "run/RunLinks.h"

namespace event_test {
namespace {

// Puts the world in the game scene with god mode on, so a test can see when the popup switches it
// off.
class TrialEnd : public EventWorld {
protected:
    TrialEnd() {
        InTheRun();
        GSetting::IsGodMode = true;  // as the trial's end leaves it
        ConnectRunLinks();           // the run names its popups to the interface service
    }
    NoteEventTry& OpenTrial() {
        // The run asks for it by name when the trial of the event song reaches its end.
        RunServices::ShowPopup(UISupport::POPUP_NOTE_EVENT_TRY);
        // Long enough for the popup to exist but shorter than its dimming in: the first test still
        // has to find god mode on after this step.
        StepSeconds(0.1);
        EXPECT_TRUE(NoteEventTry::instance) << "the trial popup did not open";
        return *NoteEventTry::instance;
    }
};

TEST_F(TrialEnd, ShowsTheEventSongDimsInAndThenLetsTheBallDie) {
    NoteEventTry& t = OpenTrial();
    engine::Transform& w = *t.window;
    EXPECT_EQ(Text(w, "SongName"), "Last Lap");
    EXPECT_EQ(Text(w, "SongNameShadow"), "Last Lap");
    EXPECT_EQ(Text(w, "SongAuthor"), "Studio Band");
    EXPECT_EQ(t.iap, "event_last_lap");
    EXPECT_EQ(run_screens::ImageAt(w, "Background")->sprite,
              NoteEventUI::EventSprite("bg_popup_note_event_night"));
    EXPECT_TRUE(GSetting::IsGodMode) << "still dimming in";
    // With the 0.1 s from OpenTrial, 0.6 s have now passed: the background has reached its final
    // alpha of 0.9 and god mode is off.
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(t.background->color.a, 0.9f);
    EXPECT_FALSE(GSetting::IsGodMode);
}

TEST_F(TrialEnd, AThemeBackgroundKeepsTheDefaultOne) {
    // The override has to be in place before the trial opens. Its background is a theme name, not
    // an event sprite, so the popup shows the normal sprite instead of the night one seen above.
    SetConfig(
        RemoteKey::SongEvent,
        std::string(
            R"([{"path": "last_lap.mp3", "name": "Last Lap", "author": "", "background": "theme_3"}])"));
    NoteEventTry& t = OpenTrial();
    EXPECT_EQ(run_screens::ImageAt(*t.window, "Background")->sprite,
              NoteEventUI::EventSprite("bg_popup_note_event_normal"));
}

TEST_F(TrialEnd, TheBuyButtonOnlyNamesTheProduct) {
    Notes(0);
    NoteEventTry& t = OpenTrial();
    // The log stands witness here: it must hold the product's name and no scene load, while the
    // save gains no song.
    t.btnUnlock->onClick.Invoke();
    StepSeconds(0.5);
    EXPECT_TRUE(log.Contains("event_last_lap"));
    EXPECT_TRUE(save->UnlockedEventSong.empty());
    EXPECT_TRUE(NoteEventTry::instance) << "the popup stays";
    EXPECT_FALSE(log.Contains("LoadLevel"));
}

TEST_F(TrialEnd, JoiningOpensTheEventAndClosingGoesHome) {
    // 60 notes pass only the first threshold of 50, so the claim further down adds 200 gold to the
    // starting 100 and gives 300.
    Notes(60);
    OpenTrial().btnJoinEvent->onClick.Invoke();
    StepSeconds(0.5);
    EXPECT_FALSE(NoteEventTry::instance);
    ASSERT_TRUE(NoteEventUI::instance);
    EXPECT_FALSE(log.Contains("LoadLevel")) << "joining stays in the game scene";
    NoteEventUI::instance->btnClaim->onClick.Invoke();
    EXPECT_EQ(save->Gold, 300);
    NoteEventUI::instance->btnCloseSub->onClick.Invoke();
    StepSeconds(0.6);
    EXPECT_TRUE(log.Contains("LoadLevel 1.Home"));

    // The first half has already logged the load of the home scene. Without clearing it, the last
    // check would pass even if closing the trial did nothing.
    log.Clear();
    OpenTrial().btnCloseSub->onClick.Invoke();
    StepSeconds(0.5);
    EXPECT_FALSE(NoteEventTry::instance);
    EXPECT_TRUE(log.Contains("LoadLevel 1.Home"));
}

TEST_F(EventWorld, TheEventPopupsFitThePhoneShapes) {
    // The second number is the count of steps already claimed. With two claimed, the claim below
    // pays only the third step, the one whose song opens the won-song popup.
    Notes(320, 2);
    NoteEventUI& p = Open();
    // The returned number is compared with the popup's count of buttons, so a button added or lost
    // fails here as well as one that does not fit.
    EXPECT_EQ(layout_test::CheckPhoneLayout(p.gameObject(), "event"), 2) << "claim and close";
    p.btnClaim->onClick.Invoke();
    StepSeconds(0.8);
    UnlockEventSong* won = Find<UnlockEventSong>();
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(layout_test::CheckPhoneLayout(won->gameObject(), "event song"), 2) << "play and close";
    CloseAll();
    // This test runs on the plain event world, not on TrialEnd, so it has to connect the run's
    // links itself before asking for the trial by name.
    ConnectRunLinks();
    RunServices::ShowPopup(UISupport::POPUP_NOTE_EVENT_TRY);
    StepSeconds(0.5);
    ASSERT_TRUE(NoteEventTry::instance);
    EXPECT_EQ(layout_test::CheckPhoneLayout(NoteEventTry::instance->gameObject(), "trial"), 3)
        << "join, buy and close";
}

}  // namespace
}  // namespace event_test
