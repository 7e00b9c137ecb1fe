// Renders a test scene in a real window (run under Xvfb by tests/flows/render_xvfb.sh) and
// checks pixels where things must be. Skipped when there is no display.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Mask.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/Text.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gles3/Gles3Backend.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::gui::RectTransform;
namespace render = engine::render;
namespace gui = engine::gui;

// Draws real frames through the OpenGL ES backend and compares single pixels with colours worked
// out from the scene's layout. The fixture opens a window, ties a renderer to a fresh world, and
// its Frame steps that world and returns the last picture. One test fills the world with a lit,
// foggy 3D scene under an interface, then samples points found by projecting world positions or
// scaling canvas units. The other overlaps two cameras and also saves a frame to disk. Render
// settings and screen size are process-wide, so the fixture puts them back afterwards.
constexpr int kWidth = 540, kHeight = 960;  // canvas scale 0.5

// A flat colour reads the same at every texel, so the checks don't depend on texture coordinates
// or filtering.
std::shared_ptr<render::Texture> Solid(const char* name, Color c) {
    return render::Texture::FromImage(name, render::ImageData(4, 4, c));
}

// A 64x64 picture with a red 24-pixel frame around a green middle.
std::shared_ptr<gui::Sprite> FrameSprite() {
    render::ImageData img(64, 64, Color(1, 0, 0, 1));
    // Texels 24 to 39 are green: 64 - 24 - 24 = 16 a side, so the border set below ends exactly
    // where the green begins.
    for (int y = 24; y < 40; ++y)
        for (int x = 24; x < 40; ++x) img.SetPixel(x, y, Color(0, 1, 0, 1));
    auto s = gui::Sprite::FromPixels("frame", render::TexturePixels::From(std::move(img)));
    s->border = {24, 24, 24, 24};
    return s;
}

class RenderScene : public ::testing::Test {
protected:
    // A skip or a failed ASSERT here keeps the test body from running, but gtest still calls
    // TearDown, which therefore has to cope with pointers that are still null.
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the Xvfb flow runs these)";
        std::string error;
        window = engine::Window::Open("render test", kWidth, kHeight, error);
        if (!window) GTEST_SKIP() << "no window: " << error;
        ASSERT_EQ(window->width(), kWidth);
        auto backend = std::make_unique<render::Gles3Backend>();
        ASSERT_TRUE(backend->ok());
        // The renderer keeps working on this world by reference, so the world is made first and
        // must outlive it.
        world = std::make_unique<engine::World>();
        renderer = std::make_unique<render::RenderSystem>(*world, std::move(backend));
        render::RenderSettings::Reset();
    }
    void TearDown() override {
        // Teardown runs against the order of creation: the renderer goes before the world it was
        // given, and the window that was open when the backend was made goes last. The skybox
        // material held by the settings is dropped before the window too.
        renderer.reset();
        world.reset();
        render::RenderSettings::Reset();
        engine::Screen::SetSize(1080, 1920);
        window.reset();
    }

    // Steps the world (which draws) and reads the frame back.
    render::ImageData Frame(int frames = 3) {
        for (int i = 0; i < frames; ++i) {
            window->PollEvents(*world);
            engine::Input::BeginFrame();
            world->Frame(0.02);
            window->Present();
        }
        // After a swap the back buffer's content is undefined, so the picture is drawn again and
        // read without a Present between. A step of 0.0 keeps the clock where the loop left it.
        world->Frame(0.0);  // draws the final state once more, then read before any swap
        render::ImageData img;
        // EXPECT, since gtest's ASSERT macros return without a value and can't be used in a
        // function that returns an image.
        EXPECT_TRUE(renderer->backend().ReadPixels(img));
        return img;
    }
    // Pixel at screen coordinates (origin bottom left).
    static Color At(const render::ImageData& img, float x, float y) {
        // Image rows count from the top while screen y counts from the bottom: in a 960-row
        // picture y = 300 reads row 959 - 300 = 659. The coordinates must lie inside the picture.
        return img.GetPixel(static_cast<int>(x), img.height() - 1 - static_cast<int>(y));
    }
    // Projects through the main camera, so it needs a scene that has one, as BuildWorld makes. The
    // depth in p.z is dropped.
    static Vector2 OnScreen(Vector3 world) {
        Vector3 p = render::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    // Declared in creation order, so that plain member destruction also takes the renderer, then
    // the world, then the window.
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<render::RenderSystem> renderer;
};

void BuildWorld() {
    GameObject& camGo = GameObject::Create("Main Camera");
    camGo.SetTag("MainCamera");
    camGo.transform().SetPosition({0, 0, -10});
    camGo.AddComponent<render::Camera>();

    auto sky = std::make_shared<render::Material>();
    // The six faces start dark grey and the front one is then replaced with cyan, so reading cyan
    // ahead of the camera also proves that the right face was chosen.
    const char* slots[] = {"_FrontTex", "_BackTex", "_LeftTex", "_RightTex", "_UpTex", "_DownTex"};
    for (const char* s : slots) sky->SetTexture(s, Solid(s, Color(0.1f, 0.1f, 0.1f, 1)));
    sky->SetTexture("_FrontTex", Solid("front", Color(0.1f, 0.8f, 0.9f, 1)));
    render::RenderSettings::skybox = sky;
    render::RenderSettings::fog = true;
    render::RenderSettings::fogColor = {0.5f, 0.5f, 0.5f, 1};
    // The camera stands at z = -10. The near cube's front, at z = -1, is 9 units away and inside
    // the fog's range; the far cube's, at z = 59.5, is 69.5 away and well past its end.
    render::RenderSettings::fogStartDistance = 5;
    render::RenderSettings::fogEndDistance = 30;
    render::RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1};

    GameObject& light = GameObject::Create("Sun");
    light.transform().SetRotation(
        engine::Quaternion::LookRotation({0, 0, 1}));  // shines away from the camera
    light.AddComponent<render::Light>();

    auto red = std::make_shared<render::Material>();
    red->color = {1, 0, 0, 1};
    GameObject& nearCube = GameObject::Create("Near");
    nearCube.transform().SetPosition({-2, 0, 0});
    nearCube.transform().SetLocalScale({2, 2, 2});
    nearCube.AddComponent<render::MeshFilter>().mesh = render::Mesh::Cube();
    nearCube.AddComponent<render::MeshRenderer>().sharedMaterial = red;

    GameObject& farCube = GameObject::Create("Far");
    farCube.transform().SetPosition({10, 8, 60});
    farCube.transform().SetLocalScale({20, 10, 1});
    farCube.AddComponent<render::MeshFilter>().mesh = render::Mesh::Cube();
    farCube.AddComponent<render::MeshRenderer>().sharedMaterial = red;

    GameObject& burst = GameObject::Create("Burst");
    burst.transform().SetPosition({2.5f, 0, 0});
    auto& ps = burst.AddComponent<render::ParticleSystem>();
    ps.looping = false;
    ps.rateOverTime = 0;
    // With a zero rate this burst of 40 at time 0 is the sole source of particles. Zero speed
    // keeps them from flying apart, and a lifetime of 10 seconds outlasts the few short steps of
    // Frame.
    ps.bursts = {{0, 40}};
    ps.startSpeed = 0;
    ps.startSize = 1.5f;
    ps.startLifetime = 10;
    ps.startColor = {1, 1, 1, 0.5f};
    ps.Play();
}

void BuildInterface() {
    GameObject& canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
    canvasGo.AddComponent<gui::Canvas>();
    auto* root = static_cast<RectTransform*>(&canvasGo.transform());
    // Anchors and pivot sit at the parent's top left, so positions read as right and, negated,
    // down. {40, -40} with size {400, 200} covers x 40 to 440 and y 40 to 240 from the top, the
    // numbers the pixel checks use.
    auto make = [&](const char* name, RectTransform* parent, Vector2 anchored,
                    Vector2 size) -> RectTransform& {
        GameObject& go = GameObject::CreateWith<RectTransform>(name, parent);
        auto& rt = static_cast<RectTransform&>(go.transform());
        rt.anchorMin = rt.anchorMax = {0, 1};
        rt.pivot = {0, 1};
        rt.anchoredPosition = anchored;
        rt.sizeDelta = size;
        return rt;
    };
    auto& sliced = make("Sliced", root, {40, -40}, {400, 200}).gameObject().AddComponent<gui::Image>();
    sliced.sprite = FrameSprite();
    sliced.type = gui::Image::Type::Sliced;

    auto& filled = make("Filled", root, {500, -40}, {400, 100}).gameObject().AddComponent<gui::Image>();
    filled.color = {0, 0, 1, 1};
    filled.type = gui::Image::Type::Filled;
    filled.fillMethod = gui::Image::FillMethod::Horizontal;
    filled.fillAmount = 0.5f;

    // Latin, Cyrillic, Japanese, Korean, Chinese and accented Vietnamese text, one script to a
    // line, so a failure's line number tells which glyphs did not appear.
    const char* lines[] = {"Hello world",     "Привет мир", "こんにちは世界",
                           "안녕하세요 세계", "你好世界",   "Xin chào Việt Nam"};
    for (int i = 0; i < 6; ++i) {
        auto& panel = make("Panel", root, {40, -300.0f - i * 110}, {700, 100});
        // The black panel hides the scene behind the text, so bright pixels counted in this strip
        // come from the glyphs.
        panel.gameObject().AddComponent<gui::Image>().color = Color::Black();
        auto& label = make("Label", &panel, {0, 0}, {700, 100});
        auto& text = label.gameObject().AddComponent<gui::Text>();
        text.text = lines[i];
        text.fontSize = 70;
        text.alignment = render::TextAnchor::MiddleLeft;
    }

    auto& view = make("Scroll", root, {780, -300}, {260, 400});
    view.gameObject().AddComponent<gui::Image>().color = {0.2f, 0.2f, 0.2f, 1};
    view.gameObject().AddComponent<gui::RectMask2D>();
    auto& content = make("Content", &view, {0, 0}, {260, 1000});
    auto& scroll = view.gameObject().AddComponent<gui::ScrollRect>();
    scroll.content = &content;
    scroll.horizontal = false;
    for (int i = 0; i < 10; ++i) {
        auto& row = make("Row", &content, {0, -100.0f * i}, {260, 100});
        row.gameObject().AddComponent<gui::Image>().color = i % 2 ? Color(1, 1, 0, 1) : Color(1, 0, 1, 1);
    }
    // The 1000-unit content can travel 600 units in the 400-unit view, so 150 is within range. It
    // puts row 1 at -50 to 50 from the view's top and row 2 at 50 to 150.
    content.anchoredPosition = {0, 150};  // scrolled: row 1 (yellow) now shows at the view's top
}

// Alpha is ignored and each colour channel is judged by itself: against 0.5, a value of 0.6 passes
// and 0.65 fails.
bool Near(Color c, Color want, float tolerance = 0.12f) {
    return std::fabs(c.r - want.r) < tolerance && std::fabs(c.g - want.g) < tolerance &&
           std::fabs(c.b - want.b) < tolerance;
}

TEST_F(RenderScene, SceneAndInterfaceShowWhereTheyMust) {
    BuildWorld();
    BuildInterface();
    render::ImageData img = Frame();
    // RENDER_TEST_OUT=dir keeps the frame for a look.
    if (const char* out = std::getenv("RENDER_TEST_OUT")) img.WritePng(std::string(out) + "/scene.png");
    // Stops here on a wrong size, because the samples below are placed by these dimensions.
    ASSERT_EQ(img.width(), kWidth);
    ASSERT_EQ(img.height(), kHeight);

    // Sky ahead, clear of the cubes, the burst and the interface.
    Color sky = At(img, 350, 300);
    EXPECT_TRUE(Near(sky, {0.1f, 0.8f, 0.9f})) << sky.r << " " << sky.g << " " << sky.b;
    // The near cube's front is lit (light along the view) and a little fogged: red, bright.
    Vector2 nearFace = OnScreen({-2, 0, -1});
    Color face = At(img, nearFace.x, nearFace.y);
    // With fog rising linearly from 5 to 30, a face 9 units away takes (9 - 5) / 25 = 0.16 of the
    // 0.5 grey. That leaves green near 0.08 and a fully lit red near 0.92, inside these bounds.
    EXPECT_GT(face.r, 0.8f);
    EXPECT_LT(face.g, 0.25f);
    EXPECT_GT(face.g, 0.03f) << "some fog over the near cube";
    // The far cube lies past the fog's end: only fog colour is left of it.
    Vector2 farFace = OnScreen({12, 8, 59.5f});
    Color fogged = At(img, farFace.x, farFace.y);
    EXPECT_TRUE(Near(fogged, {0.5f, 0.5f, 0.5f})) << fogged.r << " " << fogged.g << " " << fogged.b;
    // The particle burst adds up to near white over the sky.
    Vector2 burst = OnScreen({2.5f, 0, 0});
    Color b = At(img, burst.x, burst.y);
    // Red is the telling channel, as the sky behind has only 0.1 of it.
    EXPECT_GT(b.r, 0.9f);
    EXPECT_GT(b.b, 0.9f);

    // Interface, 0.5 pixels per canvas unit, from the top left.
    auto ui = [&](float cx, float cy) { return At(img, cx * 0.5f, kHeight - cy * 0.5f); };
    // Canvas point (50, 140) becomes x = 25 and y = 960 - 70 = 890 from the bottom, which At reads
    // as image row 69.
    EXPECT_TRUE(Near(ui(40 + 10, 40 + 100), {1, 0, 0})) << "sliced frame: left edge";
    EXPECT_TRUE(Near(ui(40 + 390, 40 + 100), {1, 0, 0})) << "sliced frame: right edge";
    EXPECT_TRUE(Near(ui(40 + 200, 40 + 100), {0, 1, 0})) << "sliced frame: stretched middle";
    EXPECT_TRUE(Near(ui(500 + 100, 90), {0, 0, 1})) << "filled half";
    EXPECT_FALSE(Near(ui(500 + 300, 90), {0, 0, 1})) << "unfilled half";
    for (int i = 0; i < 6; ++i) {
        int bright = 0;
        // Two canvas units are one pixel, so this visits 350 by 50 points of the strip.
        for (float x = 40; x < 740; x += 2)
            for (float y = 300 + i * 110; y < 400 + i * 110; y += 2)
                if (ui(x, y).r > 0.7f && ui(x, y).g > 0.7f) ++bright;
        EXPECT_GT(bright, 150) << "text line " << i;
    }
    EXPECT_TRUE(Near(ui(780 + 130, 300 + 20), {1, 1, 0})) << "scrolled row 1 at the view's top";
    EXPECT_TRUE(Near(ui(780 + 130, 300 + 80), {1, 0, 1})) << "row 2 under it";
    // 420 lies 20 units below the 400-unit view. Without the mask row 5, a yellow one, would show
    // there, since 420 + 150 = 570 units down the content.
    EXPECT_FALSE(Near(ui(780 + 130, 300 + 420), {1, 1, 0})) << "rows past the mask are clipped";
    EXPECT_FALSE(Near(ui(780 + 130, 300 + 420), {1, 0, 1}));
}

TEST_F(RenderScene, CameraViewportsDepthOrderAndCapture) {
    // A full-screen camera clearing to blue, then a higher-depth one over the left half.
    GameObject& a = GameObject::Create("Back");
    auto& back = a.AddComponent<render::Camera>();
    back.clearFlags = render::CameraClearFlags::SolidColor;
    back.backgroundColor = {0, 0, 1, 1};
    back.depth = 0;
    GameObject& b = GameObject::Create("Front");
    auto& front = b.AddComponent<render::Camera>();
    front.clearFlags = render::CameraClearFlags::SolidColor;
    front.backgroundColor = {0, 1, 0, 1};
    front.depth = 1;
    // The rectangle is in fractions of the screen: x 0 to 270 of 540, full height, which puts this
    // view's centre at pixel (135, 480). Its clear must stay inside the rectangle for the right
    // half to remain blue.
    front.rect = {0, 0, 0.5f, 1};
    front.orthographic = true;
    auto white = std::make_shared<render::Material>();
    // This scene has no light, so the quad is unlit to come out plain white.
    white->lit = false;
    GameObject& quad = GameObject::Create("Quad");
    quad.transform().SetPosition({0, 0, 5});
    quad.AddComponent<render::MeshFilter>().mesh = render::Mesh::Quad();
    quad.AddComponent<render::MeshRenderer>().sharedMaterial = white;
    quad.SetLayer(3);
    // Clears bit 3, the quad's layer, and leaves the other layers visible to this camera.
    back.cullingMask = ~(1 << 3);  // only the front camera draws it
    render::ImageData img = Frame();
    EXPECT_TRUE(Near(At(img, 400, 100), {0, 0, 1})) << "right half: the back camera";
    EXPECT_TRUE(Near(At(img, 20, 100), {0, 1, 0})) << "left half: the front camera";
    EXPECT_TRUE(Near(At(img, 135, 480), {1, 1, 1})) << "the quad at the front view's centre";
    EXPECT_TRUE(Near(At(img, 405, 480), {0, 0, 1})) << "culled for the back camera";

    // A folder of this run's own: two test runs at once must not read each other's shot.
    auto dir = std::filesystem::temp_directory_path() / ("render_capture_test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(renderer->RequestCapture(path));
    // The request comes before the drawing: these frames give the renderer the chance to write the
    // file that is loaded next.
    Frame(1);
    std::string error;
    auto shot = render::ImageData::Load(path, error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->width(), kWidth);
    // Read by image row, without At's flip; the row's direction doesn't matter here because the
    // left edge is green from top to bottom.
    EXPECT_TRUE(Near(shot->GetPixel(20, 100), {0, 1, 0}));
    std::filesystem::remove_all(dir);
}

}  // namespace
