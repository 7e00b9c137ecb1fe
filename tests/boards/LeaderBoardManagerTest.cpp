// The platform boards through the manager and the games stand-in: best scores kept across a
// restart, rank answers once, late or never, and everything harmless while signed out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardsSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace {

using namespace boards_test;
using engine::platform::NetworkReachability;
using engine::platform::Reachability;

class ManagerTest : public ::testing::Test {
protected:
    ManagerTest() { Reachability::Reset(); }
    ~ManagerTest() override { Reachability::Reset(); }

    ScopedDataFolder data;
    engine::sdk::ScopedGamesScript script{Script()};
    engine::LogCapture log;
};

// The player's best must come back from the boards file, not from memory.
TEST_F(ManagerTest, AReportKeepsTheBestScoreAndItSurvivesARestart) {
    // Each line holds a board, a user and a score. The rival's 150 lies between the scores posted
    // below, so the final order depends on which one is kept.
    data.Write(PlayGamesPlatform::kBoardsFile, "song_a rival 150\n");
    {
        // The inner block destroys this world before the second one is made, which is what stands
        // for a restart.
        engine::World world;
        ASSERT_TRUE(StartManager(world));
        // The best is in the middle: 180 must replace 100, and the later 90 must not replace 180.
        // All three reports still count as successful.
        for (int score : {100, 180, 90})
            LeaderBoardManager::Instance().PostHighScoreToLeaderBoard(score, "song_a");
        AwaitAnswers(world);
        EXPECT_EQ(log.Count("post hi score sucess"), 3);
    }
    engine::World restarted;
    ASSERT_TRUE(StartManager(restarted));
    const auto scores = PlayGamesPlatform::Scores("song_a");
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[0].userId, PlayGamesPlatform::kLocalUserId);
    EXPECT_EQ(scores[0].value, 180);
    EXPECT_EQ(scores[1].userId, "rival");
    EXPECT_EQ(scores[1].rank, 2);

    std::vector<int> ranks;
    LeaderBoardManager::Instance().GetUserRank([&](int r) { ranks.push_back(r); }, "song_a");
    EXPECT_TRUE(ranks.empty()) << "the answer comes later, never inside the call";
    AwaitAnswers(restarted);
    // AwaitAnswers runs 8 frames of 0.02 s, enough for the 0.1 s delay. Twenty more give a second,
    // unwanted answer time to appear.
    Steps(restarted, 20);
    EXPECT_EQ(ranks, std::vector<int>{1}) << "answered once";
    EXPECT_TRUE(log.Contains("Retrieved 2 scores"));
}

TEST_F(ManagerTest, ABadBoardFileLineIsReportedAndTheRestKept) {
    data.Write(PlayGamesPlatform::kBoardsFile,
               "song_a rival 150\nsong_a broken\nsong_a x 12abc\nsong_b y 7\n");
    engine::World world;
    ASSERT_TRUE(StartManager(world));
    EXPECT_EQ(PlayGamesPlatform::Scores("song_a").size(), 1u);
    EXPECT_EQ(PlayGamesPlatform::Scores("song_b").size(), 1u);
    EXPECT_TRUE(log.Contains("line 2: ")) << "the bad line is named";
    EXPECT_TRUE(log.Contains("line 3: "));
}

// The player is not among the scores, or nobody scored: no answer at all.
TEST_F(ManagerTest, NoRankAnswerWhenThePlayerHasNoScoreOnTheBoard) {
    data.Write(PlayGamesPlatform::kBoardsFile, "song_a rival 150\n");
    engine::World world;
    ASSERT_TRUE(StartManager(world));
    int answers = 0;
    // The first board has a rival but not the player; the second has no entries at all.
    for (const char* board : {"song_a", "song_nobody_played"})
        LeaderBoardManager::Instance().GetUserRank([&](int) { ++answers; }, board);
    AwaitAnswers(world);
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(log.Contains("Failed to retrieved score"));
}

TEST_F(ManagerTest, ARankAnswerForAnAskerThatIsGoneIsDropped) {
    engine::World world;
    ASSERT_TRUE(StartManager(world));
    // The player needs a score first, because without one no rank is answered and the surviving
    // asker would stay at -1.
    LeaderBoardManager::Instance().PostHighScoreToLeaderBoard(50, "song_a");
    AwaitAnswers(world);

    struct Asker : engine::Component {
        int rank = -1;
    };
    auto& gone = engine::GameObject::Create("Gone").AddComponent<Asker>();
    auto& stays = engine::GameObject::Create("Stays").AddComponent<Asker>();
    for (Asker* a : {&gone, &stays}) {
        // The callback keeps its own copy of the Ref and tests it before writing. A captured raw
        // pointer would dangle once the object is destroyed.
        engine::Ref<Asker> self(a);
        LeaderBoardManager::Instance().GetUserRank(
            [self](int r) {
                if (self) self->rank = r;
            },
            "song_a");
    }
    // Destroyed while both answers are still on their way; the other asker must still get its
    // rank.
    engine::Destroy(&gone.gameObject());
    AwaitAnswers(world);
    EXPECT_EQ(stays.rank, 1);
}

// Signed out (the sign-in failed, or the network was down at start) nothing reaches the
// platform, and a network lost later keeps the board screen shut.
TEST_F(ManagerTest, SignedOutOrOfflineEveryCallIsHarmless) {
    struct Case {
        const char* name;
        bool signInOk;
        NetworkReachability atStart, afterwards;
        bool signedIn, posted, shown;
    };
    const auto off = NetworkReachability::NotReachable,
               on = NetworkReachability::ReachableViaLocalAreaNetwork;
    for (const Case& c : {
             Case{"signed in", true, on, on, true, true, true},
             Case{"sign-in refused", false, on, on, false, false, false},
             Case{"offline at start", true, off, on, false, false, false},
             Case{"offline later", true, on, off, true, true, false},
         }) {
        SCOPED_TRACE(c.name);
        // The cases share one data folder, so a score kept by the case before would look like a
        // post from this one.
        std::filesystem::remove(data.boardsFile());
        engine::sdk::ScopedGamesScript scripted(Script(c.signInOk));
        // Must be set before StartManager, since the manager signs in on its first frame and the
        // network state at that moment decides the result.
        Reachability::Set(c.atStart);
        engine::World world;
        EXPECT_EQ(StartManager(world), c.signedIn);
        // Losing the network after signing in leaves posts and rank answers working; only the
        // board screen stays closed.
        Reachability::Set(c.afterwards);
        int answers = 0;
        auto& m = LeaderBoardManager::Instance();
        m.PostHighScoreToLeaderBoard(70, "song_a");
        // Asked straight after the post, with no frames between. The single answer expected shows
        // that the new score is already counted when the rank is worked out.
        m.GetUserRank([&](int) { ++answers; }, "song_a");
        m.ShowLeaderBoard("song_a");
        AwaitAnswers(world);
        EXPECT_EQ(!PlayGamesPlatform::Scores("song_a").empty(), c.posted);
        EXPECT_EQ(std::filesystem::exists(data.boardsFile()), c.posted);
        EXPECT_EQ(answers, c.posted ? 1 : 0);
        EXPECT_EQ(PlayGamesPlatform::shownBoards().size(), c.shown ? 1u : 0u);
    }
    // The log spans every case of the loop, so both messages are expected in it.
    EXPECT_TRUE(log.Contains("Login failed for some reason"));
    EXPECT_TRUE(log.Contains("You've successfully logged in"));
}

TEST_F(ManagerTest, TheManagerSignsInOnceAcrossSceneLoads) {
    engine::World world;
    world.RegisterScene("Next", [] {});
    ASSERT_TRUE(StartManager(world));
    world.LoadScene("Next");
    Steps(world, 2);
    // Asking for the manager after the scene change must not start a second sign-in; the waiting
    // that follows would let one reach the log.
    LeaderBoardManager::Instance();
    AwaitAnswers(world);
    EXPECT_EQ(log.Count("You've successfully logged in"), 1);
}

TEST(GamesScriptTest, ParsesItsSettingsAndNamesABadLine) {
    std::string error;
    auto s = engine::sdk::GamesScript::Parse("# stand-in\nsign_in fail\nanswer_seconds 0.5\nreports fail\n",
                                             &error);
    ASSERT_TRUE(s) << error;
    EXPECT_FALSE(s->signInOk);
    EXPECT_DOUBLE_EQ(s->answerSeconds, 0.5);
    EXPECT_TRUE(s->reportsFail);
    for (const char* bad : {"sign_in maybe\n", "answer_seconds -1\n", "colour blue\n"}) {
        EXPECT_FALSE(engine::sdk::GamesScript::Parse(std::string("\n") + bad, &error)) << bad;
        EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
    }
}

}  // namespace
