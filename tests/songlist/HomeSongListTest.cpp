/*
 * Checks the home screen's song list: which rows exist at a scroll position, and what starting a
 * song charges and loads. HomeListTest wires a controller to a bare viewport; a test fills
 * GSetting::ListSong, calls LoadSong to lay the rows out, moves the window with ScrollTo and reads
 * the rows by name. SongStartTest adds a game scene that counts its loads, a loading view and a
 * priced song, and steps frames before it looks at those loads. The catalogue is shared static
 * state and has to be filled before LoadSong.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "SongListFixture.h"
#include "boards/BoardsSupport.h"
#include "data/ObjectPool.h"
#include "data/ShopItem.h"
#include "engine/gui/Canvas.h"
#include "engine/core/Log.h"
#include "engine/gui/RectTransform.h"
#include "ui/HomeController.h"
#include "ui/ShopManager.h"
#include "ui/UIBuild.h"
#include "ui/UISupport.h"

namespace {

using engine::GameObject;
using engine::gui::RectTransform;
using songlist_test::SongListFixture;

// The home list without the rest of the home screen: a viewport 1400 tall with its content
// and head, the row template, and a controller that never runs its own arrival.
class HomeListTest : public SongListFixture {
protected:
    HomeListTest() {
        auto& viewport = GameObject::CreateWith<RectTransform>("Viewport");
        static_cast<RectTransform&>(viewport.transform()).sizeDelta = {1080, 1400};
        auto& content = GameObject::CreateWith<RectTransform>("Content", &viewport.transform());
        GameObject::Create("Head", &content.transform());
        auto& holder = GameObject::Create("Home");
        // Switched off before the component is added, which keeps the controller from starting by
        // itself. Instance and the fields it works with are therefore set by hand below.
        holder.SetActive(false);
        home = &holder.AddComponent<HomeController>();
        HomeController::Instance = home;
        home->viewPort = &static_cast<RectTransform&>(viewport.transform());
        home->contents = &static_cast<RectTransform&>(content.transform());
        home->headItem = content.transform().Find("Head");
        home->songPrefab = rowTemplate->GetComponent<SongObject>();
    }
    // Instance is static, while the controller lives in the fixture's world, which is destroyed
    // after this body; the reset keeps the pointer from outliving it.
    ~HomeListTest() override { HomeController::Instance.reset(); }

    void Songs(int count) {
        // Path number and list index agree, which lets a test work out a row's song from its id.
        GSetting::ListSong.clear();
        for (int i = 0; i < count; ++i)
            GSetting::ListSong.push_back(MakeSong("s" + std::to_string(i) + ".mp3"));
    }
    // Moves the content so that the scroll index reads c.
    void ScrollTo(int c) {
        // Rows are 290 apart. With 40 songs the list is 40 * 290 + 380 = 11980 high, so index 10
        // puts the content at 900 - 5990 + 2900 + 10 = -2180. Below zero the sign matters: for -3
        // the distance is -880, which truncates to -3 rows, whereas +10 would give -860 and -2.
        const float inside = c < 0 ? -10.0f : 10.0f;  // well inside row c, whichever way it truncates
        home->contents->SetLocalPosition({0, 900 - home->levelListHeight / 2 + 290.0f * c + inside, 0});
        home->ScrollMoved({});
    }
    std::set<std::string> LiveRows() const {
        std::set<std::string> names;
        for (const auto& row : home->allSongItem)
            if (row && row->gameObject().activeInHierarchy()) names.insert(row->gameObject().name());
        return names;
    }
    // Both ends are included; a last below first gives the empty set.
    static std::set<std::string> Ids(int first, int last) {
        std::set<std::string> names;
        for (int id = first; id <= last; ++id) names.insert("song-" + std::to_string(id));
        return names;
    }
    const SongObject* RowNamed(const std::string& name) const {
        for (const auto& row : home->allSongItem)
            if (row && row->gameObject().name() == name) return row.get();
        return nullptr;
    }
    // Moving a row between pool and list leaves this sum alone, so a rise means that a new copy
    // was made.
    int Copies() const {
        GameObject* tpl = &home->songPrefab->gameObject();
        return ObjectPool::CountPooled(tpl) + ObjectPool::CountSpawned(tpl);
    }

    HomeController* home = nullptr;
};

TEST_F(HomeListTest, ShortCatalogueMakesOnlyItsRows) {
    Songs(3);
    home->LoadSong(true);
    EXPECT_EQ(LiveRows(), Ids(0, 2));
    for (int id = 3; id <= 6; ++id) EXPECT_EQ(home->LoadSongById(id), nullptr) << id;
    EXPECT_EQ(home->LoadSongById(-1), nullptr);
    // Three rows need 3 * 290 + 380 = 1250, less than the viewport's 1400, so the height is held
    // at 1400.
    EXPECT_GE(home->contents->sizeDelta.y, 1400.0f);
    EXPECT_FLOAT_EQ(home->levelListHeight, 1400.0f);
    for (int id = 0; id <= 2; ++id)
        EXPECT_FLOAT_EQ(RowNamed("song-" + std::to_string(id))->transform().localPosition().y,
                        home->startY - 290.0f * id);
}

TEST_F(HomeListTest, GeometryOfALongList) {
    Songs(20);
    home->LoadSong(true);
    EXPECT_FLOAT_EQ(home->levelListHeight, 20 * 290 + 380);
    EXPECT_FLOAT_EQ(home->contents->sizeDelta.y, 20 * 290 + 380);
    // The height is 6180, so the first row sits at (6180 - 275) / 2 - 380 = 2572.5.
    EXPECT_FLOAT_EQ(home->startY, (20 * 290 + 380 - 275) / 2.0f - 380);
    EXPECT_EQ(LiveRows(), Ids(0, 6));

    SetConfig(RemoteKey::ActiveHomeMusicCD, 1);
    home->LoadSong(true);
    EXPECT_FLOAT_EQ(home->levelListHeight, 20 * 290 + 680);
    EXPECT_FLOAT_EQ(home->contents->localPosition().y, 810 - home->levelListHeight / 2);
    EXPECT_EQ(LiveRows(), Ids(0, 6));
}

TEST_F(HomeListTest, EventBannerTakesRowZeroUntilThreeClaims) {
    Songs(4);
    GSetting::isEventNote = true;
    // Two claims are one short of the limit. The banner takes an id of its own, so the songs move
    // down by one and four songs fill ids 0 to 4.
    AchievementData::SetInt(AchievementType::NOTE_EVENT_EARN, 2);
    home->LoadSong(true);
    EXPECT_EQ(RowNamed("song-0")->objectType, 2);
    EXPECT_EQ(RowNamed("song-1")->songInfor.Path, "s0.mp3");
    EXPECT_EQ(LiveRows(), Ids(0, 4));

    // isEventNote stays true: the third claim alone removes the banner, and s0.mp3 has to move
    // back to row 0 with no row 4 left over.
    AchievementData::SetInt(AchievementType::NOTE_EVENT_EARN, 3);
    home->LoadSong(false);
    EXPECT_EQ(RowNamed("song-0")->objectType, 0);
    EXPECT_EQ(RowNamed("song-0")->songInfor.Path, "s0.mp3");
    EXPECT_EQ(LiveRows(), Ids(0, 3));
}

TEST_F(HomeListTest, ScrollKeepsTheWindowAndGivesBackTheRest) {
    Songs(40);
    home->LoadSong(true);
    struct Case {
        int c, first, last;
    };
    // The window runs from c - 2 to c + 5, cut to the ids that exist: 10 gives 8 to 15, and -3
    // gives 0 to 2. At 50 it lies wholly past the end, so Ids(48, 39) expects no rows, and the
    // jump back to 2 has to fill the list from nothing.
    for (Case k : {Case{0, 0, 5}, Case{10, 8, 15}, Case{11, 9, 16}, Case{-3, 0, 2}, Case{37, 35, 39},
                   Case{50, 48, 55}, Case{2, 0, 7}}) {
        SCOPED_TRACE(k.c);
        ScrollTo(k.c);
        EXPECT_EQ(LiveRows(), Ids(k.first, std::min(k.last, 39)));
        for (const auto& row : home->allSongItem) {
            const int id = std::stoi(row->gameObject().name().substr(5));
            EXPECT_EQ(row->songInfor.Path, "s" + std::to_string(id) + ".mp3");
        }
    }
}

// A rebuild while scrolled down (catalogue refresh, unlock reward, event claim) fills the
// part now visible at once.
TEST_F(HomeListTest, RebuildRefillsTheVisibleRowsAtAnyScrollPosition) {
    Songs(40);
    home->LoadSong(true);
    struct Case {
        int c, first, last;
    };
    // At index 0 a rebuild fills ids 0 to 6, one more than scrolling there leaves; the other cases
    // expect the same window as scrolling.
    for (Case k : {Case{0, 0, 6}, Case{1, 0, 6}, Case{5, 3, 10}, Case{10, 8, 15}, Case{37, 35, 39}}) {
        SCOPED_TRACE(k.c);
        ScrollTo(k.c);
        // The row is already on screen, so the new text shows only if the rebuild lays out visible
        // rows afresh.
        GSetting::ListSong[static_cast<size_t>(k.c)].Name = "renamed";
        home->LoadSong(false);
        EXPECT_EQ(LiveRows(), Ids(k.first, k.last));
        EXPECT_EQ(RowNamed("song-" + std::to_string(k.c))->songName->text, "renamed");
    }
}

TEST_F(HomeListTest, ScrollingTheWholeListReusesTheSameRows) {
    Songs(60);
    home->LoadSong(true);
    ScrollTo(5);  // the first full window of eight rows
    const int made = Copies();
    // LoadSong makes seven rows, 0 to 6. The window 3 to 10 gives back three and needs four, so
    // one more is made. Taking rows before giving any back would make 11.
    EXPECT_EQ(made, 8);
    for (int c = 0; c < 60; ++c) ScrollTo(c);
    for (int c = 60; c >= 0; c -= 3) ScrollTo(c);
    EXPECT_EQ(Copies(), made);
    EXPECT_LE(static_cast<int>(home->allSongItem.size()), 8);
    home->LoadSong(false);
    EXPECT_EQ(Copies(), made);
}

// The board service, signed in to the games stand-in, answers 0.1 s after each ask; only the
// first song's board holds the player.
TEST_F(HomeListTest, LateRankNeverLandsOnAReusedRow) {
    engine::platform::Reachability::Reset();
    boards_test::ScopedDataFolder data;
    data.Write(engine::sdk::PlayGamesPlatform::kBoardsFile, "board_s0.mp3 local_player 500\n");
    engine::sdk::ScopedGamesScript script{boards_test::Script()};
    ASSERT_TRUE(boards_test::StartManager(world));
    Songs(40);
    home->LoadSong(true);
    engine::Ref<SongObject> first(const_cast<SongObject*>(RowNamed("song-0")));
    // Scroll on until song-0's row object shows another song.
    for (int c = 1; c < 40 && !(first->gameObject().activeInHierarchy() && first->songInfor.Path != "s0.mp3");
         ++c)
        ScrollTo(c);
    ASSERT_NE(first->songInfor.Path, "s0.mp3");
    ASSERT_TRUE(first->gameObject().activeInHierarchy());
    const SongObject* reused = first.get();
    // No frame has run since LoadSong, so the answer for s0.mp3 is still on its way when the text
    // is noted.
    const std::string shown = reused->lbRanking->text;
    boards_test::AwaitAnswers(world);
    // Without this check the test would also pass if no answer had come at all.
    EXPECT_TRUE(log.Contains("Retrieved 1 scores")) << "song-0's answer came";
    EXPECT_EQ(reused->lbRanking->text, shown);
}

// ---------------------------------------------------------------- song start

class SongStartTest : public HomeListTest {
protected:
    SongStartTest() {
        world.RegisterScene("2.Game", [this] {
            ++gameLoads;
            GameObject::Create("GameMarker");
        });
        // The list stays for the next case after the game scene loads.
        world.MarkPersistent(home->viewPort->gameObject());
        world.MarkPersistent(home->gameObject());
        ui = &UISupport::Create();
        Songs(5);
        GSetting::ListSong[3].PriceType = Currency::GOLD;
        GSetting::ListSong[3].Price = 300;
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 0.02) world.Frame(0.02);
    }
    UISupport* ui = nullptr;
    int gameLoads = 0;
};

TEST_F(SongStartTest, LifeCheckByVipUnlimitedAndLives) {
    struct Case {
        const char* name;
        bool vip;
        bool unlimited;
        int lives, livesAfter;
        bool shop;
    };
    // VIP skips the charge as well as the check: three lives stay three. An empty balance opens
    // the life shop and counts no start.
    const Case cases[] = {
        {"one life", false, false, 1, 0, false},    {"no life", false, false, 0, 0, true},
        {"vip, no life", true, false, 0, 0, false}, {"unlimited, no life", false, true, 0, 0, false},
        {"vip, lives", true, false, 3, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseShop();
        save->IsVIP = c.vip;
        save->Infinite24hLive = c.unlimited ? PlayerData::Now() + 3600 : 0;
        save->Live = c.lives;
        // The counter runs on from case to case, so its rise is compared, not its total. No frame
        // runs before the checks: charge, count and selection happen inside PlaySong.
        const int starts = AchievementData::GetInt(AchievementType::SONG_START);
        home->PlaySong("s1.mp3", true);
        EXPECT_EQ(save->Live, c.livesAfter);
        EXPECT_EQ(ShopsShown(),
                  c.shop ? std::vector<int>{static_cast<int>(Currency::LIVE)} : std::vector<int>{});
        EXPECT_EQ(AchievementData::GetInt(AchievementType::SONG_START), starts + (c.shop ? 0 : 1));
        if (!c.shop) {
            EXPECT_EQ(GSetting::SelectedPath, "s1.mp3");
            EXPECT_EQ(GSetting::SelectedId, 1);
        }
    }
}

TEST_F(SongStartTest, StartLoadsTheGameBehindTheCurtainWithTheDownloadBar) {
    // The home's shop panel, with one ball tile.
    GSetting::ListShopItem = *ParseShopList(
        "Id,Name,EarnType,Earn,PriceType,Price,ShopType\n"
        "1,Classic,BALL,1,NONE,0,BALL\n");
    auto& canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas.AddComponent<engine::gui::Canvas>();
    world.MarkPersistent(canvas);
    ShopManager& shop = ShopManager::BuildPanel(UIBuild::Stretch(canvas, "Shop").gameObject());
    world.Frame(0.02);
    ASSERT_EQ(shop.allBallItem.size(), 1u);
    save->Live = 2;
    home->LoadSong(true);
    home->PlaySong("s2.mp3", true);
    // Checked before a frame runs, so PlaySong itself must have emptied both lists.
    EXPECT_TRUE(home->allSongItem.empty());  // rows back in the pool, the shop's too
    EXPECT_TRUE(shop.allBallItem.empty());
    // This list is static and ResetBlackboard does not touch it, so the test empties it.
    GSetting::ListShopItem.clear();
    EXPECT_EQ(save->LastSongId, "s2.mp3");
    EXPECT_FALSE(AchievementData::Instance->GetCanShow());
    Run(1);
    // No song downloader here: the bar goes from downloading to loading, full, at once.
    const auto& lines = log.lines();
    // The second search starts at this hit, which proves the order of the two lines. If
    // CheckResource is absent, check is the end and the next line fails too.
    const auto check = std::find(lines.begin(), lines.end(), "CheckResource");
    EXPECT_NE(std::find(check, lines.end(), "LoadResourceDone"), lines.end());
    EXPECT_FALSE(ui->LbDownloading->activeSelf());
    EXPECT_TRUE(ui->LbLoading->activeSelf());
    EXPECT_FLOAT_EQ(ui->LoadingFill->fillAmount, 1);
    EXPECT_EQ(gameLoads, 1);
    EXPECT_EQ(PlayerData::GetLive(), 1);
}

TEST_F(SongStartTest, UnknownSongIsRefusedBeforeALifeIsCharged) {
    save->Live = 2;
    home->PlaySong("nowhere.mp3", true);
    Run(1);
    EXPECT_EQ(save->Live, 2);
    EXPECT_EQ(gameLoads, 0);
}

TEST_F(SongStartTest, TappingAGoldPricedRowWithEnoughGoldUnlocksChargesAndStarts) {
    save->Gold = 1000;
    save->Live = 5;
    home->LoadSong(true);
    SongObject* row = const_cast<SongObject*>(RowNamed("song-3"));
    ASSERT_TRUE(row);
    ASSERT_TRUE(Active(row->btnUnlock));
    row->btnUnlock->onClick.Invoke();
    // Two things are paid: 1000 - 300 = 700 gold for the unlock, then one of five lives for the
    // start.
    EXPECT_EQ(PlayerData::GetGold(), 700);
    EXPECT_EQ(PlayerData::GetLive(), 4);
    EXPECT_NE(std::find(save->UnlockedLevel.begin(), save->UnlockedLevel.end(), "s3.mp3"),
              save->UnlockedLevel.end());
    EXPECT_EQ(AchievementData::GetInt(AchievementType::UNLOCK_SONG_BY_GOLD), 1);
    Run(1);
    EXPECT_EQ(gameLoads, 1);
    EXPECT_EQ(GSetting::SelectedPath, "s3.mp3");
}

TEST_F(SongStartTest, TappingAGoldPricedRowShortOfGoldOpensTheGoldShop) {
    // One short of the price of 300, the highest balance that must be refused.
    save->Gold = 299;
    save->Live = 5;
    home->LoadSong(true);
    const_cast<SongObject*>(RowNamed("song-3"))->btnUnlock->onClick.Invoke();
    EXPECT_EQ(save->Gold, 299);
    EXPECT_EQ(save->Live, 5);
    EXPECT_EQ(ShopsShown(), std::vector<int>{static_cast<int>(Currency::GOLD)});
    Run(1);
    EXPECT_EQ(gameLoads, 0);
}

TEST_F(SongStartTest, QuickPlayOfTheLastSong) {
    struct Case {
        const char* name;
        const char* last;  // "" : the first song stands in
        bool unlocked;
        int gold;
        int goldAfter, livesAfter;
        bool started;
        bool goldShop;
    };
    // Quick play of an unlocked song costs no life, unlike PlaySong in the life check above. A
    // locked song goes the way of a tap on its row: 400 - 300 = 100 gold and one life, or the gold
    // shop when short. A song missing from the list changes nothing and opens no shop.
    const Case cases[] = {
        {"unlocked charges no life", "s1.mp3", true, 0, 0, 5, true, false},
        {"locked gold, short", "s3.mp3", false, 100, 100, 5, false, true},
        {"locked gold, enough", "s3.mp3", false, 400, 100, 4, true, false},
        {"not in the list", "gone.mp3", false, 400, 400, 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseShop();
        // A successful unlock adds to this list, so it is set anew for each case.
        save->UnlockedLevel = c.unlocked ? std::vector<std::string>{c.last} : std::vector<std::string>{};
        save->LastSongId = c.last;
        save->Gold = c.gold;
        save->Live = 5;
        const int before = gameLoads;
        home->BtnLetgo_Click();
        Run(1);
        EXPECT_EQ(save->Gold, c.goldAfter);
        EXPECT_EQ(save->Live, c.livesAfter);
        EXPECT_EQ(gameLoads - before, c.started ? 1 : 0);
        EXPECT_EQ(!ShopsShown().empty(), c.goldShop);
    }
}

}  // namespace
