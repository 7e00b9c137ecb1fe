// The board popup and the social panel that no screen opens: what they show for a board and a
// signed-in state, following the social model and the language only while they live, the
// popup's screen report, and login buttons that do nothing but click.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/CoreUser.h"
#include "data/LocalizationManager.h"
#include "engine/core/Application.h"
#include "engine/sdk/Analytics.h"
#include "rewards/RewardsFixture.h"
#include "services/AnalyticHelper.h"
#include "songs/SongsHooks.h"
#include "songs/SoundManager.h"
#include "ui/BoardItem.h"
#include "ui/BoardManager.h"
#include "ui/LeaderBoardSocialPanel.h"
#include "ui/LeaderboardUI.h"

namespace {

// The panel test relies on the "10" in the diamonds line, which the panel must replace, and the
// score rows rely on the {0} placeholder.
constexpr const char* kEnglish =
    "Key,English\n"
    "LEADERBOARD,Top players\n"
    "SCORE_X,{0} points\n"
    "LOGIN_DESC,Sign in to play with friends\n"
    "SHARE_YOUR_FRIENDS,Share with your friends\n"
    "GET_FREE_X_DIAMONDS,Get 10 diamonds free\n"
    "YOU,You\n";
// Holds only the keys the social panel shows. The diamonds line has the number twice, so replacing
// just the first one would be noticed.
constexpr const char* kFrench =
    "Key,French\n"
    "LOGIN_DESC,Connecte-toi\n"
    "SHARE_YOUR_FRIENDS,Partage avec tes amis\n"
    "GET_FREE_X_DIAMONDS,10 diamants offerts (10 !)\n";

// The entry has a score on one board only and no rank, so on another board it counts as having no
// score.
UserEntry Entry(const std::string& name, const std::string& board, int score) {
    UserEntry e;
    e.auId = "id_" + name;
    e.name = name;
    e.scores[board] = score;
    return e;
}

// Adds to the reward world what the popups listen to or report through: the language, the social
// model, the analytics helper with a recording sink, and the sounds. Global state changed here is
// put back in the destructor.
class BoardPopups : public rewards_test::RewardWorld {
protected:
    BoardPopups()
        : assetsBefore(engine::Application::streamingAssetsPath()),
          sink(std::make_shared<engine::sdk::RecordingSink>()),
          sinkScope(sink) {
        engine::Application::SetAssetsPath(engine::Application::DefaultAssetsPath());  // sounds, placeholder
        // The hooks are static, so they are emptied before and after each test to keep one test's
        // hooks out of the next.
        SongsHooks::slots() = {};
        world.BeginBuild();
        auto& lang = engine::GameObject::Create("LocalizationManager").AddComponent<LocalizationManager>();
        language = &lang;
        core = &engine::GameObject::Create("CoreUser").AddComponent<CoreUser>();
        engine::GameObject::Create("AnalyticHelper").AddComponent<AnalyticHelper>();
        sounds = &SoundManager::Create();
        world.EndBuild();
        LocalizationManager::GetDictionary(kEnglish, "English");
        Steps(1);
        // Drops what the start-up frame reported, so a test can count events from zero.
        sink->Clear();
    }
    ~BoardPopups() override {
        SongsHooks::slots() = {};
        engine::Application::SetAssetsPath(assetsBefore);
    }

    // Shows the popup by its name, steps one frame and then looks for it among the popup parent's
    // children. Returns null when none is there, so callers assert on the result before using it.
    BoardManager* OpenPopup() {
        ui->ShowPopup(UISupport::POPUP_BOARD_MANAGER);
        Steps(1);
        for (engine::Transform* child : ui->popupParent->children())
            if (auto* p = child->gameObject().GetComponent<BoardManager>()) return p;
        return nullptr;
    }
    // Names in list order. Empty references are skipped, so the result can be shorter than
    // allItems.
    static std::vector<std::string> Names(const BoardManager& p) {
        std::vector<std::string> names;
        for (const auto& row : p.allItems)
            if (row) names.push_back(row->lbName->text);
        return names;
    }
    static std::string SpriteOf(const engine::Ref<engine::gui::Button>& b) {
        auto* img = b ? b->gameObject().GetComponent<engine::gui::Image>() : nullptr;
        return img && img->sprite ? img->sprite->name : "<none>";
    }

    std::string assetsBefore;
    // Must stay declared before sinkScope: members are initialised in this order, and the scope is
    // built from the sink.
    std::shared_ptr<engine::sdk::RecordingSink> sink;
    engine::sdk::ScopedAnalyticsSink sinkScope;
    LocalizationManager* language = nullptr;
    CoreUser* core = nullptr;
    SoundManager* sounds = nullptr;
};

TEST_F(BoardPopups, ThePopupReportsItselfAsThePopupShownUntilItIsGone) {
    BoardManager* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(sink->events.size(), 1u);
    EXPECT_EQ(sink->events[0].name, "screen");
    ASSERT_EQ(sink->events[0].params.size(), 1u);
    EXPECT_EQ(sink->events[0].params[0].name, "item_name");
    EXPECT_EQ(std::get<std::string>(sink->events[0].params[0].value), "LEADERBOARD");
    EXPECT_EQ(AnalyticHelper::GetCurrentLocation(), "LEADERBOARD");

    // The reference turns false once the popup is destroyed, while the raw pointer would dangle,
    // so only the reference is looked at after the close.
    engine::Ref<BoardManager> alive = popup;
    popup->btnClose->onClick.Invoke();
    StepSeconds(1);
    EXPECT_FALSE(alive);
    // Events after the close carry the screen again, and the close itself reports nothing.
    EXPECT_EQ(AnalyticHelper::GetCurrentLocation(), "POPUP_CLOSE");
    EXPECT_EQ(sink->events.size(), 1u);
}

TEST_F(BoardPopups, SetupBoardTitlesTheBoardAndListsTheFriendsByScore) {
    GSetting::ListSong = {results_test::MakeSong("song_a.mp3")};
    GSetting::ListSong[0].Name = "Song A";
    struct Case {
        const char* board;
        const char* title;
    };
    const Case cases[] = {
        {"Total", "Top players"},
        {"song_a", "Song A"},
        {"lost_song", "lost_song"},  // no such song: its board id
    };
    BoardManager* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        // The friends are given out of order, and Dan's 99 is on another board: sorted by score he
        // would come first, so his absence shows that the list is limited to this board.
        core->friendList = {Entry("Bob", c.board, 10), Entry("Ann", c.board, 30), Entry("Cid", c.board, 20),
                            Entry("Dan", "elsewhere", 99)};
        // Leaves the popup on the global tab with a stale entry, so the checks below prove that
        // SetupBoard goes back to the friend tab and empties the global list.
        popup->BtnGlobal_Click();
        popup->globalList.push_back(Entry("Stale", c.board, 1));
        popup->SetupBoard(c.board, 250);

        EXPECT_EQ(popup->lbTitle->text, c.title);
        EXPECT_EQ(popup->boardID, c.board);
        EXPECT_EQ(popup->score, 250);
        EXPECT_TRUE(popup->globalList.empty());
        // btn_bg_6 marks the chosen tab and btn_bg_8 the other one; the global click at the end of
        // the test swaps them.
        EXPECT_EQ(SpriteOf(popup->btnFriend), "btn_bg_6");
        EXPECT_EQ(SpriteOf(popup->btnGlobal), "btn_bg_8");
        // Stops the test on a mismatch, because the loop below indexes the first three rows.
        ASSERT_EQ(Names(*popup), (std::vector<std::string>{"Ann", "Cid", "Bob"}));
        const char* ranks[] = {"1", "2", "3"};
        const char* scores[] = {"30 points", "20 points", "10 points"};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(popup->allItems[i]->lbRank->text, ranks[i]);
            EXPECT_EQ(popup->allItems[i]->lbScore->text, scores[i]);
        }
        // Signed out: the own row has no rank, but the score it was given.
        EXPECT_EQ(popup->myItem->lbName->text, "You");
        EXPECT_EQ(popup->myItem->lbScore->text, "250 points");
        EXPECT_EQ(popup->myItem->lbRank->text, "--");
        Steps(1);  // the rows of the previous board go
    }
    // The global tab has no source: no rows.
    popup->BtnGlobal_Click();
    EXPECT_TRUE(popup->allItems.empty());
    EXPECT_EQ(SpriteOf(popup->btnGlobal), "btn_bg_6");
}

TEST_F(BoardPopups, RowsShowZeroWithoutAScoreAndTheOwnRowDashesBelowOne) {
    auto& go = engine::GameObject::CreateWith<engine::gui::RectTransform>("Row");
    BoardItem& row = BoardItem::Build(go);

    // The 70 belongs to another board, so the row for "Total" must show 0, while the rank 4 is
    // stored for "Total" and is shown.
    UserEntry none = Entry("Eve", "other", 70);
    none.ranks["Total"] = 4;
    row.Setup(none, "Total");
    EXPECT_EQ(row.lbName->text, "Eve");
    EXPECT_EQ(row.lbScore->text, "0 points");
    EXPECT_EQ(row.lbRank->text, "4");

    struct Case {
        int score;
        long rank;
        const char *scoreText, *rankText;
    };
    // The border lies between 0 and 1: 0 and -1 give dashes for both score and rank, and 1 is the
    // first value printed as a number.
    const Case cases[] = {
        {0, 0, "--", "--"}, {-1, -1, "--", "--"}, {1, 1, "1 points", "1"}, {1200, 12, "1200 points", "12"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        row.SetupMe("Me", c.score, c.rank, {});
        EXPECT_EQ(row.lbScore->text, c.scoreText);
        EXPECT_EQ(row.lbRank->text, c.rankText);
        EXPECT_EQ(row.lbName->text, "Me");
    }
}

TEST_F(BoardPopups, ThePopupFollowsTheModelOnlyWhileItLives) {
    BoardManager* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    popup->SetupBoard("Total", 40);
    EXPECT_TRUE(popup->allItems.empty());
    // Shows that the popup did subscribe; without this the checks for empty events after its end
    // would prove nothing.
    EXPECT_FALSE(core->onFriendLoaded.empty());
    EXPECT_FALSE(core->onLogged.empty());

    // Friends arrive: the shown tab is listed again.
    core->friendList = {Entry("Eve", "Total", 70)};
    core->CompletedLoadFriend();
    EXPECT_EQ(Names(*popup), std::vector<std::string>{"Eve"});
    // A user signs in: the own row becomes his, with his place among the friends.
    core->user = Entry("Max", "Total", 50);
    core->onLogged.Raise();
    EXPECT_EQ(Names(*popup), (std::vector<std::string>{"Eve", "Max"}));
    EXPECT_EQ(popup->myItem->lbName->text, "Max");
    // Eve has 70 and Max 50, so Max takes second place.
    EXPECT_EQ(popup->myItem->lbRank->text, "2");
    // The score stays the 40 handed to SetupBoard and is not replaced by the 50 in the user's
    // entry.
    EXPECT_EQ(popup->myItem->lbScore->text, "40 points");

    engine::Ref<BoardManager> alive = popup;
    // Destroyed directly, not through the close button, so the popup must unsubscribe whichever
    // way it goes.
    engine::Destroy(popup->gameObject());
    Steps(1);
    ASSERT_FALSE(alive);
    EXPECT_TRUE(core->onFriendLoaded.empty());
    EXPECT_TRUE(core->onLogged.empty());
    // Counted after the popup has gone. Raising both events with a new friend in the list must
    // then add nothing under the parent.
    const std::size_t objects = ui->popupParent->children().size();
    core->friendList.push_back(Entry("Zed", "Total", 1));
    core->CompletedLoadFriend();
    core->onLogged.Raise();
    Steps(1);
    EXPECT_EQ(ui->popupParent->children().size(), objects);
}

TEST_F(BoardPopups, SocialPanelTextsFollowTheSignInAndTheLanguageWhileItLives) {
    auto& parent = engine::GameObject::CreateWith<engine::gui::RectTransform>("Parent");
    social::LeaderBoardUI& panel = social::LeaderBoardUI::Build(parent);
    EXPECT_EQ(panel.lbDesc->text, "Sign in to play with friends");
    EXPECT_EQ(panel.lbFreeDiamonds->text, "Get 20 diamonds free");
    ASSERT_TRUE(LeaderboardUI::AvatarHolder());
    EXPECT_EQ(panel.sprAvatar->texture, LeaderboardUI::AvatarHolder());

    core->user = Entry("Max", "Total", 50);
    core->onLogged.Raise();
    EXPECT_EQ(panel.lbDesc->text, "Share with your friends");

    // Every "10" of the text becomes the panel's 20.
    LocalizationManager::GetDictionary(kFrench, "French");
    EXPECT_EQ(panel.lbDesc->text, "Partage avec tes amis");
    EXPECT_EQ(panel.lbFreeDiamonds->text, "20 diamants offerts (20 !)");

    // The panel is still alive here, so its language listener must be present; the same check is
    // reversed after the destruction.
    EXPECT_FALSE(language->OnLanguageChange.empty());
    engine::Ref<social::LeaderBoardUI> alive = &panel;
    engine::Destroy(parent);
    Steps(1);
    ASSERT_FALSE(alive);
    EXPECT_TRUE(language->OnLanguageChange.empty());
    EXPECT_TRUE(core->onLogged.empty());
    // Raises the language change once more with the panel gone, and the sign-in after it, so a
    // listener left behind would run on a destroyed object. It also puts the English texts back.
    LocalizationManager::GetDictionary(kEnglish, "English");
    core->onLogged.Raise();
}

TEST_F(BoardPopups, LoginButtonsPlayTheClickAndDoNothingElse) {
    // Only the click has a sound: a channel step means the click and nothing more was played.
    sounds->soundDict = {{SoundKey::CLICK, "click"}};
    BoardManager* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    popup->SetupBoard("Total", 5);
    auto& parent = engine::GameObject::CreateWith<engine::gui::RectTransform>("Parent");
    social::LeaderBoardUI& panel = social::LeaderBoardUI::Build(parent);
    // Taken after the popup is open, because opening it reports a screen event of its own.
    const std::size_t events = sink->events.size();

    for (engine::gui::Button* login : {popup->btnLogin.get(), panel.btnLogin.get()}) {
        ASSERT_NE(login, nullptr);
        const int channel = sounds->channel;
        login->onClick.Invoke();
        // The channel moves one step per sound and wraps at four, so from 3 it goes to 0. A second
        // sound would move it two steps and fail here.
        EXPECT_EQ(sounds->channel, (channel + 1) % 4);
    }
    EXPECT_EQ(sink->events.size(), events);
    // Nobody is signed in, and the texts below still read as they do for a signed-out player.
    EXPECT_FALSE(core->user);
    EXPECT_EQ(panel.lbDesc->text, "Sign in to play with friends");
    EXPECT_EQ(popup->myItem->lbScore->text, "5 points");
}

}  // namespace
