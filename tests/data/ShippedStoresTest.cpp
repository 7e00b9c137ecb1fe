// The catalogue stores on the shipped built-in lists: a fresh player folder is seeded from the
// list of the diamond setting, and the seeded file reads back without falling back.

#include "data/AchievementData.h"
#include "data/ShopData.h"
#include "data/SongItemData.h"
#include "engine/core/Log.h"
#include "stores/StoreFixture.h"

namespace {

// Runs the three catalogue stores over the repository's own assets and compares the files they
// write for the player with the built-in lists. SetUp redirects the asset path, hooks one shared
// counter to the stores' loaded callbacks and creates the stores; ExpectSeeded sets the diamond
// switch, makes the configuration and only then loads. The hooks and the asset path outlive a test
// object, so TearDown puts them back.
struct SeedCase {
    bool diamond;
    const char* songs;
    const char* shop;
    const char* achievements;
    // Expected in the order of the shop list, since the names are collected row by row.
    std::vector<std::string> videoNames;
};

class ShippedStoresTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        savedAssets_ = engine::Application::assetsPath();
        engine::Application::SetAssetsPath((std::filesystem::path(BEATROLL_SOURCE_DIR) / "assets").string());
        // Clearing the hooks first drops callbacks set earlier, so only the counting ones below
        // can fire.
        SongItemData::hooks() = {};
        ShopData::hooks() = {};
        AchievementData::hooks() = {};
        SongItemData::hooks().onLoaded = [this] { ++reports; };
        ShopData::hooks().onLoaded = [this] { ++reports; };
        AchievementData::hooks().onCatalogueLoaded = [this] { ++reports; };
        auto& go = engine::GameObject::Create("Stores");
        songs = &go.AddComponent<SongItemData>();
        shop = &go.AddComponent<ShopData>();
        achievements = &go.AddComponent<AchievementData>();
    }
    void TearDown() override {
        // The callbacks hold this test object's address and must be gone before it is destroyed.
        SongItemData::hooks() = {};
        ShopData::hooks() = {};
        AchievementData::hooks() = {};
        engine::Application::SetAssetsPath(savedAssets_);
        StoreFixture::TearDown();
    }

    void ExpectSeeded(const SeedCase& c);
    void LoadAll() {
        songs->LoadData();
        shop->LoadData();
        achievements->LoadData();
    }

    SongItemData* songs = nullptr;
    ShopData* shop = nullptr;
    AchievementData* achievements = nullptr;
    int reports = 0;

private:
    std::string savedAssets_;
};

void ShippedStoresTest::ExpectSeeded(const SeedCase& c) {
    // The switch decides which lists are seeded, so it is stored before the configuration is made
    // and the stores load.
    engine::PlayerPrefs::SetInt("rc_ActiveDiamond", c.diamond ? 1 : 0);
    MakeConfig();
    engine::LogCapture log;
    LoadAll();
    // One report from each of the three stores; a second load by one of them would raise the
    // count.
    EXPECT_EQ(reports, 3);
    EXPECT_FALSE(log.Contains("Built-in")) << "a built-in row was refused";
    // The seeded copy must equal the built-in text exactly. The "?" stands in for an asset that
    // cannot be loaded, so that case fails the comparison too.
    EXPECT_EQ(ReadBack("songconfig.csv"), engine::Resources::LoadText(c.songs).value_or("?"));
    EXPECT_EQ(ReadBack("shopconfig.csv"), engine::Resources::LoadText(c.shop).value_or("?"));
    EXPECT_EQ(ReadBack("achievementconfig.csv"), engine::Resources::LoadText(c.achievements).value_or("?"));

    EXPECT_EQ(GSetting::ListSong.size(), 12u);
    EXPECT_EQ(GSetting::FirstSong, "first_light.mp3");
    EXPECT_EQ(GSetting::DefaultBall, 1);
    EXPECT_FALSE(GSetting::ListAchievement.empty());
    // Only treasure items paid for by watching a video are collected; the diamond list has one
    // more of them than the coin list.
    std::vector<std::string> videoNames;
    for (const auto& item : GSetting::ListShopItem)
        if (item.PriceType == Currency::ADS && item.ShopType == ShopType::TREASURE)
            videoNames.push_back(item.Name);
    EXPECT_EQ(videoNames, c.videoNames) << "the video rows already carry the configured amounts";
}

TEST_F(ShippedStoresTest, DiamondsOffSeedsTheCoinLists) {
    ExpectSeeded(
        {false, "songconfig_coins", "shopconfig_coins", "achievementconfig_coins", {"100 Golds", "5 Lives"}});
}

TEST_F(ShippedStoresTest, DiamondsOnSeedsTheDiamondLists) {
    ExpectSeeded(
        {true, "songconfig", "shopconfig", "achievementconfig", {"15 Diamons", "100 Golds", "5 Lives"}});
}

}  // namespace
