/*
 * Lays out song-list rows and checks what the player would see and what a click does. A test fills
 * GSetting::ListSong, the save and the remote config, has the fixture's Row build a SongObject
 * from them, and then reads active flags, texts and sprites. That order matters, because the
 * layout reads those shared values at the moment it runs. Reuse of a row is played by assigning
 * songInfor and calling Init again on the same object. Later groups press the unlock button, let
 * delayed board answers arrive, show the music-event banner through the same class, and check the
 * template the rows are made from.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SongListFixture.h"
#include "boards/BoardsSupport.h"
#include "data/LocalizedText.h"

namespace {

using songlist_test::kNoon;
using songlist_test::SongListFixture;

std::string SpriteName(const engine::gui::Image* img) {
    return img && img->sprite ? img->sprite->name : "<none>";
}

class SongRowTest : public SongListFixture {};

// ---------------------------------------------------------------- which button a row offers

struct RowCase {
    // Becomes the last part of the generated test name, so it has to be unique in the table and
    // made of letters, digits or underscores.
    const char* name;
    Currency priceType;
    int price;
    bool tryPlay;
    // Matters to the STAR rows: on, the row shows the star panel; off, the same song is offered
    // for a video.
    bool starUnlockOn;
    // expected
    bool play, tryBtn, unlock, unlockAds, ranking, comingSoon, starPanel;
    const char* border;
    // Local x of the try button. It is compared in each case, even where the button is hidden: 133
    // everywhere except 360 beside the star panel.
    float tryX;
    // Set just for the four cases that offer btnUnlock; a null also skips the check of the price
    // text, since the two stand in one block.
    const char* unlockIcon;  // nullptr: not checked
};

// Runs one test body over the RowCase table. It derives from SongRowTest to keep the fixture's
// catalogue, save and Row helper.
class RowStateTest : public SongRowTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(RowStateTest, OffersTheButtonOfItsState) {
    const RowCase& c = GetParam();
    SetConfig(RemoteKey::ActiveSongUnlock, c.starUnlockOn ? 1 : 0);
    // The opener comes first so that the SongUnlock name given below can be found in the catalogue
    // when the star panel is filled.
    GSetting::ListSong = {MakeSong("opener.mp3"), MakeSong("row.mp3", c.priceType, c.price, 2)};
    GSetting::ListSong[1].TryPlay = c.tryPlay;
    GSetting::ListSong[1].SongUnlock = "opener.mp3";

    // The config and the song's fields have to be complete by now. The layout may also write to
    // the catalogue, as a STAR price with star unlocks off shows.
    SongObject& row = Row(GSetting::ListSong[1]);

    EXPECT_EQ(Active(row.btnPlay), c.play);
    EXPECT_EQ(Active(row.btnTry), c.tryBtn);
    EXPECT_EQ(Active(row.btnUnlock), c.unlock);
    EXPECT_EQ(Active(row.btnUnlockAds), c.unlockAds);
    EXPECT_EQ(Active(row.btnRanking), c.ranking);
    EXPECT_EQ(Active(row.objComingSoon), c.comingSoon);
    EXPECT_EQ(Active(row.objUnlockBySong), c.starPanel);
    EXPECT_EQ(SpriteName(row.border.get()), c.border);
    EXPECT_FLOAT_EQ(row.btnTry->transform().localPosition().x, c.tryX);
    if (c.unlockIcon) {
        EXPECT_EQ(
            SpriteName(
                row.btnUnlock->transform().Find("icon")->gameObject().GetComponent<engine::gui::Image>()),
            c.unlockIcon);
        EXPECT_EQ(
            row.btnUnlock->transform().Find("value")->gameObject().GetComponent<engine::gui::Text>()->text,
            std::to_string(c.price));
    }
}

// TryPlay alone does not bring up the try button. Video, StarWithUnlocksOff and ComingSoon all
// have it set and still hide the button, while Gold, Diamond and StarWithUnlocksOn show it.
INSTANTIATE_TEST_SUITE_P(Prices, RowStateTest,
                         ::testing::Values(
                             //      name           price                 try    star   play   try    unlock
                             //      ads    rank   soon   panel
                             RowCase{"Free", Currency::NONE, 0, false, false, true, false, false, false, true,
                                     false, false, "song_unlock", 133, nullptr},
                             RowCase{"Gold", Currency::GOLD, 200, true, false, false, true, true, false,
                                     false, false, false, "song_lock", 133, "icon_gold"},
                             RowCase{"GoldNoTry", Currency::GOLD, 300, false, false, false, false, true,
                                     false, false, false, false, "song_lock", 133, "icon_gold"},
                             RowCase{"Diamond", Currency::DIAMOND, 25, true, false, false, true, true, false,
                                     false, false, false, "song_lock", 133, "icon_diamond"},
                             RowCase{"Live", Currency::LIVE, 3, false, false, false, false, true, false,
                                     false, false, false, "song_lock", 133, "icon_live"},
                             RowCase{"Video", Currency::ADS, 1, true, false, false, false, false, true, false,
                                     false, false, "song_lock", 133, nullptr},
                             RowCase{"StarWithUnlocksOn", Currency::STAR, 3, true, true, false, true, false,
                                     false, false, false, true, "song_lock", 360, nullptr},
                             RowCase{"StarWithUnlocksOff", Currency::STAR, 3, true, false, false, false,
                                     false, true, false, false, false, "song_lock", 133, nullptr},
                             RowCase{"ComingSoon", Currency::COMING_SOON, 0, true, false, false, false, false,
                                     false, false, true, false, "song_lock", 133, nullptr}),
                         [](const auto& p) { return std::string(p.param.name); });

// Laying out a row is not read-only: with star unlocks off it rewrites the catalogue entry itself.
// STAR at 3 turns into ADS at 1, so code that reads the catalogue afterwards sees a video price.
TEST_F(SongRowTest, StarPriceWithUnlocksOffBecomesAVideoPriceInTheCatalogue) {
    SetConfig(RemoteKey::ActiveSongUnlock, 0);
    GSetting::ListSong = {MakeSong("a.mp3"), MakeSong("star.mp3", Currency::STAR, 3, 2)};
    Row(GSetting::ListSong[1]);
    EXPECT_EQ(GSetting::ListSong[1].PriceType, Currency::ADS);
    EXPECT_EQ(GSetting::ListSong[1].Price, 1);
}

// The panel's two texts are told apart by position: index 0 carries the requirement built from the
// price (2 gives REQUIRE_2_STAR), index 1 the title of the song that unlocks this one.
TEST_F(SongRowTest, StarPanelNamesTheRequirementAndTheUnlockingSong) {
    SetConfig(RemoteKey::ActiveSongUnlock, 1);
    GSetting::ListSong = {MakeSong("opener.mp3"), MakeSong("star.mp3", Currency::STAR, 2, 2)};
    GSetting::ListSong[1].SongUnlock = "opener.mp3";
    SongObject& row = Row(GSetting::ListSong[1]);
    auto texts = row.objUnlockBySong->GetComponentsInChildren<engine::gui::Text>(true);
    // Stops the test here when a text is missing, as the next lines index the vector.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "REQUIRE_2_STAR");
    EXPECT_EQ(texts[1]->text, "Song opener.mp3");

    // No catalogue entry has this path. The title has to be cleared then, or a reused row would
    // keep showing the opener's name.
    GSetting::ListSong[1].SongUnlock = "gone.mp3";
    row.songInfor = GSetting::ListSong[1];
    row.Init();
    EXPECT_EQ(texts[1]->text, "");
}

// The layout of a free song has a side effect on the save: it adds the song to UnlockedLevel. Just
// b.mp3 is laid out here, so a.mp3 must not appear in the list. The number shown is the catalogue
// index plus one, so index 1 reads "2".
TEST_F(SongRowTest, FreeSongIsUnlockedByItsRowAndNumbered) {
    GSetting::ListSong = {MakeSong("a.mp3"), MakeSong("b.mp3")};
    SongObject& row = Row(GSetting::ListSong[1]);
    EXPECT_EQ(save->UnlockedLevel, std::vector<std::string>{"b.mp3"});
    EXPECT_EQ(row.songIdCount->text, "2");
    EXPECT_EQ(row.songName->text, "Song b.mp3");

    // While the music event runs every number is one less; 0 shows as empty.
    GSetting::isEventNote = true;
    row.Init();
    EXPECT_EQ(row.songIdCount->text, "1");
    row.songInfor = GSetting::ListSong[0];
    row.Init();
    EXPECT_EQ(row.songIdCount->text, "");
}

// ---------------------------------------------------------------- stars

TEST_F(SongRowTest, StarsComeFromTheScoreAndStayWithinThree) {
    struct Case {
        // Any other number goes into a score record as it is, including the negative -4, which
        // checks the lower bound.
        int stored;  // -1: no score record
        int bright;
    };
    // 7 is cut to three bright stars and -4 raised to none, so a damaged record can't light more
    // stars than the row has. A song without a record looks like one with zero stars.
    for (Case c : {Case{-1, 0}, Case{0, 0}, Case{2, 2}, Case{3, 3}, Case{7, 3}, Case{-4, 0}}) {
        SCOPED_TRACE(c.stored);
        // The save outlives each round of the loop, so a record left from the previous case would
        // be found again for the same path.
        save->ListSongScore.clear();
        GSetting::ListSong = {MakeSong("a.mp3")};
        save->UnlockedLevel = {"a.mp3"};
        if (c.stored != -1) save->ListSongScore.push_back(SongScore("a.mp3", 50, c.stored, 100));
        SongObject& row = Row(GSetting::ListSong[0]);
        // An unlocked row keeps its star holder visible even when no star is bright.
        EXPECT_TRUE(row.starsTransform->gameObject().activeSelf());
        int bright = 0;
        // The comparison adds 1 for a bright sprite and 0 for any other.
        for (auto& s : row.stars) bright += SpriteName(s.get()) == "star_home_bright";
        EXPECT_EQ(bright, c.bright);
    }
}

// An unpaid song gives up its stars for the difficulty text, fades its name to half alpha and
// takes the disabled picture instead of one chosen by theme.
TEST_F(SongRowTest, LockedRowHidesStarsAndShowsItsDifficulty) {
    GSetting::ListSong = {MakeSong("a.mp3", Currency::GOLD, 100)};
    GSetting::ListSong[0].Difficulty = "HARD";
    SongObject& row = Row(GSetting::ListSong[0]);
    EXPECT_FALSE(row.starsTransform->gameObject().activeSelf());
    EXPECT_TRUE(Active(row.songLevel));
    EXPECT_EQ(row.songLevel->text, "HARD");
    EXPECT_FLOAT_EQ(row.songName->color.a, 0.5f);
    EXPECT_EQ(SpriteName(row.songImg.get()), "song_disable");

    // The switch is read during layout, so the text goes away with the next Init and not at the
    // moment the config changes.
    SetConfig(RemoteKey::ActiveSongDifficult, 0);
    row.Init();
    EXPECT_FALSE(Active(row.songLevel));
}

// ---------------------------------------------------------------- pictures by theme

TEST_F(SongRowTest, ThemeOutsideTheSpritesFallsBackToThemeOne) {
    std::vector<std::string> shown;
    // 0 and 7 are used as they are, and 8 is the first value past the sprites. 103 ends at song_3,
    // whereas 150 and -3 have no sprite to land on and show song_1.
    for (int theme : {0, 7, 8, 103, 150, -3}) {
        Song s = MakeSong("a.mp3");
        s.Theme = theme;
        GSetting::ListSong = {s};
        shown.push_back(SpriteName(Row(s).songImg.get()));  // no home: the stand-in of that theme
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"song_0", "song_7", "song_1", "song_3", "song_1", "song_1"}));
}

// ---------------------------------------------------------------- HOT / NEW labels

TEST_F(SongRowTest, LabelShowsByTagEndDateAndBadges) {
    struct Case {
        const char* name;
        bool hotTag;
        const char* label;
        const char* end;
        bool challengeRow;
        bool shown;
    };
    // A label without an end shows on ordinary and challenge rows alike. One with an end needs
    // that end to lie ahead and the row to carry no challenge badge; the two dated ends lie on
    // either side of the fixture's clock. An end that can't be read hides the label, and so does
    // an empty label text.
    const Case cases[] = {
        {"off", false, "HOT", "", false, false},
        {"no end", true, "HOT", "", false, true},
        {"no end on challenge", true, "HOT", "", true, true},
        {"future", true, "NEW", "2027-03-11T00:00:00+00:00", false, true},
        {"future on challenge", true, "NEW", "2027-03-11T00:00:00+00:00", true, false},
        {"past", true, "NEW", "2027-03-09T00:00:00+00:00", false, false},
        {"unreadable", true, "NEW", "next tuesday", false, false},
        {"empty label", true, "", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetConfig(RemoteKey::ActiveHotTag, c.hotTag ? 1 : 0);
        Song s = MakeSong("a.mp3");
        s.Label = c.label;
        s.LabelEnd = c.end;
        GSetting::ListSong = {s};
        // The challenge badge is driven by the flag together with the song path in the save. Both
        // are written in each round, also to turn the badge off again for the cases after a
        // challenge row.
        AchievementData::SetInt(AchievementType::ACTIVE_CHALLENGE, c.challengeRow ? 1 : 0);
        save->CurrChallenge = c.challengeRow ? "a.mp3" : "";
        GSetting::CurrentChallenge = Challenge{};
        SongObject& row = Row(s);
        // Confirms that the badge is in the state the case asks for. Without this a hidden or
        // shown label could pass for the wrong reason.
        EXPECT_EQ(Active(row.objChallenge), c.challengeRow);
        EXPECT_EQ(Active(row.objLabel), c.shown);
    }
}

// Two rows are alive together, so a look chosen for one kind must not leak into the other.
TEST_F(SongRowTest, LabelLookByKind) {
    SetConfig(RemoteKey::ActiveHotTag, 1);
    Song hot = MakeSong("a.mp3");
    hot.Label = "HOT";
    Song fresh = MakeSong("b.mp3");
    fresh.Label = "NEW";
    GSetting::ListSong = {hot, fresh};
    SongObject& a = Row(hot);
    SongObject& b = Row(fresh);
    EXPECT_EQ(SpriteName(a.objLabel->GetComponent<engine::gui::Image>()), "label_hot");
    EXPECT_EQ(a.lbLabel->color.g, 1.0f);
    EXPECT_EQ(SpriteName(b.objLabel->GetComponent<engine::gui::Image>()), "label_new");
    // The green channel is 127 of 255, which is 0.49803922 as a float.
    EXPECT_FLOAT_EQ(b.lbLabel->color.g, 0.49803922f);
}

// ---------------------------------------------------------------- paying for a song

struct PayCase {
    // Also the suffix of the generated test name, with the same limits as in RowCase.
    const char* name;
    Currency type;
    // Held against the fixed price of 200 in the test: 200 is just enough and 199 is one short.
    int balance;
    bool paid;
    AchievementType counter;  // raised by one after a payment (LIVE raises none)
    // Counts together with paid: GoldShort has it set, yet its counter must stay at 0 because
    // nothing was paid.
    bool raises;
};

// Feeds the PayCase table to one test that clicks the unlock button of a song priced at 200.
class UnlockPayTest : public SongRowTest, public ::testing::WithParamInterface<PayCase> {};

// Follows a click through its two outcomes. With enough money the price is taken, the song
// unlocked and its start attempted; otherwise the save stays as it was and the shop opens for the
// currency that ran short.
TEST_P(UnlockPayTest, PaysUnlocksAndStartsOrOpensTheShop) {
    const PayCase& c = GetParam();
    // Without a home screen a start is only logged.
    const char* started = "SongObject: no home screen to start paid.mp3";
    // All three balances start from zero, so a payment taken from the wrong currency can't succeed
    // by luck.
    save->Gold = save->Diamond = save->Live = 0;
    (c.type == Currency::GOLD      ? save->Gold
     : c.type == Currency::DIAMOND ? save->Diamond
                                   : save->Live) = c.balance;
    GSetting::ListSong = {MakeSong("a.mp3"), MakeSong("paid.mp3", c.type, 200, 2)};
    SongObject& row = Row(GSetting::ListSong[1]);
    // Cleared after the layout, so an entry found later can come from the click alone.
    save->UnlockedLevel.clear();

    // Goes through the button's listener rather than calling the method, which covers the wiring
    // done by the layout as well.
    row.btnUnlock->onClick.Invoke();

    // Reads back the same balance that was filled above. GoldEnough ends at 250 - 200 = 50 and
    // GoldExact at 0.
    const int left = c.type == Currency::GOLD      ? save->Gold
                     : c.type == Currency::DIAMOND ? save->Diamond
                                                   : save->Live;
    if (c.paid) {
        EXPECT_EQ(left, c.balance - 200);
        EXPECT_EQ(save->UnlockedLevel, std::vector<std::string>{"paid.mp3"});
        EXPECT_EQ(log.Count(started), 1);
        EXPECT_TRUE(ShopsShown().empty());
    } else {
        EXPECT_EQ(left, c.balance);
        EXPECT_TRUE(save->UnlockedLevel.empty());
        EXPECT_EQ(log.Count(started), 0);
        // Exactly one shop is opened, and it is identified by the number of the missing currency.
        EXPECT_EQ(ShopsShown(), std::vector<int>{static_cast<int>(c.type)});
    }
    // Both counters are read in each case, so raising the wrong one fails too. For LIVE both have
    // to remain at 0.
    for (AchievementType t : {AchievementType::UNLOCK_SONG_BY_GOLD, AchievementType::UNLOCK_SONG_BY_DIAMOND})
        EXPECT_EQ(AchievementData::GetInt(t), c.paid && c.raises && t == c.counter ? 1 : 0) << EnumName(t);
}

INSTANTIATE_TEST_SUITE_P(
    Currencies, UnlockPayTest,
    ::testing::Values(
        PayCase{"GoldEnough", Currency::GOLD, 250, true, AchievementType::UNLOCK_SONG_BY_GOLD, true},
        PayCase{"GoldExact", Currency::GOLD, 200, true, AchievementType::UNLOCK_SONG_BY_GOLD, true},
        PayCase{"GoldShort", Currency::GOLD, 199, false, AchievementType::UNLOCK_SONG_BY_GOLD, true},
        PayCase{"DiamondEnough", Currency::DIAMOND, 900, true, AchievementType::UNLOCK_SONG_BY_DIAMOND, true},
        PayCase{"DiamondShort", Currency::DIAMOND, 5, false, AchievementType::UNLOCK_SONG_BY_DIAMOND, true},
        PayCase{"LiveEnough", Currency::LIVE, 200, true, AchievementType::UNLOCK_SONG_BY_GOLD, false},
        PayCase{"LiveShort", Currency::LIVE, 2, false, AchievementType::UNLOCK_SONG_BY_GOLD, false}),
    [](const auto& p) { return std::string(p.param.name); });

// Reads the result through PlayerData as well as the save object: 500 gold less 300 leaves 200,
// and the song is in the unlocked list.
TEST_F(SongRowTest, GoldPaymentIsStoredAndANegativePriceIsRefused) {
    save->Gold = 500;
    GSetting::ListSong = {MakeSong("a.mp3", Currency::GOLD, 300)};
    SongObject& row = Row(GSetting::ListSong[0]);
    row.BtnUnlock_Click();
    EXPECT_EQ(PlayerData::GetGold(), 200);
    EXPECT_EQ(PlayerData::GetUnlockedLevel(), std::vector<std::string>{"a.mp3"});

    // A price below zero would pay the player: nothing happens.
    save->UnlockedLevel.clear();
    // A plain "enough gold" test would let this through, since 200 is more than -1000, and the
    // subtraction would then leave 1200.
    row.songInfor.Price = -1000;
    row.BtnUnlock_Click();
    EXPECT_EQ(save->Gold, 200);
    EXPECT_TRUE(save->UnlockedLevel.empty());
}

// The row is laid out three times before the click. If each layout added its own listener, one
// click would log three starts instead of one.
TEST_F(SongRowTest, ButtonsAreWiredOnceAcrossReuse) {
    GSetting::ListSong = {MakeSong("a.mp3"), MakeSong("b.mp3")};
    SongObject& row = Row(GSetting::ListSong[0]);
    row.songInfor = GSetting::ListSong[1];
    row.Init();
    row.Init();
    row.btnPlay->onClick.Invoke();
    EXPECT_EQ(log.Count("SongObject: no home screen to start"), 1);
}

// ---------------------------------------------------------------- late leaderboard ranks

// Rows ask the board service, signed in to the games stand-in, which answers 0.1 s later:
// the player is second on a's board and has no score on b's (no answer) until he posts one.
class RowRankTest : public SongRowTest {
protected:
    void SetUp() override {
        engine::platform::Reachability::Reset();
        // Written before the manager starts. With 900 against 500 the player is second on a's
        // board, so a rank of "2" would reveal a's answer in the tests below.
        data.Write(engine::sdk::PlayGamesPlatform::kBoardsFile,
                   "board_a.mp3 rival 900\nboard_a.mp3 local_player 500\n");
        // A failed assertion in SetUp keeps the test body from running, so no test waits for
        // answers from a manager that did not start.
        ASSERT_TRUE(boards_test::StartManager(world));
    }
    void AwaitAnswers() { boards_test::AwaitAnswers(world); }

    // These two members are built before SetUp and destroyed after the test in reverse order, so
    // the data folder outlasts the script that plays the games service.
    boards_test::ScopedDataFolder data;
    engine::sdk::ScopedGamesScript script{boards_test::Script()};
};

// An answer may be written to the row only if the row is still active and still in the layout that
// asked. The test breaks each condition in turn, with a successful answer in between to show that
// ranks do arrive.
TEST_F(RowRankTest, LateRankLandsOnlyOnTheLayoutThatAskedForIt) {
    GSetting::ListSong = {MakeSong("a.mp3"), MakeSong("b.mp3")};
    SongObject& row = Row(GSetting::ListSong[0]);
    // The text as the first layout left it, taken before any answer can have come.
    const std::string before = row.lbRanking->text;
    row.songInfor = GSetting::ListSong[1];
    row.Init();  // reused for b before a's answer came
    AwaitAnswers();
    EXPECT_TRUE(log.Contains("Retrieved 2 scores")) << "a's answer came";
    EXPECT_EQ(row.lbRanking->text, before) << "a's answer is stale";

    // The only score on b's board, so the rank becomes 1. The row has to be laid out again because
    // the rank is asked for during Init.
    LeaderBoardManager::Instance().PostHighScoreToLeaderBoard(300, "board_b.mp3");
    row.Init();
    AwaitAnswers();
    EXPECT_EQ(row.lbRanking->text, "1");

    // Back in the pool (inactive): an answer for its last layout is dropped too.
    row.songInfor = GSetting::ListSong[0];
    row.Init();
    row.gameObject().SetActive(false);
    AwaitAnswers();
    // a's rank would be "2", so the unchanged "1" shows that the answer was dropped.
    EXPECT_EQ(row.lbRanking->text, "1");
}

TEST_F(RowRankTest, RankAfterTheRowIsGoneIsDropped) {
    GSetting::ListSong = {MakeSong("a.mp3")};
    SongObject& row = Row(GSetting::ListSong[0]);
    // The request is already under way at this point and its answer will find no row.
    engine::Destroy(row.gameObject());
    // One frame of 0.02 s gets the destruction done while the answer, due after 0.1 s, is still on
    // its way.
    world.Frame(0.02);
    AwaitAnswers();  // must not touch the destroyed text
    // Proves that the answer did arrive; otherwise the test would pass without having tried the
    // dangerous moment.
    EXPECT_TRUE(log.Contains("Retrieved 2 scores"));
}

// ---------------------------------------------------------------- the music-event banner

class BannerTest : public SongRowTest {
protected:
    // Sets up an event with three steps at 50, 150 and 300 notes. The last one rewards the song
    // ev.mp3, and the banner takes the title and author from the SongEvent entry with that path.
    void SetUp() override {
        SetConfig(RemoteKey::NoteEvent, std::string(R"([{"count":50,"earn":[]},{"count":150,"earn":[]},
            {"count":300,"earn":[{"earnType":"SONG","earn":"ev.mp3"},{"earnType":"GOLD","earn":500}]}])"));
        SetConfig(RemoteKey::SongEvent,
                  std::string(R"([{"path":"ev.mp3","name":"Event Song","author":"Us"}])"));
        // Three days of 86400 seconds after the fixture's noon, so the event is running in the
        // tests that leave it alone.
        GSetting::NoteEventEndTime = kNoon + 3 * 86400;
    }
    // Both counters have to be stored before Row, which reads them for the fill, the pins and the
    // gifts. The empty song is enough because the second argument, 2, selects the banner layout.
    SongObject& Banner(int notes, int claimed) {
        AchievementData::SetInt(AchievementType::NOTE_EVENT, notes);
        AchievementData::SetInt(AchievementType::NOTE_EVENT_EARN, claimed);
        return Row(Song{}, 2);
    }
    // k counts from 0, so the step reached at 50 notes is 0 and the one at 300 notes is 2.
    static engine::Transform* Step(SongObject& row, int k) {
        return row.rewards[static_cast<size_t>(k)].get();
    }
    static float GiftAlpha(SongObject& row, int k) {
        return Step(row, k)->Find("Gift")->gameObject().GetComponent<engine::gui::Image>()->color.a;
    }
    static bool Pin(SongObject& row, int k) { return Step(row, k)->Find("Pin")->gameObject().activeSelf(); }
};

// 200 notes lie between the second count, 150, and the third, 300, so the fill is past two thirds
// but not full. Pins follow the steps reached, two here, while the half-faded gift follows the one
// already claimed.
TEST_F(BannerTest, TwoStepsReachedOneClaimed) {
    SongObject& row = Banner(200, 1);
    EXPECT_GT(row.earnPercent, 0.66f);
    EXPECT_LT(row.earnPercent, 1.0f);
    EXPECT_EQ(row.currEarn, 2);
    EXPECT_FLOAT_EQ(GiftAlpha(row, 0), 0.5f);
    EXPECT_FLOAT_EQ(GiftAlpha(row, 1), 1.0f);
    EXPECT_TRUE(Pin(row, 0));
    EXPECT_TRUE(Pin(row, 1));
    EXPECT_FALSE(Pin(row, 2));
    EXPECT_TRUE(Active(row.objNoteEvent));
    EXPECT_FALSE(Active(row.btnPlay));
    EXPECT_EQ(row.txtSongName->text, "Event Song");
    EXPECT_EQ(row.txtSongAuthor->text, "Us");
}

TEST_F(BannerTest, ExactlyTheFirstCountFillsAThirdWithoutColouringTheGift) {
    SongObject& row = Banner(50, 1);
    // Compared exactly on purpose. 0.33f widened to double is about 0.330000013, a little above
    // 0.33, so doing the row's comparison in double would turn it true and fade the gift.
    EXPECT_EQ(row.earnPercent, 0.33f);
    EXPECT_EQ(row.currEarn, 1);
    EXPECT_FLOAT_EQ(GiftAlpha(row, 0), 1.0f);  // "> 0.33" in single precision is false here
    // The pin goes by the number of steps reached and not by the fill, so it shows even at the
    // exact count.
    EXPECT_TRUE(Pin(row, 0));
    EXPECT_FALSE(Pin(row, 1));
}

// Whole days are counted and the rest dropped: 86400 + 82800 seconds is about 1.96 days and reads
// as 1. The plural starts at 2, and an event that has ended is held at 0 instead of going
// negative.
TEST_F(BannerTest, DaysLeftText) {
    struct Case {
        double left;
        const char* text;
    };
    for (Case c :
         {Case{86400 + 23 * 3600, "1 DayLeft"}, Case{2 * 86400, "2 DaysLeft"}, Case{-50, "0 DayLeft"}}) {
        GSetting::NoteEventEndTime = kNoon + c.left;
        EXPECT_EQ(Banner(0, 0).txtRemainTime->text, c.text);
    }
}

// The texts cover a list that is too short, an object in place of a list, counts that do not rise,
// a step without a count, and text that is not JSON. One bad entry discards the whole event.
TEST_F(BannerTest, MalformedEventTextShowsAnEmptyEvent) {
    for (const char* text :
         {R"([{"count":50}])", R"({"count":1})", R"([{"count":50},{"count":40},{"count":60}])",
          R"([{"x":1},{"count":2},{"count":3}])", "not json"}) {
        SCOPED_TRACE(text);
        SetConfig(RemoteKey::NoteEvent, std::string(text));
        // 500 notes are above all the counts in these texts, so a fill of 0 can't come from too
        // few notes.
        SongObject& row = Banner(500, 0);
        EXPECT_EQ(row.earnPercent, 0.0f);
        EXPECT_EQ(row.currEarn, 0);
        EXPECT_EQ(row.txtSongName->text, "");
    }
}

// Sets up the same board service as RowRankTest, so a request would get through if the banner made
// one.
TEST_F(BannerTest, BannerAsksForNoRank) {
    engine::platform::Reachability::Reset();
    boards_test::ScopedDataFolder data;
    engine::sdk::ScopedGamesScript script{boards_test::Script()};
    ASSERT_TRUE(boards_test::StartManager(world));
    Banner(0, 0);
    boards_test::AwaitAnswers(world);
    EXPECT_FALSE(log.Contains("Retrieved")) << "no board was asked";
    // A request that failed would leave this message instead, so the two checks together rule out
    // both outcomes.
    EXPECT_FALSE(log.Contains("Failed to retrieved score"));
}

}  // namespace

namespace {

// The row finds its parts by these names; a template without one of them lays out a row
// that silently misses that part.
using songlist_test::SongListFixture;

TEST_F(SongListFixture, RowTemplateHasEveryPartTheRowLooksUp) {
    const char* parts[] = {"Picture",
                           "Id",
                           "Border",
                           "SongName",
                           "Level",
                           "Stars/0",
                           "Stars/1",
                           "Stars/2",
                           "BtnPlay",
                           "BtnTry",
                           "BtnUnlock/value",
                           "BtnUnlock/icon",
                           "BtnUnlockAds",
                           "BtnRanking/Value",
                           "BtnFacebookLogin/Achievement/Lb",
                           "ComingSoon",
                           "Challenge/Challenge",
                           "ObjUnlockBySong",
                           "NoteEvent",
                           "ObjNoteEvent/Fill",
                           "ObjNoteEvent/SongName",
                           "ObjNoteEvent/SongAuthor",
                           "ObjNoteEvent/SongName1",
                           "ObjNoteEvent/Time",
                           "ObjNoteEventId",
                           "BtnUnlockNote/value",
                           "ObjLabel/Lb"};
    // EXPECT rather than ASSERT, so one run names all the missing parts.
    for (const char* part : parts) EXPECT_NE(rowTemplate->transform().Find(part), nullptr) << part;
    // Adds fifteen paths, five pieces for each of the three steps, whose objects are named from 1.
    for (int k = 1; k <= 3; ++k)
        for (const char* piece : {"Notes", "Gift/Border", "Gift/Highlight", "Gift/Finish", "Pin"}) {
            const std::string path = "ObjNoteEvent/Step/" + std::to_string(k) + "/" + piece;
            EXPECT_NE(rowTemplate->transform().Find(path), nullptr) << path;
        }
    // The star panel's texts are picked by index, so an extra text in the template could shift
    // them. Passing true counts inactive ones too.
    EXPECT_EQ(rowTemplate->transform()
                  .Find("ObjUnlockBySong")
                  ->gameObject()
                  .GetComponentsInChildren<engine::gui::Text>(true)
                  .size(),
              2u);
}

// Compares the bound key and not the visible text, so the result does not depend on the language
// in use. The video button is captioned with FREE.
TEST_F(SongListFixture, RowCaptionsFollowTheLanguage) {
    for (auto [button, key] : {std::pair{"BtnPlay", "PLAY"}, {"BtnTry", "TRY"}, {"BtnUnlockAds", "FREE"}}) {
        auto* caption = rowTemplate->transform().Find(std::string(button) + "/Text");
        ASSERT_NE(caption, nullptr) << button;
        auto* bound = caption->gameObject().GetComponent<LocalizedText>();
        ASSERT_NE(bound, nullptr) << button;
        EXPECT_EQ(bound->key, key);
    }
}

}  // namespace
