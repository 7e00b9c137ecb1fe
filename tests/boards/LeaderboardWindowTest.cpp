// The in-game board window: rows from the social user model (order, medals, places, scores,
// layout), the tabs, the player's own score line, closing by button and back key, and avatars
// downloaded by address.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BoardsSupport.h"
#include "PhoneLayout.h"
#include "data/CoreUser.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/Image.h"
#include "net/TestServers.h"
#include "results/ResultsFixture.h"
#include "ui/LeaderboardObject.h"
#include "ui/LeaderboardUI.h"

namespace {

using namespace boards_test;

// The score goes on the "Total" board. Without a photo address the row has nothing to download and
// keeps the placeholder.
UserEntry Entry(const std::string& name, int total, const std::string& photo = {}) {
    UserEntry e;
    e.auId = "id_" + name;
    e.name = name;
    e.photoUrl = photo;
    e.scores["Total"] = total;
    return e;
}

// Builds the window from its registered prefab under a canvas, next to a social model the tests
// fill by hand. Tests open it through the static LeaderboardUI::Open and read the results from the
// instance kept in ui.
class BoardWindow : public results_test::SaveWorld {
protected:
    BoardWindow() {
        // Row sizes and positions are multiplied by this global ratio, so 1 lets the tests use
        // plain pixel figures. The destructor sets it back to 0 for the tests that follow.
        GSetting::WidthRatio = 1;
        // Has to come before LoadPrefab below, which looks the window up by the path registered
        // here.
        LeaderboardUI::RegisterPrefab();
        world.BeginBuild();
        core = &engine::GameObject::Create("CoreUser").AddComponent<CoreUser>();
        canvas = &engine::GameObject::CreateWith<engine::gui::RectTransform>("Canvas");
        canvas->AddComponent<engine::gui::Canvas>();
        engine::GameObject* tpl = engine::Resources::LoadPrefab(LeaderboardUI::kPrefabPath);
        ui = engine::Instantiate(*tpl, &canvas->transform(), false).GetComponent<LeaderboardUI>();
        world.EndBuild();
        Steps(1);
    }
    ~BoardWindow() override { GSetting::WidthRatio = 0; }

    // Plain pointers to the rows that exist now. They go stale when the list is built again, so
    // the tests fetch them anew after each change of tab.
    std::vector<LeaderboardObject*> Rows() const {
        std::vector<LeaderboardObject*> rows;
        for (const auto& r : ui->allItems)
            if (r) rows.push_back(r.get());
        return rows;
    }
    // Looks at the whole chain of parents, so a part under a hidden parent counts as hidden.
    static bool Shown(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
    static std::string SpriteOf(const engine::Ref<engine::gui::Button>& b) {
        auto* img = b ? b->gameObject().GetComponent<engine::gui::Image>() : nullptr;
        return img && img->sprite ? img->sprite->name : "<none>";
    }

    CoreUser* core = nullptr;
    engine::GameObject* canvas = nullptr;
    LeaderboardUI* ui = nullptr;
};

TEST_F(BoardWindow, FriendRowsAreOrderedByRankWithMedalsForTheFirstThree) {
    for (float r : {1.0f, 0.82f}) {
        SCOPED_TRACE(r);
        GSetting::WidthRatio = r;
        // For i from 0 to 11, i * 7 % 12 gives 0, 7, 2, 9 and so on, hitting each of 0 to 11 once,
        // since 7 and 12 share no factor. The scores are therefore 5 to 115 in steps of 10, with
        // no ties that could make the order unclear.
        core->friendList.clear();
        // Twelve friends in no order; one has no score on the board and is left out.
        for (int i = 0; i < 12; ++i)
            core->friendList.push_back(Entry("F" + std::to_string(i), (i * 7) % 12 * 10 + 5));
        // Entry always writes a score, and 0 is still a score, so the map is cleared to make a
        // friend who has none.
        UserEntry noScore = Entry("Nobody", 0);
        noScore.scores.clear();
        core->friendList.push_back(noScore);
        ASSERT_TRUE(LeaderboardUI::Open("Total"));

        const auto rows = Rows();
        ASSERT_EQ(rows.size(), 12u);
        // Each row takes 220 units: twelve need 2640 at ratio 1 and 2164.8 at 0.82.
        const float h = 220 * r * 12;
        EXPECT_FLOAT_EQ(ui->contents->sizeDelta.y, h);
        // Positions are those of centres, so this offset puts the top edge of the contents level
        // with the top of the viewport.
        EXPECT_FLOAT_EQ(ui->contents->localPosition().y, ui->viewPort->sizeDelta.y / 2 - h / 2);
        const char* medals[] = {"medal_gold", "medal_silver", "medal_bronze"};
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            const LeaderboardObject& row = *rows[i];
            EXPECT_EQ(row.itemInfor.scores.at("Total"), 115 - 10 * static_cast<int>(i)) << "best first";
            EXPECT_EQ(row.lbScore->text, "Score: " + std::to_string(115 - 10 * static_cast<int>(i)));
            EXPECT_EQ(row.lbName->text, row.itemInfor.name);
            // At ratio 1 the first row is centred at (2640 - 200) / 2 = 1220, so its 200 units of
            // height end at the contents' top edge, 1320. The next one is at 1000, which leaves a
            // gap of 20 between rows.
            EXPECT_FLOAT_EQ(row.transform().localPosition().y,
                            (h - 200 * r) / 2 - 220 * r * static_cast<float>(i));
            EXPECT_FLOAT_EQ(row.transform().localScale().x, r);
            // A row shows either a medal or its number: places one to three have the medal, and
            // from index 3 on the number takes over.
            EXPECT_EQ(Shown(row.sprTop.get()), i < 3);
            EXPECT_EQ(Shown(row.lbId.get()), i >= 3);
            if (i < 3) {
                EXPECT_EQ(row.sprTop->sprite ? row.sprTop->sprite->name : "<none>", medals[i]);
            }
        }
        EXPECT_EQ(rows[3]->lbId->text, "4.");
        // The window is closed and given frames to finish before it is opened again at the other
        // ratio.
        ui->BtnCloseSub_Click();
        Steps(20);
    }
}

TEST_F(BoardWindow, AShortListStartsAtTheTopOfTheViewport) {
    core->friendList = {Entry("A", 30), Entry("B", 20)};
    LeaderboardUI::Open("Total");
    // Two rows need only 440 units, so the contents are stretched to the viewport's height and
    // stay centred at 0.
    const float h = ui->viewPort->sizeDelta.y;
    EXPECT_FLOAT_EQ(ui->contents->sizeDelta.y, h);
    EXPECT_FLOAT_EQ(ui->contents->localPosition().y, 0);
    // Half the height left over by a 200 unit row is the centre that places it against the top
    // edge.
    EXPECT_FLOAT_EQ(Rows().at(0)->transform().localPosition().y, (h - 200) / 2);
}

TEST_F(BoardWindow, TheGlobalTabShowsItsOwnEmptyListAndReopeningStartsWithoutIt) {
    core->friendList = {Entry("A", 30), Entry("B", 20)};
    LeaderboardUI::Open("Total");
    EXPECT_EQ(SpriteOf(ui->btnFriend), "btn_bg_6") << "it opens on the tab that holds the entries";
    EXPECT_EQ(Rows().size(), 2u);

    ui->BtnGlobal_Click();
    EXPECT_TRUE(Rows().empty()) << "the friend rows must not stay under the global tab";
    // An empty list and no list are different states: the click creates the list, which has no
    // entries, and the loading object is shown meanwhile.
    EXPECT_TRUE(ui->globalList.has_value());
    EXPECT_TRUE(ui->objLoading->activeSelf());
    EXPECT_EQ(SpriteOf(ui->btnGlobal), "btn_bg_6");
    EXPECT_EQ(SpriteOf(ui->btnFriend), "btn_bg_8");

    ui->BtnFriend_Click();
    EXPECT_EQ(Rows().size(), 2u);
    EXPECT_FALSE(ui->objLoading->activeSelf());

    ui->BtnCloseSub_Click();
    Steps(20);
    // Closing drops the list altogether, and opening again must not create it.
    EXPECT_FALSE(ui->globalList.has_value());
    EXPECT_FALSE(ui->window->gameObject().activeSelf());
    LeaderboardUI::Open("Total");
    EXPECT_FALSE(ui->globalList.has_value());
}

TEST_F(BoardWindow, TheOwnScoreLineAndTitleByBoard) {
    auto song = results_test::MakeSong("neon.mp3");
    song.Name = "Neon Drift";
    GSetting::ListSong = {song, results_test::MakeSong("other.mp3"), results_test::MakeSong("never.mp3")};
    save->SetSongScore("neon.mp3", 1, 3, 300);
    save->SetSongScore("other.mp3", 1, 2, 40);
    // A stored -1 must not lower the total, which is 300 + 40 = 340 and not 339, and must show as
    // 0 on the song's own board.
    save->SetSongScore("never.mp3", 0, 0, -1);
    struct Case {
        const char* board;
        bool signedUser;
        std::string title, score;
    };
    for (const Case& c : {
             Case{"Total", false, "LEADERBOARD", "Score : 340"},  // the stored bests, as the overall board
             Case{"Total", true, "LEADERBOARD", "Score : 777"},   // the model's own figure when it has one
             Case{"neon", false, "Neon Drift", "Score : 300"},
             Case{"never", false, "never.mp3", "Score : 0"},  // never played: not negative
             Case{"gone", false, "gone", "Score : 0"},        // no such song: the board id, no crash
         }) {
        SCOPED_TRACE(c.board);
        // The user of an earlier case would otherwise stay in the model and replace the stored
        // total with 777.
        core->user.reset();
        if (c.signedUser) core->user = Entry("Me", 777);
        LeaderboardUI::Open(c.board);
        EXPECT_EQ(ui->lbMyScore->text, c.score);
        EXPECT_EQ(ui->lbTitle->text, c.title);
        ui->BtnCloseSub_Click();
        Steps(20);
    }
}

TEST_F(BoardWindow, TheBackKeyClosesTheWindowOnlyWhenItIsOpen) {
    // The return value tells whether the key was used up, so with the window closed it must be
    // false both before the first opening and after the close.
    EXPECT_FALSE(LeaderboardUI::CloseByBackKey());
    LeaderboardUI::Open("Total");
    EXPECT_TRUE(LeaderboardUI::CloseByBackKey());
    EXPECT_FALSE(ui->isOpen());
    EXPECT_FALSE(LeaderboardUI::CloseByBackKey());
}

TEST_F(BoardWindow, TheWindowFitsPhoneScreens) {
    for (int i = 0; i < 12; ++i)
        core->friendList.push_back(Entry("Player number " + std::to_string(i), 1000 - i));
    LeaderboardUI::Open("Total");
    Steps(20);
    // Rows scrolled out of the viewport are not on screen; the fixed parts are checked.
    const int buttons = layout_test::CheckPhoneLayout(ui->gameObject(), "board window");
    // The exact count keeps the layout check from passing just because it found no buttons.
    EXPECT_EQ(buttons, 3);
}

TEST(AvatarAddress, OnlyHttpAndHttpsAddressesAreLoaded) {
    for (const char* ok : {"http://127.0.0.1/a.png", "HTTPS://example.com/p?id=1"})
        EXPECT_TRUE(LeaderboardUI::IsAvatarAddress(ok)) << ok;
    for (const char* bad : {"", "file:///etc/passwd", "jar:file://x!/assets/a.png", "ftp://h/a.png",
                            "http://", "javascript:alert(1)", "/tmp/a.png", "http://h/a\n.png"})
        EXPECT_FALSE(LeaderboardUI::IsAvatarAddress(bad)) << bad;
}

// Avatars from a local server: the picture replaces the placeholder; a missing picture, a file
// that is not a picture and a refused address leave the placeholder.
class AvatarDownload : public BoardWindow {
protected:
    // Puts a real picture and a text file named like one into the served folder. A server that
    // can't start leaves its message in serverError, and the tests then skip instead of failing.
    AvatarDownload() {
        root = data.path() / "www";
        std::filesystem::create_directories(root);
        // The width of 6 is what the test later uses to recognise this picture in the row.
        engine::render::ImageData(6, 4, engine::Color{1, 0, 0, 1}).WritePng((root / "face.png").string());
        std::ofstream(root / "broken.png") << "not a picture";
        serverError = nginx.Start(root, data.path() / "nginx");
    }

    // Steps until every avatar request is done (bounded).
    void AwaitDownloads() {
        // The active count is also 0 before a request has started, so the loop makes at least
        // twelve passes before it trusts that figure. It gives up after 400, so a stuck request
        // can't hang the test.
        for (int i = 0; i < 400; ++i) {
            Steps(1);
            engine::net::Http::WaitForActivity(5);
            if (i > 10 && engine::net::Http::activeCount() == 0) break;
        }
        // A few more frames let finished downloads reach their rows.
        Steps(3);
    }

    // Declared before the server, so on destruction the server object goes first and the folder it
    // serves from is removed after it.
    ScopedDataFolder data;
    std::filesystem::path root;
    testing_servers::NginxServer nginx;
    std::string serverError;
};

TEST_F(AvatarDownload, APictureReplacesThePlaceholderAndFailuresKeepIt) {
    if (!serverError.empty()) GTEST_SKIP() << serverError;
    // The falling scores fix the row order, with Face first. Local points at a picture that does
    // exist, so only the rule about addresses can keep it from being shown.
    core->friendList = {Entry("Face", 50, nginx.Url("/face.png")),
                        Entry("Missing", 40, nginx.Url("/none.png")),
                        Entry("Broken", 30, nginx.Url("/broken.png")),
                        Entry("Local", 20, "file://" + (root / "face.png").string()), Entry("Plain", 10)};
    LeaderboardUI::Open("Total");
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 5u);
    const auto holder = LeaderboardUI::AvatarHolder();
    // No frame has passed since the opening, so every row must start with the placeholder,
    // including the one whose download will succeed.
    for (auto* row : rows) EXPECT_EQ(row->sprAvatar->texture, holder) << row->itemInfor.name;
    AwaitDownloads();

    ASSERT_TRUE(rows[0]->sprAvatar->texture);
    EXPECT_NE(rows[0]->sprAvatar->texture, holder);
    EXPECT_EQ(rows[0]->sprAvatar->texture->width, 6);
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->sprAvatar->texture, holder) << rows[i]->itemInfor.name;
    EXPECT_TRUE(log.Contains("LoadAvatar: HTTP error 404"));
    EXPECT_TRUE(log.Contains("LoadAvatar: only http and https addresses are loaded"));
    EXPECT_EQ(log.Count("LoadAvatar: "), 3) << "404, not a picture, refused address; no line for no address";
}

TEST_F(AvatarDownload, APictureForARowThatNowShowsSomeoneElseIsDropped) {
    if (!serverError.empty()) GTEST_SKIP() << serverError;
    core->friendList = {Entry("Face", 50, nginx.Url("/face.png"))};
    LeaderboardUI::Open("Total");
    LeaderboardObject* row = Rows().at(0);
    // Before the picture comes, the row is laid out again for an entry without one.
    row->itemInfor = Entry("Other", 10);
    // Sets the row up for the new entry while the first download may still be running. The late
    // picture must then be matched against the entry now shown and dropped, or Other would get
    // Face's picture.
    row->Init(0, "Total");
    AwaitDownloads();
    EXPECT_EQ(row->sprAvatar->texture, LeaderboardUI::AvatarHolder());
}

}  // namespace
