/*
 * Checks which shared settings Init resets and which it must leave alone. The settings are static
 * and keep their values between tests, so both tests first write values of their own, then call
 * Init and compare. The second test clears the selection, switches and lists again at its end.
 */
#include <gtest/gtest.h>

#include "data/GSetting.h"

namespace {

Song SongAt(const char* path) {
    Song s;
    s.Path = path;
    return s;
}

// Turns channels of 0 to 255 into 0 to 1 with full opacity, so 141 becomes 141 / 255, about 0.553.
engine::Color Rgb(float r, float g, float b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

TEST(GSetting, InitSetsTheSessionDefaultsAndThePalette) {
    // These five values all differ from what is expected after Init, so a pass shows that Init
    // wrote them and did not just find them there.
    GSetting::IsEndless = false;
    GSetting::TryPlayCount = 3;
    GSetting::SpecialBalls = {4};
    GSetting::EventSongUnlocking = SongAt("event.mp3");
    GSetting::LineMode = LineMode::FOUR;
    GSetting::Init();

    EXPECT_TRUE(GSetting::IsEndless);
    EXPECT_EQ(GSetting::TryPlayCount, 0);
    EXPECT_TRUE(GSetting::SpecialBalls.empty());
    EXPECT_FALSE(GSetting::EventSongUnlocking.has_value());
    EXPECT_EQ(GSetting::LineMode, LineMode::THREE);
    EXPECT_EQ(GSetting::GameMode, GameMode::NORMAL);
    EXPECT_TRUE(GSetting::IsCanShowForceUpdate);
    EXPECT_FLOAT_EQ(GSetting::BackgroundBaseScale, 2.35f);
    EXPECT_FLOAT_EQ(GSetting::ShadownAlpha, 0.5f);
    EXPECT_FLOAT_EQ(GSetting::RunColorTrapSpeed, 10.0f);

    const std::vector<engine::Color> palette = {Rgb(141, 19, 250), Rgb(245, 223, 15), Rgb(57, 219, 242),
                                                Rgb(246, 50, 127)};
    EXPECT_EQ(GSetting::ColorCount, 4);
    // Both colour lists must hold the same four colours in the same order.
    EXPECT_EQ(GSetting::Colors, palette);
    EXPECT_EQ(GSetting::ListColor, palette);
}

TEST(GSetting, InitLeavesSelectionSwitchesMetricsAndListsAlone) {
    GSetting::SelectedId = 5;
    GSetting::SelectedPath = "chosen.mp3";
    GSetting::IsRelease = true;
    GSetting::IsGodMode = true;
    GSetting::MaxThemeId = 3;
    GSetting::ScreenWidth = 886;
    GSetting::ScreenHeight = 1920;
    GSetting::WidthRatio = 886.0f / 1080;
    GSetting::ListSong = {SongAt("a.mp3"), SongAt("chosen.mp3")};
    GSetting::ListShopItem = {ShopItem{}};
    GSetting::FirstSong = "a.mp3";
    GSetting::isEventNote = true;

    GSetting::Init();

    EXPECT_EQ(GSetting::SelectedId, 5);
    EXPECT_EQ(GSetting::SelectedPath, "chosen.mp3");
    EXPECT_TRUE(GSetting::IsRelease);
    EXPECT_TRUE(GSetting::IsGodMode);
    EXPECT_EQ(GSetting::MaxThemeId, 3);
    EXPECT_EQ(GSetting::ScreenWidth, 886);
    EXPECT_EQ(GSetting::ScreenHeight, 1920);
    // Exact comparison is fine here, since both sides come from the same expression and Init must
    // not touch the value.
    EXPECT_EQ(GSetting::WidthRatio, 886.0f / 1080);
    ASSERT_EQ(GSetting::ListSong.size(), 2u);
    EXPECT_EQ(GSetting::ListSong[1].Path, "chosen.mp3");
    EXPECT_EQ(GSetting::ListShopItem.size(), 1u);
    EXPECT_EQ(GSetting::FirstSong, "a.mp3");
    EXPECT_TRUE(GSetting::isEventNote);

    // Without this the chosen song, the switches and the lists would stay set for tests that run
    // later in the same process.
    GSetting::SelectedId = 0;
    GSetting::SelectedPath.clear();
    GSetting::IsRelease = GSetting::IsGodMode = GSetting::isEventNote = false;
    GSetting::ListSong.clear();
    GSetting::ListShopItem.clear();
}

}  // namespace
