// Table tests of the results window: gold and star bonus, best scores, the next-song offer,
// try runs, the life test of replay and next song.
#include <optional>

#include "ResultsFixture.h"
#include "boards/BoardsSupport.h"
#include "data/PlayerDataKeys.h"
#include "engine/core/Application.h"
#include "engine/gui/SpriteAtlas.h"
#include "engine/prefs/PlayerPrefs.h"

namespace results_test {
namespace {

// The base constructor has already built the window when the assets path is set, so the path
// serves lookups made afterwards, such as the atlas load in NextSongOffer.
class Results : public ResultsWindow {
protected:
    // The built-in assets (with the interface atlas when the art has been drawn).
    Results() { engine::Application::SetAssetsPath(BEATROLL_SOURCE_DIR "/assets"); }
    // The path is process-wide, so it is reset here rather than left for the tests that follow.
    ~Results() override { engine::Application::SetAssetsPath(""); }
};

// Settle credits the balance at once, while the label only catches up over the following frames.
// The test therefore checks the balance right after Settle and again when the animation has run.
TEST_F(Results, GoldAndStarBonusAreCreditedWhenSettled) {
    struct Case {
        int stars, gold, bonus1, bonus2, bonus3;
        int credited;             // balance change right after Settle
        std::vector<int> labels;  // the gold label after each star's counter, and at the end
    };
    // With 40 gold, two stars credit 40 + 25 = 65 and three credit 40 + 50 = 90; adding up the
    // bonuses would give 75 and 125. Without a star even the run's own 40 is not credited.
    const Case cases[] = {
        {0, 40, 10, 25, 50, 0, {40}},  // no star: the label shows the run's gold, nothing credited
        {1, 40, 10, 25, 50, 50, {50}},
        {2, 40, 10, 25, 50, 65, {50, 65}},  // the bonus is one field, not a sum
        {3, 40, 10, 25, 50, 90, {50, 65, 90}},
        {3, 0, 0, 0, 0, 0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stars " + std::to_string(c.stars) + " gold " + std::to_string(c.gold));
        Song song = MakeSong("played.mp3");
        song.StarBonus1 = c.bonus1;
        song.StarBonus2 = c.bonus2;
        song.StarBonus3 = c.bonus3;
        GSetting::ListSong.clear();
        Select(song);
        save->SetIntValue("PlayerGold", 100);
        Settle(500, c.stars, c.gold);
        // Credited at once: leaving now (home, a scene change) loses nothing.
        EXPECT_EQ(save->Gold, 100 + c.credited);
        // The stored preference must agree with the value in memory, or the gold would be lost on
        // leaving.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerGold", 0), 100 + c.credited);
        EXPECT_EQ(endGame->shownGold(), c.gold);
        std::vector<int> seen;
        // 400 frames of 0.02 s are 8 seconds, time for the label to pass through the ranges of
        // three stars. Only changes are recorded, so a resting label adds one entry.
        for (int i = 0; i < 400; ++i) {
            Steps(1);
            if (seen.empty() || seen.back() != endGame->shownGold()) seen.push_back(endGame->shownGold());
        }
        // The label counts up through each star's range; its final values are the table's.
        std::vector<int> ends;
        // Keeps only the values named in the table and drops the steps between them. For two stars
        // a run such as 40, 41 ... 50 ... 65 shrinks to 50, 65; the starting 40 goes too, as it is
        // not in that row's labels.
        for (int v : seen)
            if (std::find(c.labels.begin(), c.labels.end(), v) != c.labels.end()) ends.push_back(v);
        ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
        EXPECT_EQ(ends, c.labels);
        EXPECT_EQ(save->Gold, 100 + c.credited) << "the animation credits nothing more";
        EXPECT_EQ(endGame->shownScore(), 500);
    }
}

TEST_F(Results, BestScoreRecordAndOverallTotal) {
    engine::platform::Reachability::Reset();
    // The data folder and the script must be in place before the manager starts. Both are scoped
    // objects, so they last until the test ends.
    boards_test::ScopedDataFolder boards;
    engine::sdk::ScopedGamesScript script{boards_test::Script()};
    ASSERT_TRUE(boards_test::StartManager(world));
    struct Case {
        const char* what;
        std::optional<int> stored;  // nothing: no record; -1: unlocked, never played
        int score;
        bool newRecord, newSong;
        int bestAfter;
    };
    // A missing record and a stored -1 differ: both make the score a new record, but only -1 marks
    // a new song and raises PLAY_SONG_COUNT. A score of 0 still beats -1, while equalling the best
    // is no record.
    const Case cases[] = {
        {"no record", std::nullopt, 120, true, false, 120},
        {"unlocked, never played", -1, 0, true, true, 0},
        {"lower than the best", 300, 120, false, false, 300},
        {"higher than the best", 100, 120, true, false, 120},
        {"equal to the best", 120, 120, false, false, 120},
    };
    // The stand-in board keeps a player's best: each case posts to a board of its own, and the
    // other song's score makes each case's total the highest yet.
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        GSetting::ListSong.clear();
        Song played = MakeSong("played.mp3");
        played.LeaderboardGPGSId = "board_case_" + std::to_string(i);
        // Gives totals of 1120, 2000, 3300, 4120 and 5120 for the five cases. With a fixed amount
        // for the other song, the second case would total less than the first and the board would
        // keep the older figure.
        const int other = 1000 * (i + 1);
        Select(played);
        GSetting::ListSong.push_back(MakeSong("other.mp3"));
        GSetting::ListSong.push_back(MakeSong("fresh.mp3"));
        save->ListSongScore.clear();
        save->SetSongScore("other.mp3", 1, 2, other);
        // Were the -1 added as it stands, the first case's total would be 1119 instead of 1120.
        save->SetSongScore("fresh.mp3", 0, 0, -1);  // counts 0 in the total
        if (c.stored) save->SetSongScore("played.mp3", 0.5f, 1, *c.stored);
        // The counter keeps growing from case to case, so only its change across Settle is
        // compared.
        int before = Counter(AchievementType::PLAY_SONG_COUNT);
        Settle(c.score, 1);
        StepSeconds(1);
        EXPECT_EQ(endGame->isNewRecord, c.newRecord);
        EXPECT_EQ(endGame->isNewSong, c.newSong);
        EXPECT_EQ(Shown(endGame->objNewRecord), c.newRecord);
        EXPECT_EQ(Shown(endGame->lbBestScore), !c.newRecord);
        if (!c.newRecord) {
            // Reading c.stored is valid here because each row without a new record has a stored
            // score. The label shows that earlier best, 300 when the run made 120.
            EXPECT_EQ(TextOf(endGame->lbBestScore), "BestScore: " + std::to_string(*c.stored));
        }
        EXPECT_EQ(save->GetSongBestScore("played.mp3"), c.bestAfter);
        EXPECT_EQ(save->GetSongStar("played.mp3"), 1);
        EXPECT_EQ(Counter(AchievementType::PLAY_SONG_COUNT) - before, c.newSong ? 1 : 0);
        const auto song = engine::sdk::PlayGamesPlatform::Scores(played.LeaderboardGPGSId);
        const auto overall = engine::sdk::PlayGamesPlatform::Scores(LeaderBoardManager::OverallLeaderboardId);
        ASSERT_EQ(song.size(), 1u);
        ASSERT_EQ(overall.size(), 1u);
        // The board gets the best score, not the run's: in the "lower than the best" case 300 is
        // expected although 120 was just played.
        EXPECT_EQ(song[0].value, c.bestAfter);
        EXPECT_EQ(overall[0].value, c.bestAfter + other);
    }
}

TEST_F(Results, NextSongOffer) {
    struct Row {
        const char* path;
        Currency type;
        int price;
        bool unlocked;
    };
    struct Case {
        const char* what;
        std::vector<Row> rows;
        int gold;
        const char* offered;  // "" for none
        const char* icon;     // sprite name expected on the unlock button ("" when not checked)
        const char* value;
    };
    // In the first case a balance of 100 passes over a.mp3 at 500 and takes b.mp3 at 50; c.mp3
    // would also do but comes later. The USD song is offered with no gold at all, so its price is
    // not held against the balance.
    const Case cases[] = {
        {"first affordable locked song in list order",
         {{"a.mp3", Currency::GOLD, 500, false},
          {"b.mp3", Currency::GOLD, 50, false},
          {"c.mp3", Currency::ADS, 0, false}},
         100,
         "b.mp3",
         "icon_gold",
         "50"},
        {"unlocked songs are skipped",
         {{"a.mp3", Currency::ADS, 0, true}, {"b.mp3", Currency::ADS, 0, false}},
         0,
         "b.mp3",
         "icon_video",
         "Free"},
        {"a USD song can be offered", {{"u.mp3", Currency::USD, 3, false}}, 0, "u.mp3", "", ""},
        {"STAR, NOTE and COMING_SOON never are",
         {{"s.mp3", Currency::STAR, 1, false},
          {"n.mp3", Currency::NOTE, 1, false},
          {"x.mp3", Currency::COMING_SOON, 0, false}},
         1000,
         "",
         "",
         ""},
        {"too little gold", {{"a.mp3", Currency::GOLD, 500, false}}, 100, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GSetting::ListSong.clear();
        save->UnlockedLevel.clear();
        Select(MakeSong("played.mp3"));
        // The played song is the catalogue's first row; unlocking it leaves the rows of the case
        // as the only songs that can be locked.
        save->UnlockLevel("played.mp3");
        for (const Row& r : c.rows) {
            GSetting::ListSong.push_back(MakeSong(r.path, r.type, r.price));
            if (r.unlocked) save->UnlockLevel(r.path);
        }
        // The balance must be set before Settle, which picks the offer from what the player can
        // afford at that moment.
        save->SetIntValue("PlayerGold", c.gold);
        Settle(10, 1);
        std::string offered = endGame->newSong ? endGame->newSong->Path : "";
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(Shown(endGame->objNewSong), !offered.empty()) << "panel hidden without a candidate";
        EXPECT_EQ(Shown(endGame->lbDescription), !offered.empty());
        // The icon is compared only when the row names one and the atlas loads, so the test also
        // runs without the drawn art. The value text below needs no atlas and is checked either
        // way.
        if (*c.icon && engine::gui::SpriteAtlas::Load("UI")) {
            auto* icon = endGame->btnNewSongUnlock->transform()
                             .Find("Icon")
                             ->gameObject()
                             .GetComponent<engine::gui::Image>();
            ASSERT_TRUE(icon->sprite);
            EXPECT_EQ(icon->sprite->name, c.icon);
        }
        if (*c.value) {
            auto* value = endGame->btnNewSongUnlock->transform()
                              .Find("Value")
                              ->gameObject()
                              .GetComponent<engine::gui::Text>();
            EXPECT_EQ(value->text, c.value);
        }
    }
}

TEST_F(Results, OfferedNameIsCutAtTheFirstDash) {
    Select(MakeSong("played.mp3"));
    Song offer = MakeSong("b.mp3", Currency::ADS);
    offer.Name = "Night Drive - Extended - Mix";
    GSetting::ListSong.push_back(offer);
    Settle(10, 1);
    // The cut falls right before the dash, so the space ahead of it stays in the label.
    EXPECT_EQ(TextOf(endGame->lbNewSongName), "Night Drive ");
}

TEST_F(Results, TryRuns) {
    struct Case {
        int stars, tryCount;
        bool unlockedBefore;
        bool replay, replayAds, tryStillOn, unlockedAfter;
        const char* title;
    };
    // Plain replay shows when the song is unlocked or a try is left; otherwise the video button
    // takes its place. In the first row no try is left, yet three stars unlock the song, so replay
    // shows and the try ends.
    const Case cases[] = {
        {3, 0, false, true, false, false, true, "TryPlay_3"},   // three stars unlock and end the try
        {2, 1, false, true, false, true, false, "TryPlay_1"},   // a try left: replay
        {2, 0, false, false, true, true, false, "TryPlay_1"},   // no try left, locked: video only
        {1, 0, true, true, false, true, true, "TryPlay_1"},     // already unlocked: replay
        {0, -1, false, false, true, true, false, "TryPlay_1"},  // below zero counts as none left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stars " + std::to_string(c.stars) + " tries " + std::to_string(c.tryCount));
        GSetting::ListSong.clear();
        save->UnlockedLevel.clear();
        Select(MakeSong("tried.mp3", Currency::ADS));
        if (c.unlockedBefore) save->UnlockLevel("tried.mp3");
        // Set again for each case because the three-star row switches it off.
        GSetting::IsTryPlay = true;
        GSetting::TryPlayCount = c.tryCount;
        Settle(100, c.stars);
        EXPECT_EQ(Shown(endGame->btnReplay), c.replay);
        EXPECT_EQ(Shown(endGame->btnReplayAds), c.replayAds);
        EXPECT_EQ(GSetting::IsTryPlay, c.tryStillOn);
        bool unlocked = std::find(save->UnlockedLevel.begin(), save->UnlockedLevel.end(), "tried.mp3") !=
                        save->UnlockedLevel.end();
        EXPECT_EQ(unlocked, c.unlockedAfter);
        EXPECT_EQ(TextOf(endGame->lbTryPlayTitle), c.title);
        EXPECT_TRUE(Shown(endGame->lbTryPlayTitle));
        EXPECT_FALSE(Shown(endGame->objNewSong)) << "no offer during a try";
    }
}

// For a STAR song the price is the number of stars to earn on the song named in SongUnlock. Two
// stars therefore unlock the three songs priced 2 and leave s4.mp3, priced 3, locked.
TEST_F(Results, StarUnlocksShowTheFirstTwo) {
    SetConfig(RemoteKey::ActiveSongUnlock, 1);
    Select(MakeSong("played.mp3"));
    for (const char* p : {"s1.mp3", "s2.mp3", "s3.mp3"}) {
        Song s = MakeSong(p, Currency::STAR, 2);
        s.SongUnlock = "played.mp3";
        GSetting::ListSong.push_back(s);
    }
    Song tooDear = MakeSong("s4.mp3", Currency::STAR, 3);
    tooDear.SongUnlock = "played.mp3";
    GSetting::ListSong.push_back(tooDear);
    Settle(100, 2);
    ASSERT_EQ(endGame->unlockedSong.size(), 3u);
    for (const char* p : {"s1.mp3", "s2.mp3", "s3.mp3"})
        EXPECT_NE(std::find(save->UnlockedLevel.begin(), save->UnlockedLevel.end(), p),
                  save->UnlockedLevel.end())
            << p;
    EXPECT_EQ(std::find(save->UnlockedLevel.begin(), save->UnlockedLevel.end(), "s4.mp3"),
              save->UnlockedLevel.end());
    // All three songs are unlocked in the save, but the window has room for two panels, placed 95
    // above and 95 below the local origin.
    EXPECT_TRUE(Shown(endGame->objUnlockedSong_1));
    EXPECT_TRUE(Shown(endGame->objUnlockedSong_2));
    EXPECT_FLOAT_EQ(endGame->objUnlockedSong_1->transform().localPosition().y, 95);
    EXPECT_FLOAT_EQ(endGame->objUnlockedSong_2->transform().localPosition().y, -95);
}

// Replay and the next song use the same life test as the home screen: a VIP or a player in the
// unlimited-lives period plays with no life left.
TEST_F(Results, ReplayLifeTest) {
    struct Case {
        const char* what;
        bool vip;
        bool unlimited;
        int lives;
        bool shop;
        int livesAfter;
    };
    // Only the first row pays, going from 2 lives to 1. VIP and the unlimited period start the run
    // at 0 lives and leave the count at 0, so it never drops below zero; without either, the shop
    // opens and no run starts.
    const Case cases[] = {
        {"a life left", false, false, 2, false, 1},
        {"no life", false, false, 0, true, 0},
        {"VIP without lives", true, false, 0, false, 0},
        {"unlimited period without lives", false, true, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Select(MakeSong("played.mp3"));
        save->IsVIP = c.vip;
        // The field holds the time at which the period ends, so an hour from now makes it active
        // and 0 means there is none.
        save->Infinite24hLive = c.unlimited ? PlayerData::Now() + 3600 : 0;
        save->Live = c.lives;
        // A shop left open by the previous case would otherwise be counted as opened by this one.
        CloseShop();
        Settle(10, 1);
        StepSeconds(2);
        int starts = Counter(AchievementType::SONG_START);
        endGame->btnReplay->onClick.Invoke();
        EXPECT_EQ(!ShopsShown().empty(), c.shop);
        EXPECT_EQ(save->Live, c.livesAfter);
        EXPECT_EQ(Counter(AchievementType::SONG_START) - starts, c.shop ? 0 : 1);
        // Starting from 2 lives, the count must still be 1 and SONG_START must have risen by one
        // only, so the second tap has to be ignored.
        endGame->btnReplay->onClick.Invoke();  // a second tap while the window closes
        EXPECT_EQ(save->Live, c.shop ? c.livesAfter : c.livesAfter) << "one life per replay";
        EXPECT_EQ(Counter(AchievementType::SONG_START) - starts, c.shop ? 0 : 1);
        StepSeconds(1);
    }
}

}  // namespace
}  // namespace results_test

namespace results_test {
namespace {

// Adds a lookup in the save's list of unlocked songs, so the tests check what was stored and not
// what the window displays.
class NextSong : public ResultsWindow {
protected:
    bool IsUnlockedHere(const std::string& path) const {
        return std::find(save->UnlockedLevel.begin(), save->UnlockedLevel.end(), path) !=
               save->UnlockedLevel.end();
    }
};

// Unlocking the offered song pays its price (or a video) and starts it for one life.
TEST_F(NextSong, UnlockThenPlay) {
    struct Case {
        const char* what;
        Currency type;
        int price, gold;
        bool started;
        int goldAfter;
        std::vector<int> shops;
    };
    // With 80 gold the price of 50 leaves 30 and the song starts. With 40 nothing is taken, the
    // gold shop opens and the song stays locked. The video offer leaves the 10 gold untouched.
    const Case cases[] = {
        {"gold enough", Currency::GOLD, 50, 80, true, 30, {}},
        {"gold short", Currency::GOLD, 50, 40, false, 40, {static_cast<int>(Currency::GOLD)}},
        {"a video, paid at once without the ads service", Currency::ADS, 0, 10, true, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GSetting::ListSong.clear();
        save->UnlockedLevel.clear();
        Select(MakeSong("played.mp3"));
        save->UnlockLevel("played.mp3");
        GSetting::ListSong.push_back(MakeSong("next.mp3", c.type, c.price));
        save->SetIntValue("PlayerGold", 1000);  // affordable when the result is settled
        save->SetIntValue("PlayerLive", 3);
        CloseShop();
        // The log belongs to the fixture and spans all cases, so it is emptied to make the
        // LoadLevel count below apply to this case.
        log.Clear();
        Settle(10, 1);
        ASSERT_TRUE(endGame->newSong);
        // Lowering the balance after the offer was made shows that the tap checks the gold again:
        // the offer stood at 1000, yet with 40 the purchase must fail.
        save->SetIntValue("PlayerGold", c.gold);  // what is left when the button is tapped
        endGame->btnNewSongUnlock->onClick.Invoke();
        StepSeconds(0.2);
        EXPECT_EQ(ShopsShown(), c.shops);
        EXPECT_EQ(save->Gold, c.goldAfter);
        EXPECT_EQ(IsUnlockedHere("next.mp3"), c.started);
        // The start costs one of the 3 lives on top of the price; a failed purchase costs none.
        EXPECT_EQ(save->Live, c.started ? 2 : 3);
        // The selection moves to the new song only together with the start, so after a refused
        // purchase a replay would still play the old one.
        EXPECT_EQ(GSetting::SelectedPath, c.started ? "next.mp3" : "played.mp3");
        EXPECT_EQ(log.Count("LoadLevel 2.Game"), c.started ? 1 : 0);
    }
}

}  // namespace
}  // namespace results_test
