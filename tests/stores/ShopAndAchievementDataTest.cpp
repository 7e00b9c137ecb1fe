/*
 * Tests the shop and achievement catalogues together with the achievement counters. Both fixtures
 * register small built-in lists, hook the load reports and create the stores; a test then calls
 * LoadData itself, after writing a file or a setting if it needs one. Loading takes the catalogue
 * file when it is usable and the built-in list otherwise. Raising a counter adds the reached
 * achievements to the player's save, and stepping the world turns them into notices.
 */
#include "StoreFixture.h"
#include "data/AchievementData.h"
#include "data/PlayerData.h"
#include "data/ShopData.h"
#include "engine/core/Log.h"

namespace {

std::string ShopHeader() {
    return std::string(kShopListHeader) + "\n";
}

// Rows 1 and 2 are both free balls, so the choice of the starting ball can be seen. Rows 3 to 5
// are video rewards with placeholder names and amounts, while row 6 is a video-priced ball that
// must stay as written.
class ShopDataTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        engine::Resources::RegisterText("shopconfig_coins", ShopHeader() +
                                                                "1,Ball One,BALL,4,NONE,0,BALL\n"
                                                                "2,Ball Two,BALL,5,NONE,0,BALL\n"
                                                                "3,x,GOLD,1,ADS,1,TREASURE\n"
                                                                "4,x,LIVE,1,ADS,1,TREASURE\n"
                                                                "5,x,DIAMOND,1,ADS,1,TREASURE\n"
                                                                "6,Video Ball,BALL,9,ADS,1,BALL\n");
        // The hooks are shared by the whole process, so they are cleared before and after each
        // test; onLoaded holds this fixture's address and must not outlive it.
        ShopData::hooks() = {};
        ShopData::hooks().onLoaded = [this] { ++reports; };
        store = &engine::GameObject::Create("Stores").AddComponent<ShopData>();
    }
    void TearDown() override {
        ShopData::hooks() = {};
        StoreFixture::TearDown();
    }
    ShopData* store = nullptr;
    int reports = 0;
};

TEST_F(ShopDataTest, BuiltInListGivesTheStartingBallAndVideoAmounts) {
    // A value found in no row, so reading 4 afterwards shows that loading replaced it.
    GSetting::DefaultBall = 77;
    store->LoadData();
    ASSERT_EQ(GSetting::ListShopItem.size(), 6u);
    EXPECT_EQ(GSetting::DefaultBall, 4) << "the first free BALL row";
    EXPECT_EQ(GSetting::ListShopItem[2].Name, "100 Golds");
    // The row says 1 and x; loading put in the amount for gold videos and built the name from it.
    EXPECT_EQ(GSetting::ListShopItem[2].Earn, 100);
    EXPECT_EQ(GSetting::ListShopItem[3].Name, "5 Lives");
    EXPECT_EQ(GSetting::ListShopItem[4].Name, "15 Diamons");
    EXPECT_EQ(GSetting::ListShopItem[5].Name, "Video Ball") << "a video-priced skin keeps its row";
    EXPECT_EQ(GSetting::ListShopItem[5].Earn, 9);
    EXPECT_EQ(reports, 1);
    // Loading the built-in list also leaves a catalogue file in the data folder.
    EXPECT_NE(ReadBack("shopconfig.csv"), "<absent>");
}

TEST_F(ShopDataTest, ConfiguredVideoAmountAndAFileWithoutAFreeBall) {
    // Stored before the configuration is made and the catalogue loaded, so that both the name and
    // the amount come out as 250 and not the usual 100.
    engine::PlayerPrefs::SetInt("rc_AdsGold", 250);
    MakeConfig();
    WriteFile("shopconfig.csv", ShopHeader() + "3,x,GOLD,1,ADS,1,TREASURE\n");
    GSetting::DefaultBall = 7;
    store->LoadData();
    EXPECT_EQ(GSetting::ListShopItem[0].Name, "250 Golds");
    EXPECT_EQ(GSetting::ListShopItem[0].Earn, 250);
    // The file has no ball row at all, so the earlier default stays.
    EXPECT_EQ(GSetting::DefaultBall, 7);
}

TEST_F(ShopDataTest, EmptySecondLineGivesAnEmptyCatalogueBadRowGivesTheBuiltIn) {
    // Reading ends at the blank second line, so the ball row after it is not seen. This counts as
    // a valid, empty catalogue and does not bring in the built-in list.
    WriteFile("shopconfig.csv", ShopHeader() + "\n1,Ball,BALL,4,NONE,0,BALL\n");
    GSetting::DefaultBall = 7;
    store->LoadData();
    EXPECT_TRUE(GSetting::ListShopItem.empty());
    EXPECT_EQ(GSetting::DefaultBall, 7);
    // Saving an empty list writes nothing, which protects the rows still in the file.
    store->SaveData();
    EXPECT_EQ(ReadBack("shopconfig.csv"), ShopHeader() + "\n1,Ball,BALL,4,NONE,0,BALL\n")
        << "empty list: file untouched";

    // EUROS is no known currency, and one bad row discards the whole file in favour of the six
    // built-in rows.
    WriteFile("shopconfig.csv", ShopHeader() + "1,Ball,BALL,4,EUROS,0,BALL\n");
    engine::LogCapture log;
    store->LoadData();
    EXPECT_EQ(GSetting::ListShopItem.size(), 6u);
    EXPECT_FALSE(log.lines().empty());
    // The empty catalogue and the fallback each reported once; the save in between reported
    // nothing.
    EXPECT_EQ(reports, 2);
}

TEST_F(ShopDataTest, SaveWritesTheRowsWithConfiguredAmounts) {
    store->LoadData();
    // Saving builds the names of video rewards afresh from the amounts, so this text must not
    // reach the file.
    GSetting::ListShopItem[2].Name = "stale";
    store->SaveData();
    std::string text = ReadBack("shopconfig.csv");
    EXPECT_EQ(text.substr(0, ShopHeader().size()), ShopHeader());
    EXPECT_NE(text.find("3,100 Golds,GOLD,100,ADS,1,TREASURE\n"), std::string::npos);
}

// ---------------------------------------------------------------- achievements

std::string AchHeader() {
    return std::string(kAchievementListHeader) + "\n";
}

// Three entries share the PLAY_COUNT counter, two of them with the same threshold of 10, so one
// change can earn several at once. A second list is registered under another name for the diamond
// setting.
class AchievementDataTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        engine::Resources::RegisterText("achievementconfig_coins",
                                        AchHeader() +
                                            "1,Ten plays,PLAY_COUNT,10,GOLD,50\n"
                                            "2,Ten plays too,PLAY_COUNT,10,LIVE,2\n"
                                            "3,Five plays,PLAY_COUNT,5,GOLD,10\n"
                                            "4,Stars,TOTAL_STAR,3,GOLD,10\n");
        engine::Resources::RegisterText("achievementconfig",
                                        AchHeader() + "9,Diamond list,PLAY_COUNT,1,DIAMOND,1\n");
        auto& h = AchievementData::hooks();
        h = {};
        // A null achievement stands for several earned together and is recorded as 0, which no
        // catalogue entry here has as its id.
        h.showNotice = [this](const Achievement* a) { notices.push_back(a ? a->Id : 0); };
        h.onCatalogueLoaded = [this] { ++reports; };
        data = &engine::GameObject::Create("Counters").AddComponent<AchievementData>();
        save = &engine::GameObject::Create("PlayerData").AddComponent<PlayerData>();
    }
    void TearDown() override {
        AchievementData::hooks() = {};
        StoreFixture::TearDown();
    }
    AchievementData* data = nullptr;
    PlayerData* save = nullptr;
    std::vector<int> notices;  // 0: one notice for several
    int reports = 0;
};

TEST_F(AchievementDataTest, CountersAreStoredUnderTheirKeysAndReadBack) {
    EXPECT_EQ(AchievementData::Key(AchievementType::SONG_START), "achi-SONG_START");
    AchievementData::SetInt(AchievementType::SONG_START, 4);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("achi-SONG_START"), 4);
    // The -1 would come back if the key were absent, so 0 shows that setting one counter also
    // stored the others.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("achi-LOGIN_DAY", -1), 0) << "every counter is written through";
    // Changed behind the counters' back; Load has to replace the value in memory with the stored
    // one.
    engine::PlayerPrefs::SetInt("achi-LOGIN_DAY", 12);
    AchievementData::Load();
    EXPECT_EQ(AchievementData::GetInt(AchievementType::LOGIN_DAY), 12);
    std::string json = AchievementData::ToJson();
    // Position 1 is directly after the opening character, so this entry comes first. Counter
    // values are written as strings and not as numbers.
    EXPECT_EQ(json.find("{\"type\":\"FIRST_CONNECT_SOCIAL\",\"value\":\"0\"}"), 1u);
    EXPECT_LT(json.find("SONG_START"), json.find("SONG_END")) << "20 is visited before 19";
}

TEST_F(AchievementDataTest, RaisingACounterEarnsEveryReachedAchievementOnce) {
    data->LoadData();
    // Achievement 3 is held already, so a count of 9, past its threshold of 5, must not add it a
    // second time.
    save->UnlockedAchievement = {3};
    AchievementData::SetInt(AchievementType::PLAY_COUNT, 9);
    EXPECT_EQ(save->UnlockedAchievement, (std::vector<int>{3}));
    AchievementData::SetInt(AchievementType::PLAY_COUNT, 10);
    // Both entries with threshold 10 are appended in catalogue order behind the one already held.
    EXPECT_EQ(save->UnlockedAchievement, (std::vector<int>{3, 1, 2}));
    world_->Frame(0.02);
    EXPECT_EQ(notices, (std::vector<int>{0})) << "two at once: one notice with nothing passed";
    AchievementData::SetInt(AchievementType::PLAY_COUNT, 20);
    // The threshold is 3, so a counter must reach or pass it and need not stop on it. The 20 plays
    // above earn nothing new.
    AchievementData::SetInt(AchievementType::TOTAL_STAR, 100);  // jumped past its threshold
    world_->Frame(0.02);
    EXPECT_EQ(notices.size(), 1u) << "the notice window is still open";
    // Stands in for closing the notice window; until then the next notice waits, and the following
    // frame shows achievement 4.
    data->isShowing = false;
    world_->Frame(0.02);
    EXPECT_EQ(notices, (std::vector<int>{0, 4}));
}

TEST_F(AchievementDataTest, HeldBackNoticesComeTogetherWhenAllowed) {
    data->LoadData();
    data->SetCanShow(false);
    // Five plays reach achievement 3 alone, so once notices are allowed its id is passed and not
    // the null for several.
    AchievementData::SetInt(AchievementType::PLAY_COUNT, 5);
    world_->Frame(0.02);
    EXPECT_TRUE(notices.empty());
    data->SetCanShow(true);
    world_->Frame(0.02);
    EXPECT_EQ(notices, (std::vector<int>{3}));
}

TEST_F(AchievementDataTest, CatalogueFileRulesAndDiamondSwitch) {
    // The blank line ends the catalogue, so entry 8 is not read although its row is well formed.
    WriteFile("achievementconfig.csv", AchHeader() + "7,A,THREE_STAR,1,GOLD,5\n\n8,B,THREE_STAR,2,GOLD,5\n");
    data->LoadData();
    ASSERT_EQ(GSetting::ListAchievement.size(), 1u);
    EXPECT_EQ(GSetting::ListAchievement[0].Id, 7);

    WriteFile("achievementconfig.csv", AchHeader() + "7,A,NOT_A_COUNTER,1,GOLD,5\n");
    data->LoadData();
    EXPECT_EQ(GSetting::ListAchievement.size(), 4u) << "a bad file gives the built-in list";
    // After the fallback the file on disk no longer holds the refused row.
    EXPECT_EQ(ReadBack("achievementconfig.csv").find("NOT_A_COUNTER"), std::string::npos);
    EXPECT_EQ(reports, 2);
}

TEST_F(AchievementDataTest, DiamondSwitchPicksTheOtherBuiltInList) {
    // Has to be stored before the configuration is made, so that LoadData picks the one-entry
    // diamond list.
    engine::PlayerPrefs::SetInt("rc_ActiveDiamond", 1);
    MakeConfig();
    data->LoadData();
    ASSERT_EQ(GSetting::ListAchievement.size(), 1u);
    EXPECT_EQ(GSetting::ListAchievement[0].Id, 9);
}

TEST_F(AchievementDataTest, SpriteNames) {
    // The STREQ form compares the characters; a plain equality check on C strings would compare
    // their addresses.
    EXPECT_STREQ(AchievementData::GetSpriteName(AchievementType::OPEN_MYSTERY), "icon_giftbox");
    EXPECT_STREQ(AchievementData::GetSpriteName(AchievementType::UNLOCK_SONG_BY_ADS), "achi_19");
    EXPECT_STREQ(AchievementData::GetSpriteName(AchievementType::LOGIN_DAY), "achi_0");
}

}  // namespace
