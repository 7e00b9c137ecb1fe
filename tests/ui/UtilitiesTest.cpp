/*
 * Checks the small helpers of UISupport against tables of inputs and expected results. The first
 * three tests call static helpers and need no world. The last one copies real files, so it builds
 * its own world, an import object and a temporary folder, and reads the outcome from the flags on
 * that object, the log and the disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "ui/ImportMusic.h"
#include "ui/UISupport.h"

namespace {

TEST(UISupportUtilities, LanguageNames) {
    struct Case {
        int lang;
        const char* name;
    };
    // The values -1 and 12 lie just outside the languages and must fall back to English instead of
    // reading past the names.
    const Case cases[] = {{-1, "English"}, {0, "English"},    {1, "Español"}, {5, "Pусский"},
                          {6, "日本人"},   {8, "Tiếng Việt"}, {11, "漢語"},   {12, "English"}};
    for (const Case& c : cases)
        EXPECT_EQ(UISupport::GetLanguage(static_cast<Language>(c.lang)), c.name) << c.lang;
    // A Latin P is one byte in UTF-8, while the Cyrillic letter that looks the same takes two, so
    // comparing the first byte tells them apart.
    EXPECT_EQ(std::string(UISupport::GetLanguage(Language::Russian)).substr(0, 1), "P") << "a Latin P";
}

TEST(UISupportUtilities, PercentEdges) {
    // The fixed seed repeats the same draws on each run. A wrong comparison at 0 or 100 may show
    // only on rare draws, hence the 500 rounds.
    engine::Random::InitState(7);
    for (int i = 0; i < 500; ++i) {
        EXPECT_FALSE(UISupport::RandomByPercent(0));
        EXPECT_TRUE(UISupport::RandomByPercent(100));
    }
}

TEST(UISupportUtilities, ColourAndStoreAddress) {
    engine::Color c = UISupport::GetRGBColor(255, 0, 51, 255);
    EXPECT_FLOAT_EQ(c.r, 1);
    // 51 / 255 = 0.2, so channels are scaled from 0..255 to 0..1.
    EXPECT_FLOAT_EQ(c.b, 0.2f);
    EXPECT_NE(UISupport::GetAppUrl().find("/store/apps/details?id=" + UISupport::packageId),
              std::string::npos);
}

TEST(UISupportUtilities, CopyFileThroughTheFileSystem) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("ui_copy_" + std::to_string(::getpid()));
    fs::create_directories(dir / "a.mp3 folder");
    // Space, #, % and ? have special meaning in a URL, so the copy works only if the name is
    // treated as a plain path.
    const fs::path src = dir / "my song #1 100%?.mp3";
    std::ofstream(src) << "music";
    struct Case {
        const char* dest;
        bool importing;
        bool missingSource;
        // Expected outcome, 1 or 0: the mp3 flag set, the bin flag set, the failure logged.
        int mp3, bin, failed;
    };
    const Case cases[] = {
        {"out.mp3", true, false, 1, 0, 0},
        {"out.bin", true, false, 0, 1, 0},
        {"a.mp3 folder/out.dat", true, false, 0, 0, 0},  // the extension decides, not the folder
        {"out.mp3", false, false, 0, 0, 0},
        {"out.mp3", true, true, 0, 0, 1},
        {"out.mp3", false, true, 0, 0, 0},
    };
    // The import popup, present without being shown.
    engine::World world;
    auto& holder = engine::GameObject::Create("Import");
    holder.SetActive(false);
    ImportMusic& import = holder.AddComponent<ImportMusic>();
    ImportMusic::instance = &import;
    for (const Case& c : cases) {
        import.isImporting = c.importing;
        import.isImportMp3Done = import.isImportBinDone = false;
        const fs::path dest = dir / c.dest;
        // Several rows share out.mp3. A copy left by an earlier row would make the file exist in
        // the missing-source rows, which expect none.
        fs::remove(dest);
        engine::LogCapture log;
        UISupport{}.CopyFile(c.missingSource ? (dir / "gone.mp3").string() : src.string(), dest.string());
        EXPECT_EQ(import.isImportMp3Done, c.mp3 == 1) << c.dest;
        EXPECT_EQ(import.isImportBinDone, c.bin == 1) << c.dest;
        EXPECT_EQ(log.Contains("Import Failed!"), c.failed == 1) << c.dest;
        EXPECT_EQ(fs::exists(dest), !c.missingSource) << c.dest;
    }
    fs::remove_all(dir);
}

}  // namespace
