// The music event popup: the steps the notes reach, what a claim grants (once, across reopening
// and a restart), the double video (the claim itself), the event song won at the third step, and
// the close in the game scene.
#include <cmath>
#include <string>
#include <vector>

#include "EventFixture.h"
#include "data/PlayerDataKeys.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"

namespace event_test {
namespace {

using run_screens::ImageAt;

// Expected texts go through the same lookup as the popup, so the checks do not depend on the
// wording of a language.
std::string Tr(const char* key) {
    return LocalizationManager::GetString(key);
}

// Within a step the fill grows linearly: 100 notes are halfway from 50 to 150, so 0.33 + 0.33 * 50
// / 100 = 0.495. The last stretch is also 0.33 wide, so 299 notes give 0.66 + 0.33 * 149 / 150 =
// 0.9878, and the bar jumps to a full 1 at 300. Negative counts stay at 0 and counts past the end
// stay at 1.
TEST(NoteEventSteps, NotesReachTheStepsAtAndAroundEachThreshold) {
    struct Case {
        int notes;
        float fill;
        int reached;
    };
    // The bar's thirds are 0.33 and 0.66, not exact thirds.
    const Case cases[] = {
        {-4, 0, 0},       {0, 0, 0},         {49, 0.33f * 49 / 50, 0}, {50, 0.33f, 1},    {51, 0.3333f, 1},
        {100, 0.495f, 1}, {149, 0.6567f, 1}, {150, 0.66f, 2},          {151, 0.6622f, 2}, {299, 0.9878f, 2},
        {300, 1, 3},      {301, 1, 3},       {1000000, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notes);
        const auto p = NoteEventUI::ProgressOf(c.notes, {50, 150, 300});
        // The tolerance covers the four-digit figures in the table and is still fine enough to
        // tell 149 notes from 150.
        EXPECT_NEAR(p.fill, c.fill, 0.0005f);
        EXPECT_EQ(p.reached, c.reached);
    }
}

// Two levels of strictness: a bad list or bad counts refuse the whole configuration, while a bad
// reward only drops out of its step and the step stays, even with no reward left.
TEST(NoteEventSteps, AConfigurationThatCannotBeClaimedSafelyIsRefusedOrLoses) {
    struct Case {
        const char* what;
        const char* json;
        bool read;
        // Read only for the rows that are accepted; the refused ones leave it empty.
        std::vector<std::size_t> rewards;  // rewards kept per step
    };
    // In the truncation row 5.2 and 5.9 both become 5, which makes them equal counts. In the last
    // row step 1 loses 2.5 and keeps 40, step 2 loses all three rewards, and step 3 keeps only the
    // plain file name, hence 1, 0, 1.
    const Case cases[] = {
        {"not a list", R"({"count": 50})", false, {}},
        {"two steps", R"([{"count": 5}, {"count": 9}])", false, {}},
        {"a zero first count (would divide by zero)",
         R"([{"count": 0}, {"count": 9}, {"count": 20}])",
         false,
         {}},
        {"equal counts (would divide by zero)", R"([{"count": 5}, {"count": 5}, {"count": 20}])", false, {}},
        {"counts truncated to the same step",
         R"([{"count": 5.2}, {"count": 5.9}, {"count": 20}])",
         false,
         {}},
        {"a count as text", R"([{"count": "5"}, {"count": 9}, {"count": 20}])", false, {}},
        {"fractional, negative and textual amounts, an unknown type and an unsafe song are left out",
         R"([{"count": 5, "earn": [{"earnType": "GOLD", "earn": 2.5}, {"earnType": "GOLD", "earn": 40}]},
             {"count": 9, "earn": [{"earnType": "LIVE", "earn": -3}, {"earnType": "DIAMOND", "earn": "7"},
                                   {"earnType": "CANDY", "earn": 1}]},
             {"count": 20, "earn": [{"earnType": "SONG", "earn": "../save.db"}, {"earnType": "SONG", "earn": 3},
                                    {"earnType": "SONG", "earn": "fine.mp3"}]}])",
         true,
         {1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto steps = NoteEventUI::ReadSteps(nlohmann::json::parse(c.json));
        ASSERT_EQ(steps.has_value(), c.read);
        // A refused configuration has no steps to look into, so the empty optional must not be
        // dereferenced.
        if (!steps) continue;
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ((*steps)[k].earn.size(), c.rewards[k]) << "step " << k + 1;
    }
    // The index points at the last row of the table, the only accepted one; a row inserted before
    // it moves the index. Amounts are kept as text, so the number 40 comes back as "40".
    const auto kept = NoteEventUI::ReadSteps(nlohmann::json::parse(cases[6].json));
    EXPECT_EQ((*kept)[0].earn[0].value, "40");
    EXPECT_EQ((*kept)[2].earn[0].value, "fine.mp3");
}

// The seconds are divided by 86400 and rounded down: 47 hours are 1.96 days and read as 1, and the
// text turns to 2 at exactly 48 hours. Zero and negative times both read as 0, with the singular
// key.
TEST(NoteEventSteps, DaysLeftCountsWholeDaysAndSaysDayBelowTwo) {
    struct Case {
        double seconds;
        const char* days;
        const char* key;
    };
    const Case cases[] = {
        {47 * 3600.0, "1", "DayLeft"},
        {48 * 3600.0 - 1, "1", "DayLeft"},
        {48 * 3600.0, "2", "DaysLeft"},
        {10.5 * 86400, "10", "DaysLeft"},
        {0, "0", "DayLeft"},
        {-500, "0", "DayLeft"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NoteEventUI::DaysLeftText(c.seconds),
                  std::string(c.days) + " " + LocalizationManager::GetString(c.key))
            << c.seconds;
}

// Helpers that read the popup's visible state, so the tests judge a claim by what the player sees
// as well as by the save.
class NoteEventPopup : public EventWorld {
protected:
    // The claim button shows its state by alpha: 1 while there is something to claim, 0.5 when
    // there is nothing.
    static float ClaimAlpha(NoteEventUI& p) {
        return p.btnClaim->gameObject().GetComponent<engine::gui::Image>()->color.a;
    }
    // The index k counts from 0, though the scene paths number the steps from 1. A step is
    // finished only when its mark is shown and its gift box is hidden as well.
    static bool Finished(NoteEventUI& p, int k) {
        engine::Transform& step = *p.rewards[static_cast<std::size_t>(k)];
        return Active(step, "Gift/Finish") && !Active(step, "Gift/Box");
    }
    static std::string Description(NoteEventUI& p) {
        return p.objDescription->GetComponent<engine::gui::Text>()->text;
    }
};

TEST_F(NoteEventPopup, ShowsTheNotesTheStepsTheSongAndTheDaysLeft) {
    Notes(100);
    // Opened by hand with a short step, so the checks below can catch the bar while it is still
    // empty.
    ui->ShowPopup(UISupport::POPUP_NOTE_EVENT_UI, 0);
    StepSeconds(0.1);
    NoteEventUI& p = *NoteEventUI::instance;
    engine::Transform& w = *p.window;
    EXPECT_EQ(Text(w, "Status"), Tr("YouHave") + " 100/300 " + Tr("notes"));
    EXPECT_EQ(Text(w, "Progress/Step/1/Notes"), "50");
    EXPECT_EQ(Text(w, "Progress/Step/3/Notes"), "300");
    EXPECT_EQ(Text(w, "Progress/SongName"), "Last Lap");
    EXPECT_EQ(Text(w, "Progress/SongAuthor"), "Studio Band");
    EXPECT_EQ(Text(w, "Progress/SongName1"), "");
    EXPECT_EQ(Text(w, "RemainTime/Time"), "10 " + Tr("DaysLeft"));
    EXPECT_EQ(p.sprFill->fillAmount, 0) << "the bar fills after the entrance";
    EXPECT_FALSE(Active(*p.rewards[0], "Pin"));
    // By now the bar has run to 0.495: past the first pin at 0.33 and short of the second at 0.66.
    StepSeconds(1.0);
    EXPECT_NEAR(p.sprFill->fillAmount, 0.495f, 1e-4f);
    EXPECT_TRUE(Active(*p.rewards[0], "Pin")) << "the first pin lights while the bar passes it";
    EXPECT_FALSE(Active(*p.rewards[1], "Pin"));
    EXPECT_TRUE(p.objCongratulation->activeSelf());
    EXPECT_EQ(Description(p), Tr("NoteEventEarn"));
    EXPECT_EQ(ClaimAlpha(p), 1);
    EXPECT_FALSE(p.btnDoubleRewards->gameObject().activeSelf());
}

TEST_F(NoteEventPopup, AClaimGrantsEveryReachedStepOnceAndReopeningShowsThemFinished) {
    // 160 notes pass 50 and 150 but not 300, so one claim pays steps 1 and 2 together: 200 + 300
    // gold and 5 lives.
    Notes(160);
    NoteEventUI* p = &Open();
    p->btnClaim->onClick.Invoke();
    StepSeconds(0.2);
    EXPECT_EQ(save->Gold, 100 + 200 + 300);
    EXPECT_EQ(save->Live, 5 + 5);
    // The counter holds how many steps have been claimed, not the notes spent, and it is what
    // keeps a reopened popup from paying again.
    EXPECT_EQ(AchievementData::GetInt(AchievementType::NOTE_EVENT_EARN), 2);
    EXPECT_TRUE(Finished(*p, 0));
    EXPECT_TRUE(Finished(*p, 1));
    EXPECT_FALSE(Finished(*p, 2));
    EXPECT_FLOAT_EQ(ClaimAlpha(*p), 0.5f);
    EXPECT_TRUE(log.Contains("currEarn 2"));
    p->btnClaim->onClick.Invoke();
    EXPECT_EQ(save->Gold, 600) << "a second claim in the same opening grants nothing";

    CloseAll();
    EXPECT_FALSE(NoteEventUI::instance);
    // One note short of the third step with the first two claimed: steps are reached, yet nothing
    // new can be claimed.
    Notes(299, 2);
    p = &Open();
    EXPECT_EQ(Description(*p), Tr("NoteEventNothingEarn"));
    EXPECT_FALSE(p->objCongratulation->activeSelf());
    EXPECT_FLOAT_EQ(ClaimAlpha(*p), 0.5f);
    EXPECT_TRUE(Finished(*p, 0));
    EXPECT_TRUE(Finished(*p, 1));
    p->btnClaim->onClick.Invoke();
    EXPECT_EQ(save->Gold, 600);
    EXPECT_EQ(save->Live, 10);
    // Claiming steps 1 and 2 leaves the event running; the third step is the one that ends it.
    EXPECT_TRUE(GSetting::isEventNote);
}

TEST_F(NoteEventPopup, StepsClaimedWithExactlyTheirNotesShowFinishedOnReopening) {
    // The boundary case: a count equal to the threshold has to count as reached here too, just as
    // ProgressOf treats it.
    Notes(150, 2);
    NoteEventUI& p = Open();
    EXPECT_TRUE(Finished(p, 0));
    EXPECT_TRUE(Finished(p, 1)) << "claimed at exactly 150 notes";
    EXPECT_FALSE(Finished(p, 2));
}

TEST_F(NoteEventPopup, AClaimedStepIsNotGrantedAgainAfterARestart) {
    Notes(60);
    Open().btnClaim->onClick.Invoke();
    CloseAll();
    // Reads the store directly, under the key that a new launch would use. The default of -1 tells
    // a missing entry from a stored 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("achi-NOTE_EVENT_EARN", -1), 1);
    // A new launch reads the counters back from the store.
    world.BeginBuild();
    // The old counters' object is destroyed and a step runs before the new one is added, so the
    // values in memory are lost and Load has only the store to read from.
    engine::Destroy(AchievementData::Instance->gameObject());
    world.EndBuild();
    Steps(1);
    world.BeginBuild();
    engine::GameObject::Create("AchievementData").AddComponent<AchievementData>();
    world.EndBuild();
    AchievementData::Load();
    Steps(1);
    // Set after Load, so the stored 60 cannot overwrite it. Step 1 is already claimed, which
    // leaves only the 300 gold of step 2 to be paid.
    AchievementData::SetInt(AchievementType::NOTE_EVENT, 160);
    Open().btnClaim->onClick.Invoke();
    EXPECT_EQ(save->Gold, 100 + 200 + 300) << "step 1 once, then step 2";
    EXPECT_EQ(AchievementData::GetInt(AchievementType::NOTE_EVENT_EARN), 2);
}

TEST_F(NoteEventPopup, TheDoubleVideoPerformsTheClaim) {
    // The double video goes through the ads service, so the service has to exist before the
    // popup's handler is called.
    world.BeginBuild();
    AdsManager::Create();
    world.EndBuild();
    Steps(1);
    // Each row gives an order of claim and videos; the expected result is the same for all of
    // them, one payment of step 1.
    struct Case {
        const char* what;
        bool claimFirst;
        int videos;
    };
    const Case cases[] = {
        {"claim, then two videos: nothing more", true, 2},
        {"a video before any claim is the claim", false, 1},
        {"two videos before any claim: claimed once", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The round before left 300 gold and a claimed step, so balances and notes are set anew
        // for each case.
        Balances(100, 10, 5);
        Notes(60);
        NoteEventUI& p = Open();
        if (c.claimFirst) p.btnClaim->onClick.Invoke();
        for (int i = 0; i < c.videos; ++i) {
            // The handler is called directly because the button itself is kept inactive in the
            // popup.
            p.BtnDoubleRewards_Click();
            StepSeconds(0.1);
        }
        EXPECT_TRUE(p.isEarn);
        EXPECT_EQ(AchievementData::GetInt(AchievementType::NOTE_EVENT_EARN), 1);
        // One more claim after the videos has to find the step already taken, so the gold stays at
        // 300.
        p.btnClaim->onClick.Invoke();
        EXPECT_EQ(save->Gold, 100 + 200) << "the step paid once";
        CloseAll();
    }
    // Reopened with nothing new, the video grants nothing.
    Balances(100, 10, 5);
    // Notes is not called again, so step 1 is still claimed from the last round and the 60 notes
    // reach no further step.
    NoteEventUI& again = Open();
    again.BtnDoubleRewards_Click();
    StepSeconds(0.1);
    EXPECT_EQ(save->Gold, 100);
}

TEST_F(NoteEventPopup, TheThirdStepWinsTheEventSongOnceAndEndsTheEvent) {
    world.BeginBuild();
    // The snow starts hidden, so the checks can see the won-song popup switch it on and its
    // closing switch it off.
    auto& snow = engine::GameObject::Create("SnowDrop");
    snow.SetActive(false);
    flights->snowDrop = &snow;
    world.EndBuild();
    // Steps 1 and 2 count as claimed already, so this claim pays the third step alone.
    Notes(320, 2);
    Open().btnClaim->onClick.Invoke();
    StepSeconds(0.5);
    EXPECT_EQ(save->Diamond, 17);
    ASSERT_EQ(save->UnlockedEventSong.size(), 1u);
    EXPECT_EQ(save->UnlockedEventSong[0].Path, "last_lap.mp3");
    EXPECT_EQ(GSetting::NoteEventUnlockSong, "last_lap.mp3");
    EXPECT_FALSE(GSetting::isEventNote) << "the third step ends the event for this launch";
    UnlockEventSong* won = Find<UnlockEventSong>();
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(Text(*won->window, "SongName"), "Last Lap");
    EXPECT_EQ(Text(*won->window, "SongNameShadow"), "Last Lap");
    EXPECT_EQ(Text(*won->window, "SongAuthor"), "Studio Band");
    auto* back = ImageAt(*won->window, "Background");
    // Comes before the comparison because two null sprites would be equal and hide a missing
    // image.
    ASSERT_TRUE(back->sprite);
    EXPECT_EQ(back->sprite, NoteEventUI::EventSprite("bg_popup_note_event_night"));
    EXPECT_TRUE(flights->snowDrop && flights->snowDrop->activeSelf());

    // Played from the popup: the event popup under it closes too.
    won->btnPlay->onClick.Invoke();
    // Gives both popups time to finish closing before the lookups expect them gone.
    StepSeconds(0.6);
    EXPECT_EQ(Find<UnlockEventSong>(), nullptr);
    EXPECT_FALSE(NoteEventUI::instance);
    EXPECT_FALSE(flights->snowDrop->activeSelf());
}

TEST_F(NoteEventPopup, ASongAlreadyWonOpensNoPopup) {
    // The save holds the song before the claim, so the third step must neither add a second entry
    // nor announce it as new.
    save->UnlockEventSong("Last Lap", "last_lap.mp3");
    Notes(300, 2);
    Open().btnClaim->onClick.Invoke();
    StepSeconds(0.5);
    EXPECT_EQ(save->UnlockedEventSong.size(), 1u);
    EXPECT_EQ(Find<UnlockEventSong>(), nullptr);
    EXPECT_EQ(save->Diamond, 17) << "the step's other rewards are still granted";
}

TEST_F(NoteEventPopup, ClosingInTheGameSceneGoesHomeAndOnTheHomeScreenStays) {
    // Ten notes are below the first threshold, so nothing can be claimed and only the closing is
    // tested.
    Notes(10);
    Open().BtnCloseSub_Click();
    StepSeconds(0.6);
    // Has to be checked before InTheRun, since the log keeps growing and the second close adds
    // this very line.
    EXPECT_FALSE(log.Contains("LoadLevel 1.Home"));
    InTheRun();
    Open().BtnCloseSub_Click();
    StepSeconds(0.6);
    EXPECT_FALSE(NoteEventUI::instance);
    EXPECT_TRUE(log.Contains("LoadLevel 1.Home"));
}

}  // namespace
}  // namespace event_test
