/*
 * Runs small components inside a real world and checks what they do when attached, on a frame, on
 * a scene load or on destruction. Each test makes its own world, creates objects in it and then
 * calls Frame or LoadSceneNow where the effect needs it. The screen metrics, the release switch
 * and the material registry are static and outlive that world, so tests that change them restore
 * or clear them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/DontDestroy.h"
#include "data/FPSDisplay.h"
#include "data/GSetting.h"
#include "data/PrefabSupport.h"
#include "data/ResourceAtlas.h"
#include "data/SceneSingleton.h"
#include "data/SetScreenRect.h"
#include "data/Test.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gui/RectTransform.h"
#include "engine/render/Material.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using engine::gui::RectTransform;

// The class passes itself to the template, so Instance() hands back a Board and not just the base.
class Board : public SceneSingleton<Board> {};

namespace {

// The cast is valid because CreateWith gives the object a RectTransform as its transform. An
// object from plain Create has none, which the "Plain" case below relies on.
RectTransform& MakeRect(const char* name, engine::Transform* parent = nullptr) {
    return static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>(name, parent).transform());
}

// Puts the shared screen metrics back as they were.
class KeepMetrics {
public:
    // The values are taken at construction, so an instance must be declared before the metrics are
    // changed.
    KeepMetrics()
        : w_(GSetting::ScreenWidth),
          h_(GSetting::ScreenHeight),
          wr_(GSetting::WidthRatio),
          sr_(GSetting::ScreenRatio) {}
    ~KeepMetrics() {
        GSetting::ScreenWidth = w_;
        GSetting::ScreenHeight = h_;
        GSetting::WidthRatio = wr_;
        GSetting::ScreenRatio = sr_;
    }
    // A copy would write the metrics back a second time when it went away, so copying is ruled
    // out.
    KeepMetrics(const KeepMetrics&) = delete;
    KeepMetrics& operator=(const KeepMetrics&) = delete;

private:
    float w_, h_, wr_, sr_;
};

// Screen metrics as the start-up sets them, against the 1080x1920 reference.
void SetMetrics(float w, float h) {
    // The height is fixed at 1920 and the width follows the screen's shape, cut to a whole number.
    // For 1080x2340 that is 1080 / 2340 * 1920 = 886.15, so 886; WidthRatio is then 886 / 1080,
    // about 0.82, and ScreenRatio about 2.17. WidthRatio reads ScreenWidth, so it has to come
    // after it.
    GSetting::ScreenHeight = 1920;
    GSetting::ScreenWidth = static_cast<float>(static_cast<int>(w / h * 1920));
    GSetting::WidthRatio = GSetting::ScreenWidth / 1080;
    GSetting::ScreenRatio = h / w;
}

TEST(SetScreenRect, FitTable) {
    // Declared before the world, so the metrics are put back only after the world and its
    // components are gone.
    KeepMetrics keep;
    engine::World world;
    struct Case {
        float w, h;
        Vector2 size;
    };
    // The expected sizes are 1080x1920 scaled by one factor in both directions. The tall screen
    // needs 1080 / 886 = 1.219, which gives about 1316.5 x 2340.4; the wide one needs 1440 / 1080
    // = 1.333.
    for (Case c : {Case{1080, 2340, {1316.5f, 2340.4f}}, Case{1080, 1920, {1080, 1920}},
                   Case{1200, 1600, {1440, 1920 * 1.3333f}}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        SetMetrics(c.w, c.h);
        RectTransform& rect = MakeRect("Background");
        rect.gameObject().AddComponent<SetScreenRect>().rectType = RectType::FIT;
        world.Frame(0.02);
        EXPECT_NEAR(rect.rect().width, c.size.x, 0.5);
        EXPECT_NEAR(rect.rect().height, c.size.y, 0.5);
    }
}

TEST(SetScreenRect, FillTypesKeepTheAnchors) {
    KeepMetrics keep;
    engine::World world;
    SetMetrics(1080, 2340);
    RectTransform& canvas = MakeRect("Canvas");
    canvas.sizeDelta = {886, 1920};
    struct Case {
        RectType type;
        Vector2 anchorMin, anchorMax;
        Vector2 size;
    };
    // The panel starts with a size delta of 100 by 100, which shows wherever a type leaves an axis
    // alone. FILL_X sets only the width, and with vertically stretched anchors the height is 1920
    // + 100 = 2020. FILL_Y sets only the height, so the width stays 100.
    for (Case c : {Case{RectType::FILL, {0, 0}, {1, 0}, {886, 1920}},
                   Case{RectType::FILL_X, {0, 0}, {1, 1}, {886, 2020}},
                   Case{RectType::FILL_Y, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 1920}}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        RectTransform& rect = MakeRect("Panel", &canvas);
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.gameObject().AddComponent<SetScreenRect>().rectType = c.type;
        world.Frame(0.02);
        EXPECT_EQ(rect.anchorMin, c.anchorMin);
        EXPECT_NEAR(rect.rect().width, c.size.x, 1e-3);
        EXPECT_NEAR(rect.rect().height, c.size.y, 1e-3);
    }

    engine::LogCapture log;
    GameObject::Create("Plain").AddComponent<SetScreenRect>();
    world.Frame(0.02);
    EXPECT_TRUE(log.Contains("SetScreenRect: Plain is not an interface object"));
}

TEST(FPSDisplay, SmoothsTheFrameTimeIntoItsText) {
    engine::World world;
    // The text stays empty in release mode, so the switch must be off before the first frame.
    GSetting::IsRelease = false;
    auto& fps = GameObject::Create("FPS").AddComponent<FPSDisplay>();
    EXPECT_EQ(fps.text(), "");
    world.Frame(0.02);
    EXPECT_NEAR(fps.deltaTime, 0.002f, 1e-6) << "a tenth of the way to the frame time";
    // Each frame closes a tenth of the gap, so what is left after 300 more is far too small to
    // show in one decimal.
    for (int i = 0; i < 300; ++i) world.Frame(0.02);
    EXPECT_EQ(fps.text(), "20.0 ms (50 fps)");
    EXPECT_EQ(FPSDisplay::Format(1.0f / 60), "16.7 ms (60 fps)");

    engine::Screen::SetSize(1080, 2340);
    EXPECT_EQ(FPSDisplay::FontSize(), 46);
    engine::Screen::SetSize(1080, 1920);

    GSetting::IsRelease = true;
    world.Frame(0.5);
    EXPECT_EQ(fps.text(), "") << "nothing in release builds";
    GSetting::IsRelease = false;
}

TEST(SceneSingleton, FindsOrMakesOneAndLaterCopiesRemoveThemselves) {
    engine::World world;
    Board& made = Board::Instance();
    EXPECT_EQ(made.name(), "Board");
    EXPECT_EQ(&Board::Instance(), &made);

    GameObject& other = GameObject::Create("Other");
    // This is the second Board in the world, and it gives way once a frame has run.
    other.AddComponent<Board>();
    world.Frame(0.02);
    EXPECT_EQ(other.GetComponent<Board>(), nullptr) << "the later copy removed its component";
    EXPECT_TRUE(other.activeSelf()) << "but not its object";

    world.RegisterScene("Next", [] { GameObject::Create("Placed").AddComponent<Board>(); });
    // The load takes the first Board away with its scene, so Instance() has to look again and not
    // return the old object.
    world.LoadSceneNow("Next");
    EXPECT_EQ(Board::Instance().name(), "Placed") << "the one placed in the new scene is found";
}

TEST(DontDestroy, ObjectsSurviveSceneLoads) {
    engine::World world;
    world.RegisterScene("Next", [] {});
    GameObject& root = GameObject::Create("Stores");
    // A Ref turns false once its object is destroyed, so it can be tested after the load where a
    // plain reference would dangle.
    Ref<GameObject> child = &GameObject::Create("AchievementData", &root.transform());
    child->AddComponent<DontDestroy>();
    Ref<GameObject> atlasObject = &GameObject::Create("Atlas");
    // No DontDestroy is added here: the atlas keeps its own object alive.
    atlasObject->AddComponent<ResourceAtlas>();
    Ref<GameObject> plain = &GameObject::Create("Plain");
    world.LoadSceneNow("Next");
    EXPECT_TRUE(child) << "the whole hierarchy stays";
    EXPECT_TRUE(atlasObject);
    EXPECT_FALSE(plain);
}

TEST(ResourceAtlas, GetSpriteGivesTheLastMatchElseTheDefault) {
    engine::World world;
    auto& atlas = GameObject::Create("Atlas").AddComponent<ResourceAtlas>();
    auto sprite = [](const char* name, const char* texture) {
        return std::make_shared<engine::gui::Sprite>(engine::gui::Sprite{name, texture, {}, {0.5f, 0.5f}});
    };
    atlas.defaultSprite = sprite("default", "a");
    // The search has to step over the null entry, and of the two sprites named ball the later one
    // wins.
    atlas.listSprite = {sprite("ball", "first"), nullptr, sprite("ball", "second"), sprite("star", "a")};
    EXPECT_EQ(atlas.GetSprite("ball")->texture, "second");
    EXPECT_EQ(atlas.GetSprite("moon"), atlas.defaultSprite);
}

TEST(PrefabSupport, LoadsTheRoadMaterialsInOrderAndKeepsTheFirstCopy) {
    engine::World world;
    // Clears materials left by other tests; a leftover Road_3 would hide the missing entry checked
    // below.
    engine::render::Materials::Clear();
    for (const char* path : {"Materials/Road/Road_0", "Materials/Road/Road_1", "Materials/Road/Road_2",
                             "Materials/Road/Road_4", "Materials/Road/RoadCG"})
        engine::render::Materials::Register(path, {path, engine::Color::White(), nullptr});
    engine::LogCapture log;
    auto& first = GameObject::Create("PrefabSupport").AddComponent<PrefabSupport>();
    // The list is filled as soon as the component is added, with no frame in between. A missing
    // material keeps its slot, so the indices of those after it do not shift.
    ASSERT_EQ(first.roadMaterials.size(), 6u);
    EXPECT_EQ(first.roadMaterials[0]->name, "Materials/Road/Road_0");
    EXPECT_EQ(first.roadMaterials[3], nullptr) << "a missing material leaves an empty entry";
    EXPECT_EQ(first.roadMaterials[5]->name, "Materials/Road/RoadCG");
    EXPECT_TRUE(log.Contains("no material at Materials/Road/Road_3"));

    GameObject::Create("Second").AddComponent<PrefabSupport>();
    EXPECT_EQ(PrefabSupport::Instance.get(), &first);
    engine::render::Materials::Clear();
}

TEST(TestComponent, LogsCreationAndDestruction) {
    engine::World world;
    engine::LogCapture log;
    GameObject& go = GameObject::Create("Probe");
    // The leading colons are needed: inside a TEST body, plain Test means the GoogleTest base
    // class.
    go.AddComponent<::Test>();
    engine::Destroy(go);
    world.Frame(0.02);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Created Probe", "Destroy Probe"}));
}

}  // namespace
