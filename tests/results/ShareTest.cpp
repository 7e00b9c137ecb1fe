// The results' share on a world without a window: the old picture goes at once, and the share
// is counted only when the capture is written (here by the test, as the engine would at the end
// of a drawn frame), once however often the button was pressed while it was awaited.
#include <filesystem>
#include <fstream>

#include "ResultsFixture.h"
#include "boards/BoardsSupport.h"
#include "data/LocalizationManager.h"
#include "ui/ScreenShot.h"

namespace results_test {
namespace {

class Share : public ResultsWindow {
protected:
    static void WritePicture(const std::string& text) { std::ofstream(ScreenShot::Path()) << text; }
    static bool PictureThere() { return std::filesystem::exists(ScreenShot::Path()); }

    boards_test::ScopedDataFolder data;
};

TEST_F(Share, TheOldPictureGoesAndOnlyAWrittenCaptureIsCountedOnce) {
    WritePicture("an old picture");
    endGame->BtnShare_Click();
    EXPECT_FALSE(PictureThere()) << "the old picture is deleted first";
    EXPECT_TRUE(log.Contains("ShareScreenshot: no renderer"));
    StepSeconds(1);
    EXPECT_EQ(Counter(AchievementType::SHARE_SONG), 0) << "no capture, no share";

    endGame->BtnShare_Click();  // a second press while the capture is awaited
    WritePicture("the capture");
    StepSeconds(0.1);
    EXPECT_EQ(Counter(AchievementType::SHARE_SONG), 1);
    EXPECT_EQ(log.Count("ShareScreenshot: " + LocalizationManager::GetString("ScreenShotSubject") + " / " +
                        LocalizationManager::GetString("ScreenShotText")),
              1);
    StepSeconds(1);
    EXPECT_EQ(Counter(AchievementType::SHARE_SONG), 1) << "the capture counts once";
}

}  // namespace
}  // namespace results_test
