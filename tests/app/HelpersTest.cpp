/*
 * Checks small helpers for rotation, anchors, camera letterboxing, folders, paths, network state
 * and vibration. Many tests walk a table of inputs and expected results, and name the row in the
 * failure message. Those that need objects create a world first, while the folder tests work on a
 * real temporary directory. Screen size, reachability and vibrator records are static, so the
 * tests that change them set them back at the end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/MainCameraAspectRatio.h"
#include "data/TransformExtensions.h"
#include "data/UIRectExtensions.h"
#include "data/Ultilities.h"
#include "data/Utilities.h"
#include "data/Vibration.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gui/RectTransform.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/Vibrator.h"
#include "engine/render/Camera.h"

using engine::GameObject;
using engine::Rect;
using engine::Vector2;
using engine::gui::RectTransform;

namespace {

TEST(TransformExtensions, GetRotation2DMapsIntoMinus180To180) {
    engine::World world;
    struct Case {
        float turn, expected;
    };
    // Results lie from -180 up to but not including 180. So 270 becomes 270 - 360 = -90, while 180
    // and 540 both land on -180.
    for (Case c :
         {Case{270, -90}, Case{90, 90}, Case{180, -180}, Case{0, 0}, Case{-30, -30}, Case{540, -180}}) {
        SCOPED_TRACE(c.turn);
        GameObject& go = GameObject::Create("Turned");
        TransformExtensions::SetRotation2D(go.transform(), c.turn);
        EXPECT_NEAR(TransformExtensions::GetRotation2D(go.transform()), c.expected, 1e-3);
    }
}

TEST(TransformExtensions, SpaceChoosesWorldOrLocal) {
    engine::World world;
    GameObject& parent = GameObject::Create("Parent");
    TransformExtensions::SetRotation2D(parent.transform(), 90);
    parent.transform().SetLocalPosition({10, 0, 0});
    GameObject& child = GameObject::Create("Child", &parent.transform());
    // Self sets the angle relative to the parent, so in the world the child stands at 90 + 45 =
    // 135.
    TransformExtensions::SetRotation2D(child.transform(), 45, Space::Self);
    EXPECT_NEAR(TransformExtensions::GetRotation2D(child.transform(), Space::Self), 45, 1e-3);
    EXPECT_NEAR(TransformExtensions::GetRotation2D(child.transform()), 135, 1e-3);

    // Taking off the parent's position (10, 0) leaves (0, 5), and undoing its turn of 90 degrees
    // moves that to (5, 0) in local terms.
    TransformExtensions::SetPosition(child.transform(), {10, 5, 0});
    EXPECT_NEAR(TransformExtensions::GetPosY(child.transform()), 5, 1e-4);
    EXPECT_NEAR(child.transform().localPosition().x, 5, 1e-4) << "world y 5 is local x 5 under the turn";
    TransformExtensions::SetScale(child.transform(), 2, 3);
    // Only x and y are given, and z keeps its 1.
    EXPECT_EQ(TransformExtensions::GetScale(child.transform()), (engine::Vector3{2, 3, 1}));
}

TEST(UIRectExtensions, SetAnchorPresetTable) {
    engine::World world;
    struct Case {
        AnchorPresets preset;
        Vector2 min, max;
    };
    const Vector2 kept{0.25f, 0.75f};  // what BottomStretch must leave alone
    // Presets with equal min and max pin the panel to one point; where the two differ, the panel
    // stretches along that axis with its parent.
    const Case cases[] = {
        {AnchorPresets::TopLeft, {0, 1}, {0, 1}},
        {AnchorPresets::TopCenter, {0.5f, 1}, {0.5f, 1}},
        {AnchorPresets::TopRight, {1, 1}, {1, 1}},
        {AnchorPresets::MiddleLeft, {0, 0.5f}, {0, 0.5f}},
        {AnchorPresets::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {AnchorPresets::MiddleRight, {1, 0.5f}, {1, 0.5f}},
        {AnchorPresets::BottomLeft, {0, 0}, {0, 0}},
        {AnchorPresets::BottonCenter, {0.5f, 0}, {0.5f, 0}},
        {AnchorPresets::BottomRight, {1, 0}, {1, 0}},
        {AnchorPresets::BottomStretch, kept, kept},
        {AnchorPresets::VertStretchLeft, {0, 0}, {0, 1}},
        {AnchorPresets::VertStretchRight, {1, 0}, {1, 1}},
        {AnchorPresets::VertStretchCenter, {0.5f, 0}, {0.5f, 1}},
        {AnchorPresets::HorStretchTop, {0, 1}, {1, 1}},
        {AnchorPresets::HorStretchMiddle, {0, 0.5f}, {1, 0.5f}},
        {AnchorPresets::HorStretchBottom, {0, 0}, {1, 0}},
        {AnchorPresets::StretchAll, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.preset));
        auto& rect = static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>("Panel").transform());
        // Starting from a pair that no other row expects means a preset that sets nothing cannot
        // pass by luck.
        rect.anchorMin = kept;
        rect.anchorMax = kept;
        UIRectExtensions::SetAnchor(rect, c.preset, 12, -34);
        // The offsets are applied for each preset, including the one that leaves the anchors
        // alone.
        EXPECT_EQ(rect.anchoredPosition, (Vector2{12, -34}));
        EXPECT_EQ(rect.anchorMin, c.min);
        EXPECT_EQ(rect.anchorMax, c.max);
    }
}

TEST(UIRectExtensions, UnknownPresetIsLoggedAndKeepsTheAnchors) {
    engine::World world;
    auto& rect = static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>("Panel").transform());
    engine::LogCapture log;
    // Neither number belongs to a preset. The call must log it and leave the anchors and the pivot
    // at their starting 0.5.
    UIRectExtensions::SetAnchor(rect, static_cast<AnchorPresets>(42));
    UIRectExtensions::SetPivot(rect, static_cast<PivotPresets>(-1));
    EXPECT_EQ(rect.anchorMin, (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(rect.pivot, (Vector2{0.5f, 0.5f}));
    EXPECT_TRUE(log.Contains("unknown anchor preset 42"));
    EXPECT_TRUE(log.Contains("unknown pivot preset -1"));
}

TEST(RectTransform, StretchedSizeFollowsTheParent) {
    engine::World world;
    auto& parent = static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>("Canvas").transform());
    parent.sizeDelta = {1080, 1920};
    auto& child =
        static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>("Bar", &parent).transform());
    UIRectExtensions::SetAnchor(child, AnchorPresets::HorStretchTop);
    child.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 1000);
    child.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 200);
    // The size delta is what is added to the stretched part of the parent. Across, the anchors
    // span all of 1080, so 1000 - 1080 = -80; upwards they span nothing, so the delta is the full
    // 200.
    EXPECT_EQ(child.sizeDelta, (Vector2{-80, 200}));
    // The rectangle is measured from the pivot in the middle, so it begins at minus half the size:
    // -500 and -100.
    EXPECT_EQ(child.rect(), (Rect{-500, -100, 1000, 200}));
}

TEST(MainCameraAspectRatio, LetterboxViewportTable) {
    struct Case {
        int w, h;
        Rect expected;
    };
    const float tall = (1080.0f / 2340.0f) / (9.0f / 16.0f);  // 0.8205: bands above and below
    // The shorter side of the picture is the ratio of the two shapes, and the rest is split evenly
    // between both bands. For 1440x1920 the width is (9 / 16) / (3 / 4) = 0.75, which leaves 0.125
    // on each side.
    const Case cases[] = {
        {1080, 1920, {0, 0, 1, 1}},
        {1080, 2340, {0, (1 - tall) / 2, 1, tall}},
        {1440, 1920, {0.125f, 0, 0.75f, 1}},  // 3:4 is wider: bands left and right
        {1920, 1080, {(1 - 0.31640625f) / 2, 0, 0.31640625f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Rect r = MainCameraAspectRatio::LetterboxViewport(c.w, c.h, {9, 16});
        EXPECT_NEAR(r.x, c.expected.x, 1e-5);
        EXPECT_NEAR(r.y, c.expected.y, 1e-5);
        EXPECT_NEAR(r.width, c.expected.width, 1e-5);
        EXPECT_NEAR(r.height, c.expected.height, 1e-5);
    }
}

TEST(MainCameraAspectRatio, SetsTheCameraOnItsFirstFrame) {
    engine::World world;
    // The size is set before the frame runs, because the component works out the viewport on that
    // frame.
    engine::Screen::SetSize(1080, 2340);
    GameObject& go = GameObject::Create("Main Camera");
    auto& camera = go.AddComponent<engine::render::Camera>();
    go.AddComponent<MainCameraAspectRatio>();
    EXPECT_EQ(camera.rect, (Rect{0, 0, 1, 1})) << "nothing before the first frame";
    world.Frame(0.02);
    EXPECT_NEAR(camera.rect.height, 0.8205f, 1e-3);

    engine::LogCapture log;
    // Without a camera on its object the component must log the object's name and carry on.
    GameObject::Create("NoCamera").AddComponent<MainCameraAspectRatio>();
    world.Frame(0.02);
    EXPECT_TRUE(log.Contains("MainCameraAspectRatio: no camera on NoCamera"));
    engine::Screen::SetSize(1080, 1920);
}

class FolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/helpers-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        base = tmpl;
        chmod(base.c_str(), 0755);  // others may walk in; the locked folder is what refuses them
    }
    void TearDown() override {
        // Gives access back so that remove_all can enter the folder that a test has locked. Where
        // there is no such folder the call fails and its result is ignored.
        chmod((base + "/locked").c_str(), 0755);
        std::filesystem::remove_all(base);
    }
    std::string base;
};

TEST_F(FolderTest, CanReadDirectory) {
    std::filesystem::create_directories(base + "/open/sub");
    std::filesystem::create_directories(base + "/locked/sub");
    {
        // An empty file that can be read but is not a directory, so the check must refuse it for
        // its kind.
        std::FILE* f = std::fopen((base + "/file.txt").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    EXPECT_TRUE(Ultilities::CanReadDirectory(base + "/open"));
    EXPECT_FALSE(Ultilities::CanReadDirectory(base + "/missing"));
    EXPECT_FALSE(Ultilities::CanReadDirectory(base + "/file.txt"));
    EXPECT_FALSE(Ultilities::CanReadDirectory(""));
}

// The child answers through its exit code: 0 when the folder is refused as it should be, 1 when it
// could be read, 2 when the rights could not be dropped. The group is changed before the user,
// since after giving up the super-user it could no longer be changed.
TEST_F(FolderTest, CanReadDirectoryOfARefusedFolderIsFalse) {
    std::string locked = base + "/locked";
    std::filesystem::create_directories(locked + "/sub");
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
    // The super-user reads any folder, so the check runs as an ordinary user in a child process.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(2);
            std::_Exit(Ultilities::CanReadDirectory(locked) ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Ultilities, GetParentFolderTable) {
    struct Case {
        const char* folder;
        const char* parent;
    };
    // The path is tidied before its last part is removed. A closing slash does not count as a
    // part, and /music/./albums/../live is first /music/live, whose parent is /music. The root has
    // no parent and gives an empty text.
    for (Case c : {Case{"/", ""}, Case{"/music", "/"}, Case{"/music/albums", "/music"},
                   Case{"/music/albums/", "/music"}, Case{"/music/./albums/../live", "/music"}}) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(Ultilities::GetParentFolder(c.folder), c.parent);
    }
    engine::LogCapture log;
    // An empty path gives the same empty result as the root, but must also leave a line in the
    // log.
    EXPECT_EQ(Ultilities::GetParentFolder(""), "");
    EXPECT_TRUE(log.Contains("GetParentFolder: empty path"));
    EXPECT_TRUE(Ultilities::GetAndroidExternalStoragePath().empty());
}

TEST(Utilities, IsInternetAvailableAsksReachability) {
    using engine::platform::NetworkReachability;
    using engine::platform::Reachability;
    // Starts the query count from zero, which the total at the end depends on.
    Reachability::Reset();
    EXPECT_TRUE(Utilities::IsInternetAvailable()) << "reachable by default";
    struct Case {
        NetworkReachability state;
        bool available;
    };
    for (Case c : {Case{NetworkReachability::NotReachable, false},
                   Case{NetworkReachability::ReachableViaCarrierDataNetwork, true},
                   Case{NetworkReachability::ReachableViaLocalAreaNetwork, true}}) {
        Reachability::Set(c.state);
        EXPECT_EQ(Utilities::IsInternetAvailable(), c.available) << static_cast<int>(c.state);
    }
    // One question before the table and one for each of its three rows make four, so each call has
    // to ask again and not reuse an earlier answer.
    EXPECT_EQ(Reachability::queryCount(), 4);
    Reachability::Reset();
}

TEST(Utilities, DevicePathsAndBlanks) {
    // The closing slash lets a file name be appended directly.
    EXPECT_EQ(Utilities::GetPersistentPath(), engine::Application::persistentDataPath() + "/");
    // This is the URL form for files packed inside an Android application archive.
    EXPECT_EQ(Utilities::GetStreamingPath(), "jar:file://" + engine::Application::assetsPath() + "!/assets/");
    struct Case {
        const char* in;
        const char* out;
    };
    // Only the exact text %20 is replaced. %2520 does not contain it and stays as it is, and a
    // sequence cut short at the end, as in /x%2, is kept too.
    for (Case c : {Case{"", ""}, Case{"/a/b", "/a/b"}, Case{"/My%20Songs/Live%20Set", "/My Songs/Live Set"},
                   Case{"%20%20", "  "}, Case{"%2520", "%2520"}, Case{"/x%2", "/x%2"}})
        EXPECT_EQ(Utilities::DecodeBlanks(c.in), c.out) << c.in;
}

TEST(Vibration, LogsAndAsksTheVibrator) {
    using engine::platform::Vibrator;
    // The records are static, so calls made by earlier tests would otherwise show up in the list
    // compared below.
    Vibrator::ClearRecords();
    engine::LogCapture log;
    Vibration::Vibrate(40);
    Vibration::Vibrate(200);
    // Whole lists are compared, so an extra, missing or reordered call fails as well as a wrong
    // duration.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Vibrate 40", "Vibrate 200"}));
    EXPECT_EQ(Vibrator::calls(), (std::vector<long>{40, 200}));
    Vibrator::ClearRecords();
}

}  // namespace
