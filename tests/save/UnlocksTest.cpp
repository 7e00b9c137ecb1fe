/*
 * Checks what PlayerData does when songs, balls, roads, achievements and event songs are won,
 * selected or switched. Tests call a method and compare three results: the field in memory, the
 * text in PlayerPrefs and the hook calls recorded by the fixture. Some write PlayerPrefs by hand
 * and call NormalLoad to check the way back. EventSongTest and BallTextureTest add an event list
 * and a texture holder to the shared hooks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SaveFixture.h"
#include "data/EventSong.h"
#include "data/PrefabSupport.h"

namespace {

using engine::PlayerPrefs;

// Adds hooks to the ones SaveFixture installed; the base destructor empties them all.
class UnlocksTest : public save_test::SaveFixture {
protected:
    UnlocksTest() {
        auto& slots = PlayerDataHooks::slots();
        // Reads the member at call time, so a test can leave the home screen halfway through by
        // setting homePresent to false.
        slots.isHomePresent = [this] { return homePresent; };
        slots.homeLoadChallenge = [this] { ++challengeReloads; };
        slots.showReceiveSpecial = [this](Currency type, int id) { popups.emplace_back(type, id); };
        slots.musicEventUnlockEventSong = [this](const std::string& name) { eventsWon.push_back(name); };
    }

    bool homePresent = true;
    int challengeReloads = 0;
    std::vector<std::pair<Currency, int>> popups;
    std::vector<std::string> eventsWon;
};

TEST_F(UnlocksTest, UnlockingASongTwiceKeepsOneElementAndOneRecord) {
    PlayerData& pd = MakePlayerData();
    pd.UnlockLevel("a.mp3");
    pd.UnlockLevel("a.mp3");
    EXPECT_EQ(pd.UnlockedLevel, std::vector<std::string>{"a.mp3"});
    EXPECT_EQ(PlayerPrefs::GetString("UnlockedLevel"), "a.mp3");
    // A record holds path, percent, stars and best score. An unlocked song that was never played
    // has -1 as its score, whereas a song without a record reads as 0.
    EXPECT_EQ(PlayerPrefs::GetString("SongScore"), "a.mp3,0,0,-1");
    EXPECT_EQ(pd.GetSongBestScore("a.mp3"), -1);
    EXPECT_EQ(pd.GetSongBestScore("never.mp3"), 0);
}

TEST_F(UnlocksTest, UnlockingATriedSongKeepsItsResult) {
    PlayerData& pd = MakePlayerData();
    // The record exists before the unlock. Unlocking must find it and not put the 0,0,-1 record
    // over it or beside it.
    pd.SetSongScore("tried.mp3", 0.8f, 3, 4500);
    pd.UnlockLevel("tried.mp3");
    EXPECT_EQ(pd.GetSongStar("tried.mp3"), 3);
    EXPECT_EQ(pd.GetSongBestScore("tried.mp3"), 4500);
    EXPECT_EQ(pd.ListSongScore.size(), 1u);
}

TEST_F(UnlocksTest, TheThirdSongSwitchesTheChallengeOnOnce) {
    PlayerData& pd = MakePlayerData();
    pd.UnlockLevel("a.mp3");
    pd.UnlockLevel("b.mp3");
    EXPECT_EQ(AchievementData::GetInt(AchievementType::ACTIVE_CHALLENGE), 0);
    // The third song raises the counter and reloads the challenge; the fourth must not reload it
    // again.
    pd.UnlockLevel("c.mp3");
    EXPECT_EQ(AchievementData::GetInt(AchievementType::ACTIVE_CHALLENGE), 1);
    EXPECT_EQ(challengeReloads, 1);
    pd.UnlockLevel("d.mp3");
    EXPECT_EQ(challengeReloads, 1);
}

// A counter write reaches the save through the achievement list: the condition is PLAY_COUNT at 2.
// The values 2 and 3 both meet it, yet id 5 is stored only once.
TEST_F(UnlocksTest, TheCounterStoreReachesTheSave) {
    PlayerData& pd = MakePlayerData();
    Achievement reached;
    reached.Id = 5;
    reached.Condition = AchievementType::PLAY_COUNT;
    reached.ConditionValue = 2;
    GSetting::ListAchievement = {reached};
    AchievementData::SetInt(AchievementType::PLAY_COUNT, 2);
    AchievementData::SetInt(AchievementType::PLAY_COUNT, 3);
    GSetting::ListAchievement.clear();
    EXPECT_EQ(pd.UnlockedAchievement, std::vector<int>{5});
    EXPECT_EQ(PlayerPrefs::GetString("UnlockedAchievement"), "5");
}

// "|" and "," separate elements and fields in the saved texts, so a path containing them could not
// be read back. Paths with a folder part or a control character are refused too.
TEST_F(UnlocksTest, BadSongPathsAreRefusedEverywhereTheSaveTakesOne) {
    PlayerData& pd = MakePlayerData();
    for (const std::string bad :
         {"", "a|b.mp3", "a,b.mp3", "../x.mp3", "dir/x.mp3", "dir\\x.mp3", "..", "x\n.mp3"}) {
        engine::LogCapture log;
        pd.UnlockLevel(bad);
        EXPECT_EQ(pd.SetSongScore(bad, 1, 3, 100), -1) << bad;
        pd.UnlockEventSong("Name", bad);
        // An empty id is a valid way to clear the last song, so the empty case passes "a|b" here
        // to have something to refuse.
        pd.SetLastSongId(bad.empty() ? "a|b" : bad);
        // Four calls were made with a bad path, and at least three must log the refusal.
        EXPECT_GE(log.Count("is not a plain file name"), 3) << bad;
    }
    EXPECT_TRUE(pd.UnlockedLevel.empty());
    EXPECT_TRUE(pd.ListSongScore.empty());
    EXPECT_TRUE(pd.UnlockedEventSong.empty());
    // Missing keys show that a refused call writes nothing at all, not even an empty list.
    EXPECT_FALSE(PlayerPrefs::HasKey("UnlockedLevel"));
    EXPECT_FALSE(PlayerPrefs::HasKey("SongScore"));
    EXPECT_FALSE(PlayerPrefs::HasKey("LastSongId"));
    pd.SetLastSongId("");  // clearing is allowed
    EXPECT_TRUE(PlayerPrefs::HasKey("LastSongId"));
}

TEST_F(UnlocksTest, SongScoresOverwriteAsGivenAndReturnTheirIndex) {
    PlayerData& pd = MakePlayerData();
    // Returns the position of the record: a new path is appended, and a known one is replaced in
    // place, so the second "a.mp3" gives 0 again.
    EXPECT_EQ(pd.SetSongScore("a.mp3", 0.5f, 2, 900), 0);
    EXPECT_EQ(pd.SetSongScore("b.mp3", 1, 3, 1500), 1);
    EXPECT_EQ(pd.SetSongScore("a.mp3", 0.1f, 1, 100), 0);  // lower values overwrite too
    EXPECT_EQ(pd.GetSongStar("a.mp3"), 1);
    EXPECT_FLOAT_EQ(pd.GetSongPercent("a.mp3"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("SongScore"), "a.mp3,0.1,1,100|b.mp3,1,3,1500");
    EXPECT_EQ(PlayerData::GetSongScore().size(), 2u);
}

// Ownership is saved wherever the player is, but the popup needs the home screen. Ball 4 is
// unlocked twice and gives one popup; road 2 is saved without one.
TEST_F(UnlocksTest, BallsAndRoadsShowTheirPopupOnlyAtHome) {
    PlayerData& pd = MakePlayerData();
    pd.UnlockBall(4);
    pd.UnlockBall(4);
    homePresent = false;
    pd.UnlockRoad(2);
    EXPECT_EQ(popups, (std::vector<std::pair<Currency, int>>{{Currency::BALL, 4}}));
    EXPECT_EQ(PlayerPrefs::GetString("UnlockedBall"), "4");
    EXPECT_EQ(PlayerPrefs::GetString("UnlockedRoad"), "2");
    pd.UnlockAchievement(3);
    pd.UnlockAchievement(8);
    pd.UnlockAchievement(3);
    // Receiving is kept in a list of its own and does not remove the id from the unlocked ones.
    pd.ReceiveAchievement(3);
    EXPECT_EQ(PlayerPrefs::GetString("UnlockedAchievement"), "3|8");
    EXPECT_EQ(PlayerPrefs::GetString("ReceivedAchievement"), "3");
}

// ---------------------------------------------------------------- event songs

class EventSongTest : public UnlocksTest {
protected:
    // Two entries share event.mp3, and the names contain commas, the field separator of the saved
    // text. Theme has fractions, which are cut: 4.7 gives 4.
    EventSongTest() {
        SetConfig(RemoteKey::SongEvent, std::string(R"([
            {"path":"event.mp3","name":"Old, Name","difficulty":"hard","theme":3.9},
            {"path":"other.mp3","name":"Other","difficulty":"easy","theme":1},
            {"path":"event.mp3","name":"Night, Drive","difficulty":"hard","theme":4.7}])"));
    }
};

TEST_F(EventSongTest, AnAccentedDifficultyIsUpperCased) {
    SetConfig(RemoteKey::SongEvent, std::string(R"([{"path":"event.mp3","name":"N","difficulty":"khó"}])"));
    // The letter ó takes two bytes in UTF-8, so changing case byte by byte for ASCII alone would
    // leave it small.
    EXPECT_EQ(event_song::FromConfig("event.mp3").Difficulty, "KHÓ");
}

TEST_F(EventSongTest, TheLastMatchingEntryWins) {
    Song song = event_song::FromConfig("event.mp3");
    EXPECT_EQ(song.Name, "Night, Drive");
    EXPECT_EQ(song.Path, "event.mp3");
    EXPECT_EQ(song.Difficulty, "HARD");
    EXPECT_EQ(song.Theme, 4);
    // Currency and price are not in the configuration entry; an event song always gets NOTE and 0.
    EXPECT_EQ(song.PriceType, Currency::NOTE);
    EXPECT_EQ(song.Price, 0);
    // An unknown path gives a default song rather than an error, so callers have to look at Path.
    EXPECT_EQ(event_song::FromConfig("missing.mp3").Path, "");
}

TEST_F(EventSongTest, WinningTwiceCountsOnceAndANameWithACommaSurvivesTheReload) {
    PlayerData& pd = MakePlayerData();
    pd.SetSongScore("event.mp3", 0.9f, 2, 3000);  // tried before it was won
    pd.UnlockEventSong("Night, Drive", "event.mp3");
    pd.UnlockEventSong("Night, Drive", "event.mp3");
    EXPECT_EQ(eventsWon, std::vector<std::string>{"Night, Drive"});
    EXPECT_EQ(pd.GetSongBestScore("event.mp3"), 3000);
    // The comma in the name is saved as a space, hence the two spaces. An unreplaced comma would
    // split the name into two fields.
    EXPECT_EQ(PlayerPrefs::GetString("UnlockedEventSong"), "Night  Drive,event.mp3,0");
    // Event songs have their own list and don't count as unlocked levels.
    EXPECT_TRUE(pd.UnlockedLevel.empty());

    PlayerPrefs::SetString("OKIE", "0");
    pd.NormalLoad();
    ASSERT_EQ(pd.UnlockedEventSong.size(), 1u);
    // The name comes back with its comma because loading looks the song up in the configuration by
    // its path; the saved name is not used.
    EXPECT_EQ(pd.UnlockedEventSong[0].Name, "Night, Drive");
}

TEST_F(EventSongTest, ASongGoneFromTheListLoadsAsADefaultSongWithItsVersion) {
    PlayerPrefs::SetString("OKIE", "0");
    // The third field is the version. It is taken from the save even when the path is no longer in
    // the configuration, and the entry keeps its place in the list.
    PlayerPrefs::SetString("UnlockedEventSong", "Gone,gone.mp3,7|Night,event.mp3,2");
    PlayerData& pd = MakePlayerData();
    pd.NormalLoad();
    ASSERT_EQ(pd.UnlockedEventSong.size(), 2u);
    EXPECT_EQ(pd.UnlockedEventSong[0].Path, "");
    EXPECT_EQ(pd.UnlockedEventSong[0].Version, 7);
    EXPECT_EQ(pd.UnlockedEventSong[1].Path, "event.mp3");
    EXPECT_EQ(pd.UnlockedEventSong[1].Version, 2);
}

TEST_F(EventSongTest, AMalformedEventListDoesNotBreakTheSave) {
    // An object where a list is expected. Loading must not throw, and the owned song must still
    // count as one entry.
    SetConfig(RemoteKey::SongEvent, std::string(R"({"not":"a list"})"));
    PlayerPrefs::SetString("OKIE", "0");
    PlayerPrefs::SetString("UnlockedEventSong", "Night,event.mp3,2");
    PlayerData& pd = MakePlayerData();
    EXPECT_NO_THROW(pd.NormalLoad());
    EXPECT_EQ(pd.UnlockedEventSong.size(), 1u);
}

// ---------------------------------------------------------------- selections and switches

class BallTextureTest : public UnlocksTest {
protected:
    BallTextureTest() { holder = &engine::GameObject::Create("PrefabSupport").AddComponent<PrefabSupport>(); }
    // The texture table is global, so pictures left in it would be found by the next test.
    ~BallTextureTest() override { engine::render::Textures::Clear(); }
    // The pictures of one ball index in the texture table, less the one named missing.
    static void PutBall(int index, const std::string& missing = "") {
        const std::string i = std::to_string(index);
        // Twelve pictures per ball: for each of the four numbers a texture and two sprites, ending
        // in _f and _l.
        for (int k = 0; k < 4; ++k) {
            const std::string c = std::to_string(k);
            for (const std::string& path :
                 {"Textures/Ball/ball_" + i + "_" + c, "Textures/BallSprite/ball_" + i + "_" + c + "_f",
                  "Textures/BallSprite/ball_" + i + "_" + c + "_l"})
                if (path != missing)
                    engine::render::Textures::Register(path, std::make_shared<engine::render::Texture>());
        }
    }
    PrefabSupport* holder = nullptr;
};

TEST_F(BallTextureTest, BallIdFiveLoadsIndexFour) {
    PutBall(4);
    PlayerData& pd = MakePlayerData();
    // Ball ids start one above the picture index: id 5 is saved as 5 but loads the ball_4 files.
    pd.SetCurrBall(5);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrBall"), 5);
    ASSERT_EQ(holder->ballTextures.size(), 4u);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(holder->ballTextures[k],
                  engine::render::Textures::Load("Textures/Ball/ball_4_" + std::to_string(k)));
    // The comparison above would also hold for two empty handles, so one is checked to be set.
    EXPECT_TRUE(holder->ballTextures[0]);
    ASSERT_EQ(holder->sprBallF.size(), 4u);
    EXPECT_EQ(holder->sprBallF[3]->name, "Textures/BallSprite/ball_4_3_f");
    EXPECT_EQ(holder->sprBallL[0]->name, "Textures/BallSprite/ball_4_0_l");
    EXPECT_TRUE(pd.UnlockedBall.empty());  // selecting does not own
}

TEST_F(BallTextureTest, AMissingSpriteFallsBackToBallZero) {
    PutBall(0);
    // Id 7 uses index 6, where a single _l sprite is missing. Both sprite sets then come from ball
    // 0, even the _f ones that exist, while the textures stay those of ball 6.
    PutBall(6, "Textures/BallSprite/ball_6_2_l");
    PlayerData::SetBallTexture(7);
    EXPECT_EQ(holder->sprBallF[0]->name, "Textures/BallSprite/ball_0_0_f");
    EXPECT_EQ(holder->sprBallL[3]->name, "Textures/BallSprite/ball_0_3_l");
    EXPECT_EQ(holder->ballTextures[3], engine::render::Textures::Load("Textures/Ball/ball_6_3"));
}

TEST_F(UnlocksTest, SwitchesWriteOneOrZero) {
    PlayerData& pd = MakePlayerData();
    // Member pointers let one loop check every switch: its setter, its field and its key.
    struct Case {
        void (PlayerData::*set)(bool);
        bool PlayerData::*field;
        const char* key;
    } cases[] = {
        {&PlayerData::SetSoundOn, &PlayerData::IsSoundOn, "SoundOn"},
        {&PlayerData::SetMusicOn, &PlayerData::IsMusicOn, "MusicOn"},
        {&PlayerData::SetADSOn, &PlayerData::IsAdsOn, "ADSOn"},
        {&PlayerData::SetVibrate, &PlayerData::IsVibrate, "IsVibrate"},
        {&PlayerData::SetAutoPlayOn, &PlayerData::IsAutoPlayOn, "AutoPlayOn"},
        {&PlayerData::SetABTest, &PlayerData::IsABTest, "ABTest"},
    };
    for (const auto& c : cases) {
        for (bool on : {true, false}) {
            (pd.*c.set)(on);
            EXPECT_EQ(pd.*c.field, on) << c.key;
            // The default 7 is neither valid result, so a key that was never written fails the
            // check.
            EXPECT_EQ(PlayerPrefs::GetInt(c.key, 7), on ? 1 : 0) << c.key;
        }
    }
}

TEST_F(UnlocksTest, SoundConfigSetsBothVolumes) {
    // -1 is no volume the test expects, so it shows if a hook was not called.
    float music = -1, sound = -1;
    PlayerDataHooks::slots().setMusicVolume = [&](float v) { music = v; };
    PlayerDataHooks::slots().setSoundVolume = [&](float v) { sound = v; };
    PlayerData& pd = MakePlayerData();
    pd.LoadSoundConfig();
    EXPECT_FLOAT_EQ(music, 1);
    // Switched on, music plays at 1 but sounds at 0.3; switched off, both go to 0.
    EXPECT_FLOAT_EQ(sound, 0.3f);
    pd.SetMusicOn(false);
    pd.SetSoundOn(false);
    pd.LoadSoundConfig();
    EXPECT_FLOAT_EQ(music, 0);
    EXPECT_FLOAT_EQ(sound, 0);
}

TEST_F(UnlocksTest, FolderPathsAndLanguage) {
    PlayerData& pd = MakePlayerData();
    // Each %20 is decoded to a space before the path is stored.
    pd.SetCurrentFolderPath(std::string("/music/My%20Songs/Live%20Set"));
    EXPECT_EQ(PlayerPrefs::GetString("CurrentFolderPath"), "/music/My Songs/Live Set");
    // No path is stored as an empty text; the key is kept rather than deleted.
    pd.SetCurrentFolderPath(std::nullopt);
    EXPECT_EQ(pd.CurrentFolderPath, "");
    EXPECT_TRUE(PlayerPrefs::HasKey("CurrentFolderPath"));
    pd.SetLanguage(Language::Korean);
    EXPECT_EQ(PlayerPrefs::GetInt("Language"), 4);
    EXPECT_EQ(PlayerData::GetLanguage(), Language::Korean);
}

}  // namespace
