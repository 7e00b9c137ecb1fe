/*
 * Checks how the song catalogue is built from the player's songconfig.csv, from the built-in list
 * when that file is absent or broken, and from event songs laid on top. A test places its inputs
 * first, then calls LoadData through Store(), then reads the shared GSetting::ListSong, the
 * PlayerData component or the file on disk. Paths are compared in order, so a wrong position fails
 * just as a wrong song does.
 */
#include <algorithm>

#include "StoreFixture.h"
#include "data/AchievementData.h"
#include "data/PlayerData.h"
#include "data/SongItemData.h"
#include "engine/core/Log.h"

namespace {

// Gives a complete thirteen-field row without a line end, so callers place the breaks themselves
// and can put an empty line between rows.
std::string Row(int level, const std::string& path) {
    return std::to_string(level) + "," + path + ",Name " + path + ",0,NONE,50,50,50,3,EASY,100,0,1";
}
std::string Header() {
    return std::string(kSongListHeader) + "\n";
}

std::vector<std::string> Paths() {
    std::vector<std::string> out;
    for (const Song& s : GSetting::ListSong) out.push_back(s.Path);
    return out;
}

class SongItemDataTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        engine::Resources::RegisterText("songconfig_coins",
                                        Header() + Row(1, "d1.mp3") + "\n\n" + Row(2, "d2.mp3") + "\n");
        // No expected list contains diamond.mp3, so a load that took this text instead of
        // songconfig_coins would fail on the paths.
        engine::Resources::RegisterText("songconfig", Header() + Row(1, "diamond.mp3") + "\n");
        auto& h = SongItemData::hooks();
        // The hooks outlive a single test and the new one captures this fixture, so they are reset
        // here and again in TearDown.
        h = {};
        h.onLoaded = [this] { ++loadedReports; };
        save = &engine::GameObject::Create("PlayerData").AddComponent<PlayerData>();
    }
    void TearDown() override {
        SongItemData::hooks() = {};
        StoreFixture::TearDown();
    }
    // Adds the component on first use, because files, texts and switches have to be in place
    // before the store exists. Later calls return the same component, so a second LoadData is a
    // reload.
    SongItemData& Store() {
        if (!store) store = &engine::GameObject::Create("Stores").AddComponent<SongItemData>();
        return *store;
    }
    SongItemData* store = nullptr;
    PlayerData* save = nullptr;
    int loadedReports = 0;
};

TEST_F(SongItemDataTest, MissingFileTakesTheBuiltInListAndWritesIt) {
    Store().LoadData();
    EXPECT_EQ(Paths(), (std::vector<std::string>{"d1.mp3", "d2.mp3"}))
        << "an empty line in the built-in list is skipped";
    EXPECT_EQ(GSetting::FirstSong, "d1.mp3");
    EXPECT_TRUE(save->UnlockedLevel.empty()) << "the first launch unlocks the first song itself";
    EXPECT_EQ(ReadBack("songconfig.csv").substr(0, Header().size()), Header());
    EXPECT_EQ(loadedReports, 1);
}

TEST_F(SongItemDataTest, FileReadingStopsAtTheFirstEmptyLineAndUnlocksTheFirstSong) {
    WriteFile("songconfig.csv", Header() + Row(5, "a.mp3") + "\n\n" + Row(6, "b.mp3") + "\n");
    Store().LoadData();
    EXPECT_EQ(Paths(), (std::vector<std::string>{"a.mp3"}));
    EXPECT_EQ(save->UnlockedLevel, (std::vector<std::string>{"a.mp3"}));
}

TEST_F(SongItemDataTest, BrokenFileIsReplacedByTheBuiltInListAndStillReports) {
    // One bad row condemns the whole file: a.mp3 in the first text is valid but is lost together
    // with the three-field row after it. In the second text the path climbs out of its folder.
    for (std::string bad : {Header() + Row(5, "a.mp3") + "\n7,short.mp3,Short\n",
                            Header() + "3,../../outside.mp3,Bad,0,NONE,50,50,50,3,EASY,100,0,1\n"}) {
        WriteFile("songconfig.csv", bad);
        engine::LogCapture log;
        Store().LoadData();
        EXPECT_EQ(Paths(), (std::vector<std::string>{"d1.mp3", "d2.mp3"})) << bad;
        EXPECT_FALSE(log.lines().empty());
        EXPECT_NE(ReadBack("songconfig.csv"), bad);
    }
    EXPECT_EQ(loadedReports, 2);
}

TEST_F(SongItemDataTest, BuiltInListWithABadRowStillLoadsTheRest) {
    // Registering the name again replaces the text from SetUp. In the built-in list a short row is
    // skipped alone, unlike in the player's file.
    engine::Resources::RegisterText("songconfig_coins",
                                    Header() + "1,a.mp3,short\n" + Row(2, "ok.mp3") + "\n");
    Store().LoadData();
    EXPECT_EQ(Paths(), (std::vector<std::string>{"ok.mp3"}));
    EXPECT_EQ(loadedReports, 1);
}

TEST_F(SongItemDataTest, CleaningDropsFirstCopiesOfRepeatsAndUnnumberedRows) {
    // Seven rows go in and four stay. a.mp3 comes twice and loses its level 1 copy, c.mp3 comes
    // three times and loses just one, and the row with x for a level goes because popular songs
    // are not switched on.
    WriteFile("songconfig.csv", Header() + Row(1, "a.mp3") + "\n" + Row(2, "b.mp3") + "\n" + Row(3, "a.mp3") +
                                    "\n" + Row(4, "c.mp3") + "\n" + Row(5, "c.mp3") + "\n" + Row(6, "c.mp3") +
                                    "\n" + "x,pop.mp3,Pop,0,NONE,50,50,50,3,EASY,100,0,1\n");
    Store().LoadData();
    std::vector<std::string> paths = Paths();
    EXPECT_EQ(paths, (std::vector<std::string>{"b.mp3", "a.mp3", "c.mp3", "c.mp3"}));
    EXPECT_EQ(GSetting::ListSong[1].Level, 3) << "the later copy of a repeated path stays";
}

TEST_F(SongItemDataTest, PopularSongsStayWhenSwitchedOn) {
    // The switch must be stored before MakeConfig builds the table from the preferences.
    engine::PlayerPrefs::SetInt("rc_ActivePopularSong", 1);
    MakeConfig();
    WriteFile("songconfig.csv",
              Header() + "x,pop.mp3,Pop,0,NONE,50,50,50,3,EASY,100,0,1\n" + Row(1, "a.mp3") + "\n");
    Store().LoadData();
    EXPECT_EQ(Paths(), (std::vector<std::string>{"pop.mp3", "a.mp3"}));
    EXPECT_EQ(GSetting::FirstSong, "a.mp3") << "an unnumbered row is never the tutorial song";
}

TEST_F(SongItemDataTest, WonEventSongsGoOnTopUnlessTheCatalogueHasThem) {
    Song e1, e2;
    e1.Path = "event1.mp3";
    e2.Path = "a.mp3";
    save->UnlockedEventSong = {e1, e2};
    WriteFile("songconfig.csv", Header() + Row(1, "a.mp3") + "\n" + Row(2, "b.mp3") + "\n");
    Store().LoadData();
    EXPECT_EQ(Paths(), (std::vector<std::string>{"event1.mp3", "a.mp3", "b.mp3"}));
    EXPECT_EQ(GSetting::ListSong[1].Level, 1) << "the catalogue row wins over the won copy";
}

TEST_F(SongItemDataTest, RunningEventOffersItsRewardSongPricedInNotes) {
    // Counting steps from zero, the song is the second reward of step 2. With the earn counter at
    // 1 that step is still ahead, and its count of 35.7 becomes the price 35, cut and not rounded.
    engine::Resources::RegisterText(
        "NoteEvent",
        R"([{"count":10,"earn":[]},{"count":20,"earn":[]},{"count":35.7,"earn":[{"earnType":"GOLD","earn":"5"},{"earnType":"SONG","earn":"prize.mp3"}]}])");
    engine::Resources::RegisterText(
        "SongEvent", R"([{"path":"prize.mp3","name":"Prize","difficulty":"hard","theme":4.9}])");
    MakeConfig();
    engine::GameObject::Create("Counters").AddComponent<AchievementData>();
    AchievementData::SetInt(AchievementType::NOTE_EVENT_EARN, 1);
    GSetting::isEventNote = true;
    WriteFile("songconfig.csv", Header() + Row(1, "a.mp3") + "\n");
    Store().LoadData();
    ASSERT_EQ(Paths(), (std::vector<std::string>{"prize.mp3", "a.mp3"}));
    const Song& prize = GSetting::ListSong[0];
    EXPECT_EQ(prize.PriceType, Currency::NOTE);
    EXPECT_EQ(prize.Price, 35);
    EXPECT_EQ(prize.Difficulty, "HARD");
    EXPECT_EQ(prize.Theme, 4);
    EXPECT_EQ(prize.Name, "Prize");

    // At 3 the counter has passed step 2. The prize from the first load must also vanish, so a
    // reload cannot simply add to the list.
    AchievementData::SetInt(AchievementType::NOTE_EVENT_EARN, 3);
    Store().LoadData();
    EXPECT_EQ(Paths(), (std::vector<std::string>{"a.mp3"})) << "claimed past the song step: not offered";
}

TEST_F(SongItemDataTest, LookupsSortAndSave) {
    WriteFile("songconfig.csv",
              Header() + Row(3, "a.mp3") + "\n" + Row(1000, "b.mp3") + "\n" + Row(12, "c.mp3") + "\n");
    Store().LoadData();
    // The new id is one above the highest level that counts: 12 gives 13, while 1000 is left out.
    // An empty list gives 1, as checked at the end.
    EXPECT_EQ(SongItemData::GetNewAddId(), 13);
    EXPECT_EQ(SongItemData::GetIndexByPath("c.mp3"), 2);
    EXPECT_EQ(SongItemData::GetIndexByPath("zz.mp3"), -1);
    EXPECT_EQ(SongItemData::GetIndexByLevel(1000), 1);
    ASSERT_NE(SongItemData::GetSongByPath("b.mp3"), nullptr);
    EXPECT_EQ(SongItemData::GetSongByPath("nope.mp3"), nullptr);
    SongItemData::Sort();
    EXPECT_EQ(Paths(), (std::vector<std::string>{"a.mp3", "c.mp3", "b.mp3"}));
    Store().SaveData();
    EXPECT_EQ(ReadBack("songconfig.csv"), WriteSongList(GSetting::ListSong));

    GSetting::ListSong.clear();
    Store().SaveData();
    EXPECT_NE(ReadBack("songconfig.csv").find("c.mp3"), std::string::npos) << "an empty list leaves the file";
    GSetting::ListSong.clear();
    EXPECT_EQ(SongItemData::GetNewAddId(), 1);
}

TEST_F(SongItemDataTest, ReloadKeepsTheSelectionIndexOnTheSelectedPath) {
    WriteFile("songconfig.csv", Header() + Row(1, "a.mp3") + "\n" + Row(2, "b.mp3") + "\n");
    GSetting::SelectedPath = "b.mp3";
    // Index 0 does not belong to b.mp3, so the path has to decide. The event song takes place 0
    // and a.mp3 place 1, which leaves 2 for b.mp3.
    GSetting::SelectedId = 0;
    Song e;
    e.Path = "event.mp3";
    save->UnlockedEventSong = {e};
    Store().LoadData();
    EXPECT_EQ(GSetting::SelectedId, 2);
}

}  // namespace
