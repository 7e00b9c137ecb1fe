// Where the challenge is offered: the home's button and its third-visit opening, and the
// results, which open the window when the run reached a cap not yet claimed.
#include <string>

#include "ChallengeFixture.h"
#include "PhoneLayout.h"
#include "data/AchievementData.h"
#include "data/RemoteCfg.h"
#include "results/ResultsFixture.h"

namespace challenge_test {
namespace {

// Drives the two screens that can open the challenge window and reads the outcome from the window,
// the home button and the stored record. The home tests set the visit and feature counters and the
// day's record, then call the home's loading or its button handler. The results tests hand a run
// to the results screen and let the clock run before looking. The cases of a loop share one
// window, so a window opened by one case has to be closed before the next.
class HomeOffer : public ChallengeWorld {
protected:
    HomeOffer() { Home(); }
    void Visits(int n) { AchievementData::SetInt(AchievementType::LOAD_HOME_IN_DAY, n); }
    void Feature(bool on) { AchievementData::SetInt(AchievementType::ACTIVE_CHALLENGE, on ? 1 : 0); }
};

TEST_F(HomeOffer, TheButtonShowsOnlyWhileTheFeatureIsOnNoEventRunsAndACapIsLeft) {
    struct Case {
        const char* what;
        bool feature, event;
        int cap, earn;
        bool shown;
    };
    const Case cases[] = {
        {"feature off", false, false, 1, 0, false},
        {"music event running", true, true, 1, 0, false},
        {"all caps claimed", true, false, 3, 3, false},
        {"a fresh challenge", true, false, 0, 0, true},
        {"cap 3 reached, not all claimed", true, false, 3, 2, true},
    };
    for (const auto& c : cases) {
        Feature(c.feature);
        GSetting::isEventNote = c.event;
        Today(c.cap, c.earn);
        // With the cached copy gone, the result also shows that loading works from the saved
        // record that Today has just written.
        GSetting::CurrentChallenge.reset();  // the home reads it from the save
        // Hidden first, so a button seen afterwards was shown by this call and not by an earlier
        // case.
        home->btnChallenge->gameObject().SetActive(false);
        Visits(3);
        home->LoadChallenge();
        EXPECT_EQ(ChallengeButtonShown(), c.shown) << c.what;
        // The two shown rows have earn 0 and 2, so the window is expected open in exactly the rows
        // that show the button.
        EXPECT_EQ(window->isOpen(), c.shown && c.earn <= 2) << c.what << ": the third visit opens it";
        if (window->isOpen()) window->BtnCloseSub_Click();
        StepSeconds(0.5);
    }
    // The flag is static and outlives this test's world, so it is put back for tests that do not
    // set it.
    GSetting::isEventNote = false;
}

TEST_F(HomeOffer, TheButtonOpensTheWindowAndClaimingTheLastCapHidesIt) {
    Feature(true);
    // Three caps reached and two claimed leave one claim, so a single press brings Earn to 3.
    Today(3, 2);
    GSetting::CurrentChallenge.reset();
    // A first visit keeps the automatic opening out of the way, so the press below is what opens
    // the window.
    Visits(1);
    home->LoadChallenge();
    ASSERT_TRUE(ChallengeButtonShown());
    EXPECT_FALSE(window->isOpen()) << "not the third visit";
    home->BtnChallenge_Click();
    ASSERT_TRUE(window->isOpen());
    EXPECT_TRUE(Shown(window->btnCloseSub)) << "closable at home";
    StepSeconds(2);
    window->btnClaim->onClick.Invoke();
    // No time passes between the claim and this check: the button goes with the claim itself, not
    // with the window's later closing.
    EXPECT_FALSE(ChallengeButtonShown());
    EXPECT_EQ(Stored().Earn, 3);
}

TEST_F(HomeOffer, TheBackKeyClosesTheOpenWindow) {
    Feature(true);
    Today(1, 0);
    window->Init();
    ASSERT_TRUE(window->isOpen());
    // The return value tells the caller whether the key was used up, and the window already counts
    // as closed without a step of the clock.
    EXPECT_TRUE(ChallengeUI::CloseByBackKey());
    EXPECT_FALSE(window->isOpen());
    EXPECT_FALSE(ChallengeUI::CloseByBackKey()) << "nothing left to close";
}

TEST_F(HomeOffer, EachStateFitsThePhone) {
    Today(0, 0);
    window->Init();
    StepSeconds(1);
    EXPECT_EQ(layout_test::CheckPhoneLayout(window->gameObject(), "challenge, to start"), 2)
        << "start and close";
    window->BtnCloseSub_Click();
    StepSeconds(0.5);
    // Two caps reached and none claimed replace the start button with the claim pair, which raises
    // the expected count from 2 to 3.
    Today(2, 0);
    window->Init();
    StepSeconds(3);
    EXPECT_EQ(layout_test::CheckPhoneLayout(window->gameObject(), "challenge, to claim"), 3)
        << "claim, double and close";
}

// The results window beside the challenge window, with a run of the challenge song.
class ResultsOffer : public ChallengeWorld {
protected:
    ResultsOffer() {
        // Registered before LoadPrefab below asks for the template by its path.
        EndGame::RegisterPrefab();
        world.BeginBuild();
        auto& canvas = engine::GameObject::CreateWith<engine::gui::RectTransform>("Canvas");
        canvas.AddComponent<engine::gui::Canvas>();
        engine::GameObject* tpl = engine::Resources::LoadPrefab(EndGame::kPrefabPath);
        // The component comes from the copy placed under the canvas, not from the template.
        endGame = engine::Instantiate(*tpl, &canvas.transform(), false).GetComponent<EndGame>();
        world.EndBuild();
        Steps(1);
    }
    void Settle(int score) {
        RunResult r;
        r.score = score;
        endGame->Settle(r);
        StepSeconds(3);
    }
    EndGame* endGame = nullptr;
};

TEST_F(ResultsOffer, TheWindowOpensOnlyWhenTheRunLeftACapUnclaimed) {
    struct Case {
        const char* what;
        int cap, earn, score;
        bool opens;
    };
    // With a target of 1000 the caps lie at 333, 666 and 1000. A score of 400 reaches cap 1; a
    // score of 10 reaches none, but the record still holds one unpaid; 700 reaches cap 2, which is
    // already claimed.
    const Case cases[] = {
        {"first cap reached", 0, 0, 400, true},
        {"an earlier cap still unclaimed", 1, 0, 10, true},
        {"below the first cap", 0, 0, 100, false},
        {"every reached cap claimed", 2, 2, 700, false},
    };
    for (const auto& c : cases) {
        Today(c.cap, c.earn);
        Settle(c.score);
        EXPECT_EQ(window->isOpen(), c.opens) << c.what;
        if (c.opens) {
            EXPECT_FALSE(Shown(window->btnCloseSub)) << c.what << ": no close button over the results";
            EXPECT_TRUE(Shown(window->btnClaim)) << c.what;
            EXPECT_FALSE(Shown(window->btnStartNow)) << c.what;
            window->btnClaim->onClick.Invoke();
            // Longer than the 1.5 seconds a one-cap gold claim keeps the window up.
            StepSeconds(2.5);
            EXPECT_FALSE(window->isOpen()) << c.what << ": a gold claim closes it";
        }
        endGame->gameObject().SetActive(true);
    }
}

TEST_F(ResultsOffer, AnotherSongsRunLeavesTheChallengeAlone) {
    Today(0, 0);
    // The record stays on the daily song while another one is selected. A score of 5000 would
    // reach cap 3, so a stored cap of 0 shows that the song was compared.
    Select(ChallengeSong("other.mp3"));
    Settle(5000);
    EXPECT_EQ(Stored().Cap, 0);
    EXPECT_FALSE(window->isOpen());
}

}  // namespace
}  // namespace challenge_test
