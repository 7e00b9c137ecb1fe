#include "data/AchievementData.h"
#include "data/EventSong.h"
#include "data/PlayerData.h"
#include "data/ShopItem.h"
#include "songs/OnlineList.h"
#include "songs/SongListMerge.h"
#include "songs/SongsFixture.h"

namespace songs_test {
namespace {

std::string Row(const Song& s) {
    return s.ToRow() + "\n";
}

std::string SongList(const std::vector<Song>& songs) {
    std::string text = std::string(kSongListHeader) + "\n";
    for (const Song& s : songs) text += Row(s);
    return text;
}

TEST(SongListMergeTest, VersionsOfTheCachedFilesCarryOver) {
    std::vector<Song> old = {MakeSong("a.mp3", 3), MakeSong("b.mp3", 5), MakeSong("ab.mp3", 7)};
    // The order and the songs come from the online list, the versions from the old one. ab.mp3
    // keeps 7 although the server says 9, and b.mp3 keeps 5 although the server says 1. new.mp3
    // gets 0, not 4, since no file of it is cached. The similar names a, b and ab make a match on
    // part of a path show up as a wrong version.
    std::vector<Song> online = {MakeSong("ab.mp3", 9), MakeSong("new.mp3", 4), MakeSong("a.mp3", 8),
                                MakeSong("b.mp3", 1)};
    auto merged = SongListMerge::CarryVersions(old, online);
    ASSERT_EQ(merged.size(), 4u);
    const std::vector<std::pair<std::string, int>> expected = {
        {"ab.mp3", 7}, {"new.mp3", 0}, {"a.mp3", 3}, {"b.mp3", 5}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(merged[i].Path, expected[i].first);
        EXPECT_EQ(merged[i].Version, expected[i].second) << expected[i].first;
    }
}

TEST(SongListMergeTest, EventSongsFirst) {
    std::vector<Song> songs = {MakeSong("a.mp3"), MakeSong("b.mp3")};
    SongListMerge::PutEventSongsFirst(songs, {MakeSong("e1.mp3"), MakeSong("e2.mp3")});
    ASSERT_EQ(songs.size(), 4u);
    EXPECT_EQ(songs[0].Path, "e1.mp3");
    EXPECT_EQ(songs[1].Path, "e2.mp3");
}

// The reward song as the list gets it, whichever store puts it there.
TEST(SongListMergeTest, TheNoteEventRewardGoesOnTopPricedInNotes) {
    std::vector<Song> songs = {MakeSong("a.mp3"), MakeSong("b.mp3")};
    // The reward is taken from the third step: its GOLD entry is passed over and its SONG entry
    // names the path, which is then looked up in songEvent by path, not by position. Fractions are
    // cut, not rounded, so 30.8 notes become a price of 30 and theme 3.9 becomes 3.
    auto noteEvent = nlohmann::json::parse(
        R"([{"count":10},{"count":20},{"count":30.8,"earn":[{"earnType":"GOLD","earn":"5"},{"earnType":"SONG","earn":"reward.mp3"}]}])");
    auto songEvent = nlohmann::json::parse(
        R"([{"path":"other.mp3","name":"X"},{"path":"reward.mp3","name":"Reward","difficulty":"hard","theme":3.9}])");
    event_song::AddRewardSong(songs, noteEvent, songEvent);
    ASSERT_EQ(songs.size(), 3u);
    EXPECT_EQ(songs[0].Path, "reward.mp3");
    EXPECT_EQ(songs[0].Name, "Reward");
    EXPECT_EQ(songs[0].Price, 30);
    EXPECT_EQ(songs[0].PriceType, Currency::NOTE);
    EXPECT_EQ(songs[0].Difficulty, "HARD");
    EXPECT_EQ(songs[0].Theme, 3);
    // A second call finds the path in the list and adds no duplicate, so a refresh may repeat it.
    event_song::AddRewardSong(songs, noteEvent, songEvent);  // already there
    EXPECT_EQ(songs.size(), 3u);
}

// Entries the copies of this lookup used to read differently.
TEST(SongListMergeTest, TheRewardSongReadsItsEntryOneWay) {
    // With added false the list must stay as it was, and difficulty and theme are not looked at.
    struct Case {
        const char* what;
        const char* earn;   // the third step's "earn" list
        const char* entry;  // the SongEvent entry of reward.mp3
        bool added;
        const char* difficulty;
        int theme;
    };
    // In the third case the first SONG entry holds the number 5 and settles the matter, although
    // the next one names a known song. In the fourth the path matches its SongEvent entry exactly,
    // so the "../" alone is the reason for the refusal.
    const Case cases[] = {
        {"no difficulty keeps the default song's", R"([{"earnType":"SONG","earn":"reward.mp3"}])",
         R"({"path":"reward.mp3","name":"R"})", true, "EASY", 0},
        {"a theme given as text is not a number", R"([{"earnType":"SONG","earn":"reward.mp3"}])",
         R"({"path":"reward.mp3","name":"R","theme":"3"})", true, "EASY", 0},
        {"the first SONG reward decides, even without a text",
         R"([{"earnType":"SONG","earn":5},{"earnType":"SONG","earn":"reward.mp3"}])",
         R"({"path":"reward.mp3","name":"R"})", false, "", 0},
        {"an unsafe path", R"([{"earnType":"SONG","earn":"../reward.mp3"}])",
         R"({"path":"../reward.mp3","name":"R"})", false, "", 0},
        {"no SONG reward", R"([{"earnType":"GOLD","earn":5}])", R"({"path":"reward.mp3","name":"R"})", false,
         "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Song> songs = {MakeSong("a.mp3")};
        // The two empty objects fill the first two steps, so the list under test lands in the
        // third.
        auto noteEvent = nlohmann::json::parse(std::string(R"([{},{},{"count":7,"earn":)") + c.earn + "}]");
        auto songEvent = nlohmann::json::array({nlohmann::json::parse(c.entry)});
        event_song::AddRewardSong(songs, noteEvent, songEvent);
        ASSERT_EQ(songs.size(), c.added ? 2u : 1u);
        if (!c.added) continue;
        EXPECT_EQ(songs[0].Difficulty, c.difficulty);
        EXPECT_EQ(songs[0].Theme, c.theme);
    }
    // Here the steps are plain numbers, not objects; that must not throw.
    std::vector<Song> songs = {MakeSong("a.mp3")};
    event_song::AddRewardSong(songs, nlohmann::json::parse("[1,2]"), nlohmann::json::array());
    EXPECT_EQ(songs.size(), 1u);  // bad steps are logged and add nothing
}

class OnlineRefreshTest : public SongsFixture {
protected:
    // The base SetUp comes first because dir_ is used right after it. The catalogue starts with
    // cached versions 2 and 6, and a.mp3 is selected at index 1; the tests below count on these
    // values.
    void SetUp() override {
        SongsFixture::SetUp();
        www_ = dir_ / "www";
        fs::create_directories(www_ / "config");
        cfg_ = &MakeConfig("file://" + www_.string());
        MakeDownloader();
        GSetting::ListSong = {MakeSong("old.mp3", 2, 1), MakeSong("a.mp3", 6, 2)};
        Select("a.mp3");
        SongsHooks::slots().reloadHomeSongs = [this] { ++homeReloads; };
        save_ = &engine::GameObject::Create("PlayerData").AddComponent<PlayerData>();
    }
    // GetOnlineConfigFile only starts the work, and the replies are handled over later frames.
    // Checking the results before the running count is back to 0 would still show the old lists.
    void Refresh() {
        downloader_->GetOnlineConfigFile();
        StepUntil([&] { return downloader_->lists().RefreshesRunning() == 0; }, 500);
    }

    fs::path www_;
    RemoteCfg* cfg_ = nullptr;
    int homeReloads = 0;
    PlayerData* save_ = nullptr;
};

TEST_F(OnlineRefreshTest, ANewListReplacesTheCatalogueAndKeepsTheSelection) {
    // first.mp3 has the number -1, so tut.mp3 with number 1 becomes the first song and is
    // unlocked. a.mp3 moves from index 1 to index 2.
    WriteBytes(www_ / "config" / "songconfig.csv",
               SongList({MakeSong("first.mp3", 1, -1), MakeSong("tut.mp3", 4, 1), MakeSong("a.mp3", 9, 2)}));
    engine::LogCapture log;
    Refresh();
    EXPECT_TRUE(log.Contains("Load List Song Online Done!"));
    ASSERT_EQ(GSetting::ListSong.size(), 3u);
    EXPECT_EQ(GSetting::ListSong[1].Version, 0);  // nothing of it cached
    EXPECT_EQ(GSetting::ListSong[2].Version, 6);  // the cached files' version
    EXPECT_EQ(GSetting::ListSongOnline.size(), 3u);
    EXPECT_EQ(GSetting::FirstSong, "tut.mp3");  // the first numbered song
    EXPECT_EQ(save_->UnlockedLevel, std::vector<std::string>{"tut.mp3"});
    // The selection follows the path, not the index: keeping the old index 1 would have selected
    // tut.mp3.
    EXPECT_EQ(GSetting::SelectedId, 2);
    EXPECT_EQ(GSetting::SelectedPath, "a.mp3");
    EXPECT_EQ(homeReloads, 1);
    EXPECT_TRUE(fs::exists(dir_ / "data" / ListRefresh::kSongListFile));
}

TEST_F(OnlineRefreshTest, AHeaderOnlyListChangesNothingButStillRestoresTheSelection) {
    WriteBytes(www_ / "config" / "songconfig.csv", std::string(kSongListHeader) + "\n");
    // Both fields are spoiled by hand, so a.mp3 can only come back from what Select stored
    // elsewhere.
    GSetting::SelectedId = 1;
    GSetting::SelectedPath = "something else";
    Refresh();
    ASSERT_EQ(GSetting::ListSong.size(), 2u);
    EXPECT_EQ(GSetting::ListSong[0].Path, "old.mp3");
    EXPECT_EQ(GSetting::SelectedPath, "a.mp3");
    EXPECT_EQ(homeReloads, 1);
}

// A whole row whose Path would leave the song folder.
std::string EvilRow() {
    // The row is built whole and then patched as text, so the path is the only thing wrong with
    // it; 8 is the length of "evil.mp3".
    std::string row = Row(MakeSong("evil.mp3"));
    return row.replace(row.find("evil.mp3"), 8, "../evil.mp3");
}

TEST_F(OnlineRefreshTest, ABadListKeepsTheOldCatalogueAndPublishesNothing) {
    struct Case {
        const char* what;
        std::string text;
    };
    // The bad row stands between two good ones, and n1.mp3 must not be published either: a path
    // that leaves the song folder spoils the whole list, while a row short of fields is dropped
    // alone.
    const std::vector<Case> cases = {
        {"bad second row", SongList({MakeSong("n1.mp3")}) + EvilRow() + Row(MakeSong("n2.mp3"))},
        {"not a list", "<html>gateway error</html>\nno,rows,here\n"},
    };
    for (const Case& c : cases) {
        WriteBytes(www_ / "config" / "songconfig.csv", c.text);
        engine::LogCapture log;
        Refresh();
        EXPECT_TRUE(log.Contains("Load List Song Online Failed: ")) << c.what;
        ASSERT_EQ(GSetting::ListSong.size(), 2u) << c.what;
        EXPECT_EQ(GSetting::ListSong[1].Path, "a.mp3") << c.what;
        EXPECT_TRUE(GSetting::ListSongOnline.empty()) << c.what;
    }
}

TEST_F(OnlineRefreshTest, AMissingListIsLoggedAndChangesNothing) {
    // No songconfig.csv is written here, so the fetch itself fails. Unlike a list with only a
    // header, this does not reload the home songs.
    engine::LogCapture log;
    Refresh();
    EXPECT_EQ(GSetting::ListSong.size(), 2u);
    EXPECT_EQ(homeReloads, 0);
    EXPECT_FALSE(log.Contains("Load List Song Online Done!"));
}

TEST_F(OnlineRefreshTest, TheJsonVariantLogsABadTextInsteadOfThrowing) {
    // With this key set to 1 the list is read from the SongConfig text in RemoteDict, so no CSV
    // file is needed.
    cfg_->RemoteDict[RemoteKey::ActiveJsonSongConfig] = 1;
    cfg_->RemoteDict[RemoteKey::SongConfig] = std::string("{not json");
    engine::LogCapture log;
    EXPECT_NO_THROW(Refresh());
    EXPECT_TRUE(log.Contains("Load List Song Online Failed: "));
    EXPECT_EQ(GSetting::ListSong.size(), 2u);

    cfg_->RemoteDict[RemoteKey::SongConfig] = SongContainer::JsonEncode({MakeSong("j.mp3", 3)});
    Refresh();
    ASSERT_EQ(GSetting::ListSong.size(), 1u);
    EXPECT_EQ(GSetting::ListSong[0].Path, "j.mp3");
    // The version 3 sent by the server is not taken over, as nothing of j.mp3 is cached.
    EXPECT_EQ(GSetting::ListSong[0].Version, 0);
}

TEST_F(OnlineRefreshTest, TheShopListSetsTheDefaultBallAndUnlocksFreeBalls) {
    // Ball 4 costs 100 GOLD, while 7 and 9 are free. The first free one, 7, becomes the default
    // ball, and as no balls are stored yet, it is the only one the first refresh unlocks.
    std::string shop = std::string(kShopListHeader) + "\n" + "1,Red,BALL,4,GOLD,100,BALL\n" +
                       "2,Blue,BALL,7,NONE,0,BALL\n" + "3,Green,BALL,9,NONE,0,BALL\n";
    WriteBytes(www_ / "config" / "shopconfig.csv", shop);
    Refresh();
    EXPECT_EQ(GSetting::ListShopItem.size(), 3u);
    EXPECT_EQ(GSetting::DefaultBall, 7);
    EXPECT_EQ(engine::PlayerPrefs::GetString("UnlockedBall"), "7");
    EXPECT_EQ(save_->UnlockedBall, std::vector<int>{7});
    EXPECT_EQ(save_->CurrBall, 7);
    save_->CurrBall = 3;  // the player's choice since
    // A good song list is kept in the data folder; the shop list is not.
    EXPECT_FALSE(fs::exists(dir_ / "data" / ListRefresh::kShopListFile));

    Refresh();  // with balls already stored, the other free ball is added
    EXPECT_EQ(engine::PlayerPrefs::GetString("UnlockedBall"), "7|9");
    EXPECT_EQ(save_->UnlockedBall, (std::vector<int>{7, 9}));
    EXPECT_EQ(save_->CurrBall, 3);  // only a first free ball is selected
}

TEST_F(OnlineRefreshTest, FreeBallsJoinTheBallsThePlayerOwnsAndOnlyTheSaveStoresThem) {
    WriteBytes(
        www_ / "config" / "shopconfig.csv",
        std::string(kShopListHeader) + "\n" + "2,Blue,BALL,7,NONE,0,BALL\n" + "3,Green,BALL,9,NONE,0,BALL\n");
    // With ball 4 already owned, one refresh adds both free balls after it in list order, and the
    // chosen ball stays 4.
    save_->UnlockBall(4);  // bought before
    save_->SetCurrBall(4);
    Refresh();
    EXPECT_EQ(save_->UnlockedBall, (std::vector<int>{4, 7, 9}));
    EXPECT_EQ(engine::PlayerPrefs::GetString("UnlockedBall"), "4|7|9");
    EXPECT_EQ(save_->CurrBall, 4);

    // Without a save nothing is stored behind its back: the list is still used.
    PlayerData::Instance.reset();
    // The key still holds "4|7|9" from the refresh above; once it is deleted, text found there
    // later could only come from the next refresh.
    engine::PlayerPrefs::DeleteKey("UnlockedBall");
    engine::LogCapture log;
    Refresh();
    EXPECT_EQ(GSetting::DefaultBall, 7);
    EXPECT_EQ(engine::PlayerPrefs::GetString("UnlockedBall"), "");
    EXPECT_TRUE(log.Contains("No player data: the free balls are unlocked on a later refresh"));
}

TEST_F(OnlineRefreshTest, TheLanguageFileIsFetchedByVersionAndTheVersionStoredOnlyAfterTheWrite) {
    engine::Application::SetAssetsPath(engine::Application::DefaultAssetsPath());  // the built-in table
    WriteBytes(www_ / "config" / "Localization.csv", "Key,English\nHELLO,Hello there\n");
    cfg_->RemoteDict[RemoteKey::LanguageVersion] = 1;

    // The stored version equals the server's, so the local file is returned and no request is
    // started.
    engine::PlayerPrefs::SetInt("LanguageVersion", 1);
    WriteBytes(dir_ / "data" / "Localization.csv", "Key,English\nHELLO,Old\n");
    EXPECT_EQ(FileDownloader::LoadLanguageData(), "Key,English\nHELLO,Old\n");
    EXPECT_EQ(engine::net::Http::activeCount(), 0u);  // 1 of 1: nothing to fetch

    // A failed write (a folder where the file goes) stores no version, so it is tried again.
    fs::remove(dir_ / "data" / "Localization.csv");
    // The inner folder keeps the path from being empty, so a plain remove could not clear the way
    // for the file either.
    fs::create_directories(dir_ / "data" / "Localization.csv" / "x");
    engine::PlayerPrefs::SetInt("LanguageVersion", 0);
    std::string builtIn = FileDownloader::LoadLanguageData();
    EXPECT_NE(builtIn.find("DOWNLOAD_ERROR"), std::string::npos);  // the built-in table
    StepUntil([] { return engine::net::Http::activeCount() == 0; }, 100);
    // The request count reaching 0 only says that the transfer is over; the extra frame leaves
    // room for the reply to be handled before the version is read.
    world_->Frame(0.02);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LanguageVersion", 0), 0);

    fs::remove_all(dir_ / "data" / "Localization.csv");
    // The call returns the text it has at once and fetches beside it, so the new table is seen
    // only by the later call, after the file is written and version 1 is stored.
    FileDownloader::LoadLanguageData();
    StepUntil([] { return engine::net::Http::activeCount() == 0; }, 100);
    world_->Frame(0.02);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LanguageVersion", 0), 1);
    EXPECT_EQ(FileDownloader::LoadLanguageData(), "Key,English\nHELLO,Hello there\n");
}

// A damaged list never replaces the catalogue with less than the server meant: a row short
// of fields is refused alone, a reply that ends inside a row or is too large is not used.
TEST_F(OnlineRefreshTest, DamagedSongListsKeepEverythingThatWasGood) {
    std::vector<Song> twelve;
    for (int i = 1; i <= 12; ++i) twelve.push_back(MakeSong("s" + std::to_string(i) + ".mp3", 1, i));
    const std::string whole = SongList(twelve);
    const std::string fifthRow = Row(twelve[4]);
    // The reply stops in the fifth row, after its Version: every row before it is whole.
    const std::string cut = whole.substr(0, whole.find(fifthRow) + fifthRow.find(",0,0,0,"));
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> paths;  // the catalogue afterwards
        const char* logged;
    };
    // A cut reply is refused whole although four of its rows are good, since nobody can tell what
    // was lost after them. The short row in the second case ends with its own line break, so the
    // rows around it can be trusted to be whole and are kept. The third case is a good list
    // followed by empty lines, so its size is all that speaks against it.
    const std::vector<Case> cases = {
        {"cut short in its last row", cut, {"old.mp3", "a.mp3"}, "Song list line 6 is cut short"},
        {"a row short of fields",
         SongList({MakeSong("n1.mp3")}) + "2,n2.mp3,N2,0,NONE,50,50,50,3,EASY,100,0,1\n" +
             Row(MakeSong("n3.mp3")),
         {"n1.mp3", "n3.mp3"},
         "Song list line 3 has 13 of 23 fields: refused"},
        {"larger than a list can be",
         whole + std::string(online_list::kMaxBytes, '\n'),
         {"old.mp3", "a.mp3"},
         "Reply larger than"},
    };
    for (const Case& c : cases) {
        // The catalogue is set again for each case, because the second one replaces it.
        GSetting::ListSong = {MakeSong("old.mp3", 2, 1), MakeSong("a.mp3", 6, 2)};
        WriteBytes(www_ / "config" / "songconfig.csv", c.text);
        engine::LogCapture log;
        Refresh();
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        std::vector<std::string> paths;
        for (const Song& s : GSetting::ListSong) paths.push_back(s.Path);
        EXPECT_EQ(paths, c.paths) << c.what;
    }
}

TEST_F(OnlineRefreshTest, AReplyThatIsNoLanguageTableIsRefusedAndTheVersionStays) {
    const std::string inUse = "Key,English\nHELLO,Hello\n";
    cfg_->RemoteDict[RemoteKey::LanguageVersion] = 2;
    // Stored version 1 is behind the server's 2, so each call below fetches. A refusal leaves it
    // at 1, which is why the cases need no reset of the version between them.
    engine::PlayerPrefs::SetInt("LanguageVersion", 1);
    struct Case {
        const char* what;
        std::string reply;
        const char* logged;
    };
    // Each reply fails at a different check: no Key column, no English column, no row with a text,
    // too many bytes. The last one begins as a good table, so only its size can be the reason.
    const std::vector<Case> cases = {
        {"a portal's login page", "<!DOCTYPE html>\n<html><body>Sign in to the Wi-Fi</body></html>\n",
         "refused, no \"Key\" column"},
        {"no English column", "Key,Spanish\nHELLO,Hola\n", "refused, no \"English\" column"},
        {"a header and nothing under it", "Key,English\n", "refused, no key with an English text"},
        {"larger than a language file can be", inUse + std::string(online_list::kMaxBytes, 'x'),
         "Reply larger than"},
    };
    for (const Case& c : cases) {
        WriteBytes(dir_ / "data" / "Localization.csv", inUse);
        WriteBytes(www_ / "config" / "Localization.csv", c.reply);
        engine::LogCapture log;
        // The stored table is returned while the new one is still on its way, so a bad reply never
        // reaches the caller here.
        EXPECT_EQ(FileDownloader::LoadLanguageData(), inUse) << c.what;
        StepUntil([] { return engine::net::Http::activeCount() == 0; }, 100);
        world_->Frame(0.02);
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        EXPECT_EQ(ReadBytes(dir_ / "data" / "Localization.csv"), inUse) << c.what;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("LanguageVersion", 0), 1) << c.what;
    }

    // A good table (with a byte-order mark, as spreadsheets save it) is taken.
    const std::string good = "\xEF\xBB\xBFKey,English\nHELLO,Hello again\n";
    WriteBytes(www_ / "config" / "Localization.csv", good);
    FileDownloader::LoadLanguageData();
    StepUntil([] { return engine::net::Http::activeCount() == 0; }, 100);
    world_->Frame(0.02);
    // The byte-order mark does not hide the Key column from the check, and it stays in the stored
    // file: the bytes are kept as they came.
    EXPECT_EQ(ReadBytes(dir_ / "data" / "Localization.csv"), good);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LanguageVersion", 0), 2);
}

TEST_F(OnlineRefreshTest, AStoredFileThatIsNoTableGivesTheBuiltInTableAndIsFetchedAgain) {
    engine::Application::SetAssetsPath(engine::Application::DefaultAssetsPath());  // the built-in table
    cfg_->RemoteDict[RemoteKey::LanguageVersion] = 1;
    // Both versions are 1, so going by the version there would be nothing to fetch; the unusable
    // stored file alone has to cause the request.
    engine::PlayerPrefs::SetInt("LanguageVersion", 1);  // raised when the page was kept
    WriteBytes(dir_ / "data" / "Localization.csv", "<html><body>Sign in</body></html>\n");
    WriteBytes(www_ / "config" / "Localization.csv", "Key,English\nHELLO,Hello\n");
    engine::LogCapture log;
    std::string text = FileDownloader::LoadLanguageData();
    EXPECT_NE(text.find("DOWNLOAD_ERROR"), std::string::npos);  // the built-in table
    EXPECT_TRUE(log.Contains("Localization.csv is not a language table"));
    StepUntil([] { return engine::net::Http::activeCount() == 0; }, 100);
    world_->Frame(0.02);
    // The first call had to fall back on the built-in table; this one reads the fetched file that
    // took the place of the page.
    EXPECT_EQ(FileDownloader::LoadLanguageData(), "Key,English\nHELLO,Hello\n");
}

}  // namespace
}  // namespace songs_test
