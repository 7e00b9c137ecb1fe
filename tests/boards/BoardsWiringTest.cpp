// The screens that reach the platform boards: the results report the song's best and the
// overall total, song rows show their rank and open their board, the home shows the overall
// rank and opens its board. Real manager and stand-in.

#include <gtest/gtest.h>

#include <string>

#include "BoardsSupport.h"
#include "results/ResultsFixture.h"
#include "songlist/SongListFixture.h"
#include "ui/HomeController.h"

namespace {

using namespace boards_test;

class ResultsReport : public results_test::ResultsWindow {
protected:
    ResultsReport() { engine::platform::Reachability::Reset(); }

    ScopedDataFolder data;
    engine::sdk::ScopedGamesScript script{Script()};
};

TEST_F(ResultsReport, TheResultsReportTheSongsBestAndTheOverallTotal) {
    ASSERT_TRUE(StartManager(world));
    auto played = results_test::MakeSong("played.mp3");
    played.LeaderboardGPGSId = "board_played";
    Select(played);
    GSetting::ListSong.push_back(results_test::MakeSong("other.mp3"));
    save->SetSongScore("other.mp3", 1, 2, 40);
    save->SetSongScore("played.mp3", 0.5f, 1, 300);
    Settle(120, 1);  // below the stored best: the best is what the board gets
    AwaitAnswers(world);

    auto song = PlayGamesPlatform::Scores("board_played");
    auto overall = PlayGamesPlatform::Scores(LeaderBoardManager::OverallLeaderboardId);
    ASSERT_EQ(song.size(), 1u);
    ASSERT_EQ(overall.size(), 1u);
    EXPECT_EQ(song[0].value, 300);
    EXPECT_EQ(overall[0].value, 340);
    EXPECT_EQ(log.Count("post hi score sucess"), 2);
}

// The CSV song lists carry no board column: such a song reports to the board named after it.
TEST_F(ResultsReport, ASongWithoutABoardIdOfItsOwnReportsToTheBoardNamedAfterIt) {
    ASSERT_TRUE(StartManager(world));
    Select(results_test::MakeSong("unboarded.mp3"));
    Settle(90, 1);
    AwaitAnswers(world);
    EXPECT_EQ(PlayGamesPlatform::Scores("board_unboarded").at(0).value, 90);
    EXPECT_EQ(PlayGamesPlatform::Scores(LeaderBoardManager::OverallLeaderboardId).at(0).value, 90);
    EXPECT_EQ(log.Count("fail post hi score"), 0);
}

TEST(BoardIdOf, ASongsOwnIdElseOneFromItsFileName) {
    struct Case {
        const char *own, *path, *board;
    };
    for (const Case& c :
         {Case{"board_x", "first_light.mp3", "board_x"}, Case{"", "first_light.mp3", "board_first_light"},
          Case{"", "tune.ogg", "board_tune.ogg"}, Case{"", "", ""}}) {
        Song s;
        s.LeaderboardGPGSId = c.own;
        s.Path = c.path;
        EXPECT_EQ(LeaderBoardManager::BoardIdOf(s), c.board) << c.path;
    }
}

class RowRanksBySignIn : public songlist_test::SongListFixture, public ::testing::WithParamInterface<bool> {
protected:
    RowRanksBySignIn() { engine::platform::Reachability::Reset(); }

    static std::string RankText(const SongObject& row) {
        return row.lbRanking ? row.lbRanking->text : "<none>";
    }

    ScopedDataFolder data;
};

// Signed in, a row shows its rank (a row gone before the answer is skipped) and the row's and
// the home's board buttons open their boards; signed out, the row keeps its template text and
// the buttons do nothing. (The home's own rank: tests/home.)
TEST_P(RowRanksBySignIn, ARowShowsItsRankWhenSignedInAndKeepsItsTextOtherwise) {
    const bool signIn = GetParam();
    data.Write(PlayGamesPlatform::kBoardsFile,
               "board_a.mp3 rival 900\nboard_a.mp3 local_player 500\nboard_a.mp3 third 100\n"
               "overall_best local_player 500\n");
    engine::sdk::ScopedGamesScript script(Script(signIn));
    EXPECT_EQ(StartManager(world), signIn);
    SongObject& row = Row(MakeSong("a.mp3"));
    const std::string before = RankText(row);
    SongObject& gone = Row(MakeSong("a.mp3"));
    engine::Destroy(&gone.gameObject());
    AwaitAnswers(world);
    EXPECT_EQ(RankText(row), signIn ? "2" : before);

    row.BtnRanking_Click();
    auto& holder = engine::GameObject::Create("Home");
    holder.SetActive(false);  // the home's button alone, without its arrival
    holder.AddComponent<HomeController>().BtnLeaderboard_Click();
    const std::vector<std::string> shown =
        signIn ? std::vector<std::string>{"board_a.mp3", "overall_best"} : std::vector<std::string>{};
    EXPECT_EQ(PlayGamesPlatform::shownBoards(), shown);
}

INSTANTIATE_TEST_SUITE_P(SignIn, RowRanksBySignIn, ::testing::Bool());

}  // namespace
