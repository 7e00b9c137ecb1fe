// Headless checks of the renderer's parts: camera maths, particles, trails, images, meshes,
// fonts and text layout, and the draw lists the scene and the interface produce.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasRenderer.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Mask.h"
#include "engine/gui/SpriteAtlas.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/null/NullBackend.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace render = engine::render;
namespace gui = engine::gui;

// Gives each test its own world, built before SetUp, for the objects it creates. The screen size
// is shared by the process, so it is set both before and after; the pixel positions expected below
// assume 1080 by 1920.
class RenderParts : public ::testing::Test {
protected:
    void SetUp() override { engine::Screen::SetSize(1080, 1920); }
    void TearDown() override { engine::Screen::SetSize(1080, 1920); }
    engine::World world;
};

TEST_F(RenderParts, CameraMapsWorldToScreenAndBack) {
    GameObject& go = GameObject::Create("Camera");
    go.transform().SetPosition({1, 2, -10});
    auto& cam = go.AddComponent<render::Camera>();
    for (bool ortho : {false, true}) {
        cam.orthographic = ortho;
        Vector3 centre = cam.WorldToScreenPoint({1, 2, 0});
        // The point lies straight ahead of the camera, so both projections put it at half the
        // width and half the height.
        EXPECT_NEAR(centre.x, 540, 0.01f);
        EXPECT_NEAR(centre.y, 960, 0.01f);
        EXPECT_NEAR(centre.z, 10, 1e-4f) << "z is the distance in front";
        // This point is off the axis and 17 units in front of the camera. The screen point keeps
        // that depth in z, without which the way back could not choose a point along the pixel's
        // ray.
        Vector3 p{3, -1, 7};
        Vector3 s = cam.WorldToScreenPoint(p);
        Vector3 back = cam.ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
        EXPECT_NEAR(back.z, p.z, 1e-3f);
    }
    cam.orthographic = false;
    // Upper edge of a 60-degree view at distance 10: tan(30) * 10 above the centre.
    EXPECT_NEAR(cam.WorldToScreenPoint({1, 2 + 10 * std::tan(30 * engine::kDeg2Rad), 0}).y, 1920, 0.05f);
    cam.rect = {0.5f, 0, 0.5f, 1};
    // The right half starts at 540 and is 540 wide, so its centre is 540 + 270 = 810.
    EXPECT_NEAR(cam.WorldToScreenPoint({1, 2, 0}).x, 810, 0.01f) << "the viewport's centre";
    EXPECT_EQ(render::Camera::main(), &cam);
}

TEST_F(RenderParts, ParticlesBurstAgeAndDieWithoutTouchingTheGameRandom) {
    // Notes the first value seed 7 gives and seeds again. The last check of the test then fails if
    // any particle code has drawn from the game's generator.
    engine::Random::InitState(7);
    float expected = engine::Random::value();
    engine::Random::InitState(7);

    GameObject& go = GameObject::Create("Effect");
    auto& ps = go.AddComponent<render::ParticleSystem>();
    ps.looping = false;
    ps.duration = 1;
    ps.rateOverTime = 0;
    // With no steady rate, particles come only from these bursts: 30 at the start and 20 half a
    // second in.
    ps.bursts = {{0, 30}, {0.5f, 20}};
    ps.startLifetime = 1;
    ps.maxParticles = 40;
    ps.colorOverLifetimeEnabled = true;
    ps.colorOverLifetime = render::Gradient::FromTo({1, 1, 1, 1}, {1, 0, 0, 0});
    ps.sizeOverLifetimeEnabled = true;
    ps.Play();
    ps.Simulate(0.1f);
    EXPECT_EQ(ps.particleCount(), 30);
    ps.Simulate(0.5f);
    // At 0.6 s the second burst finds 30 particles alive, so only 10 of its 20 fit.
    EXPECT_EQ(ps.particleCount(), 40) << "capped at maxParticles";
    const auto& p = ps.particles().front();
    // Lifetime is 1, so age equals the share of life used; green fades from 1 to 0 over it, and
    // the default size curve falls the same way.
    EXPECT_NEAR(ps.ColorOf(p).g, 1 - p.age, 1e-4f);
    EXPECT_NEAR(ps.SizeOf(p), 1 - p.age, 1e-4f);
    ps.Simulate(0.5f);
    // At 1.1 s the 30 particles born at 0 are gone and the 10 born at 0.5 s remain.
    EXPECT_EQ(ps.particleCount(), 10) << "the first burst has lived its second";
    ps.Simulate(1.0f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive()) << "a one-shot effect ends when its particles are gone";
    EXPECT_FLOAT_EQ(engine::Random::value(), expected);
}

TEST_F(RenderParts, LoopingEmitsAtItsRateAndStopLetsParticlesRunOut) {
    GameObject& go = GameObject::Create("Smoke");
    auto& ps = go.AddComponent<render::ParticleSystem>();
    ps.rateOverTime = 20;
    ps.startLifetime = 0.5f;
    ps.duration = 1;
    // 25 steps of 0.02 s make 0.5 s.
    for (int i = 0; i < 25; ++i) ps.Simulate(0.02f);
    EXPECT_EQ(ps.particleCount(), 10) << "0.5 s of life at 20 a second";
    // Stop ends emission only; the particles already out keep the system alive until they expire.
    ps.Stop();
    EXPECT_TRUE(ps.IsAlive());
    // 30 steps make 0.6 s, longer than the 0.5 s lifetime, so even the newest particle runs out.
    for (int i = 0; i < 30; ++i) ps.Simulate(0.02f);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(RenderParts, TrailKeepsRecentPointsOnly) {
    GameObject& go = GameObject::Create("Ball");
    auto& trail = go.AddComponent<render::TrailRenderer>();
    trail.time = 0.1f;
    for (int i = 0; i < 20; ++i) {
        go.transform().SetPosition({0, 0, i * 1.0f});
        world.Frame(0.02);
    }
    // A trail of 0.1 s at 0.02 s a frame spans five frames. The point right at the age limit may
    // go either way through rounding, so five or six are accepted.
    EXPECT_GE(trail.points().size(), 5u);
    EXPECT_LE(trail.points().size(), 6u);
    EXPECT_FLOAT_EQ(trail.points().back().position.z, 19);
    // With no new points, ten frames (0.2 s) outlast the trail time and the old points must go
    // although the object stands still.
    trail.emitting = false;
    for (int i = 0; i < 10; ++i) world.Frame(0.02);
    EXPECT_TRUE(trail.points().empty());
}

TEST_F(RenderParts, ImagesRefuseBadDataAndRoundTripThroughPng) {
    std::string error;
    const std::uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(render::ImageData::Decode(junk, sizeof junk, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(render::ImageData::Load("/nonexistent/x.png", error));
    EXPECT_NE(error.find("/nonexistent/x.png"), std::string::npos);

    render::ImageData img(3, 2, Color(0, 0, 1, 1));
    // A single red pixel in one corner of a non-square image makes a flip, a swap of the axes or a
    // swap of red and blue show in the comparison.
    img.SetPixel(2, 1, Color(1, 0, 0, 1));
    auto path = testing::TempDir() + "/round.png";
    ASSERT_TRUE(img.WritePng(path));
    auto back = render::ImageData::Load(path, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->pixels(), img.pixels());
    engine::LogCapture log;
    // An image without pixels is refused with a logged reason.
    EXPECT_FALSE(render::ImageData().WritePng(path));
    EXPECT_TRUE(log.Contains("empty image"));
}

// A write that runs out of room (here a file size limit, as a full disk would) is a failure and
// leaves no picture behind, not an empty file reported as written.
TEST_F(RenderParts, APictureThatCannotBeWrittenWholeIsAFailure) {
    // The process id keeps test runs going on at the same time from sharing the file.
    const std::string path = testing::TempDir() + "/cut-" + std::to_string(::getpid()) + ".png";
    // The size limit holds for a whole process, so it is set in a child, which reports back
    // through its exit status.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal kills the process at the limit. Ignored, it lets the write fail
        // with an error that WritePng can notice.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        render::ImageData img(64, 64, Color(0, 0, 0, 1));
        // Red changes from pixel to pixel, so the picture cannot compress to fit in 64 bytes.
        for (int i = 0; i < 64 * 64; ++i)
            img.SetPixel(i % 64, i / 64, Color((i * 37 % 255) / 255.0f, 0, 0, 1));
        const bool written = img.WritePng(path);
        // Leaves at once, without running exit handlers or destructors copied from the parent.
        // Status 0 needs both a reported failure and no file left behind.
        std::_Exit(!written && !std::filesystem::exists(path) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // WEXITSTATUS means something only if the child exited normally, so WIFEXITED is tested first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the cut picture was reported as written";
    std::filesystem::remove(path);
}

TEST_F(RenderParts, MeshDropsTrianglesThatPointPastItsVertices) {
    render::Mesh m;
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    engine::LogCapture log;
    // Seven indices: 0, 1, 2 is kept; 0, 1, 9 is dropped because there are only three vertices;
    // the lone 2 makes no triangle. Each of the two problems is logged.
    m.SetTriangles({0, 1, 2, 0, 1, 9, 2});
    EXPECT_EQ(m.triangles().size(), 3u);
    EXPECT_EQ(log.Count("Mesh"), 2);
    auto v = m.version();
    m.RecalculateNormals();
    // Recalculating the normals must raise the version, so a holder of older mesh data can tell
    // that it changed.
    EXPECT_GT(m.version(), v);
    // Counter-clockwise as seen from -z: it faces away, along +z.
    EXPECT_NEAR(m.normals()[0].z, 1, 1e-5f);
}

TEST(Fonts, EveryLanguageOfTheGameHasGlyphs) {
    auto font = render::Font::Default();
    ASSERT_TRUE(font->valid());
    const char* samples[] = {"Play again",      "Jouer encore",  "Nochmal spielen", "Jugar de nuevo",
                             "Jogar novamente", "Chơi lại Việt", "Играть снова",    "もう一度プレイ",
                             "다시 플레이",     "再玩一次",      "再玩一次吧",      "Main lagi",
                             "Tekrar oyna"};
    for (const char* s : samples) {
        // The samples are decoded first because one character may take several bytes.
        for (char32_t c : render::DecodeUtf8(s)) {
            if (c == ' ') continue;
            EXPECT_TRUE(font->HasGlyph(c)) << s << " U+" << std::hex << static_cast<unsigned>(c);
        }
    }
}

TEST(Fonts, MalformedUtf8BecomesReplacementCharacters) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    // Each bad byte gives one replacement character and decoding goes on with the next byte, so
    // the b after \xFF survives. That literal is in two pieces because a hex escape swallows every
    // hex digit after it, b included.
    const Case cases[] = {{"a\xC3\xA9", U"aé"},
                          {"\xFF"
                           "b",
                           U"\uFFFDb"},
                          {"\xE4\xB8", U"\uFFFD\uFFFD"},
                          {"\xC0\xAF", U"\uFFFD\uFFFD"},             // overlong '/'
                          {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}};  // a surrogate
    for (const Case& c : cases) EXPECT_EQ(render::DecodeUtf8(c.in), c.out);
}

TEST(Fonts, LayoutWrapsAlignsAndFits) {
    auto& font = *render::Font::Default();
    render::TextSettings s;
    s.fontSize = 40;
    auto text = render::DecodeUtf8("one two three four five six");
    float oneLine = render::PreferredTextWidth(font, text, 40);
    // The box is half as wide as the text on one line, so it has to wrap. The exact line count
    // depends on the font, so only a minimum is checked.
    auto wrapped = render::LayoutText(font, text, {0, 0, oneLine / 2, 1000}, s);
    EXPECT_GE(wrapped.lineCount, 2);
    EXPECT_LE(wrapped.width, oneLine / 2 + 0.01f);
    // CJK breaks between characters.
    auto cjk = render::DecodeUtf8("你好世界你好世界你好世界");
    // Twelve characters of size 40 need about 480 units, far more than 200, and there is no space
    // to break at.
    auto cjkLayout = render::LayoutText(font, cjk, {0, 0, 200, 1000}, s);
    EXPECT_GE(cjkLayout.lineCount, 2);
    // Right alignment ends lines at the box's right edge.
    s.alignment = render::TextAnchor::UpperRight;
    auto right = render::LayoutText(font, render::DecodeUtf8("ab"), {100, 0, 500, 100}, s);
    // The box starts at 100 and is 500 wide, so the last glyph's position plus its advance must
    // reach 600.
    EXPECT_NEAR(right.glyphs.back().x + font.Advance('b', 40), 600, 0.01f);
    // Best fit picks the largest size whose lines fit the box.
    s.bestFit = true;
    s.minSize = 10;
    s.maxSize = 200;
    s.wrap = false;
    auto fit = render::LayoutText(font, text, {0, 0, 300, 300}, s);
    EXPECT_LE(fit.width, 300.01f);
    // One size larger would overflow the width, which shows that the chosen size is the largest
    // and not merely one that fits.
    EXPECT_GT(render::PreferredTextWidth(font, text, fit.fontSize + 1), 300);
    // With wrapping on, a word that fits the box only cut in two is shrunk instead: a header
    // value like "15/9" stays on one line.
    render::TextSettings w;
    w.bestFit = true;
    w.minSize = 10;
    w.maxSize = 50;
    w.wrap = true;
    w.truncateVertical = true;
    auto value = render::DecodeUtf8("15/9");
    // At the largest size the value is a quarter wider than this box, so it must either shrink or
    // break.
    const float boxWidth = render::PreferredTextWidth(font, value, 50) * 0.8f;
    auto shrunk = render::LayoutText(font, value, {0, 0, boxWidth, 90}, w);
    EXPECT_EQ(shrunk.lineCount, 1);
    EXPECT_LT(shrunk.fontSize, 50);
    EXPECT_LE(shrunk.width, boxWidth + 0.01f);
    // Sentences still wrap at their spaces at the largest size.
    auto sentence = render::LayoutText(font, render::DecodeUtf8("one two"), {0, 0, boxWidth, 200}, w);
    EXPECT_EQ(sentence.lineCount, 2);
    // Truncate keeps whole lines only.
    render::TextSettings t;
    t.fontSize = 40;
    t.truncateVertical = true;
    // The box is two and a half lines high, so the third line would be cut through and is left out
    // with the fourth.
    auto cut = render::LayoutText(font, render::DecodeUtf8("a\nb\nc\nd"),
                                  {0, 0, 100, font.LineHeight(40) * 2.5f}, t);
    EXPECT_EQ(cut.lineCount, 2);
}

// Adds a canvas and builds interface batches directly, with no renderer. Images made here sit in
// the middle of the screen, at (540, 960), which the expected positions rely on.
class InterfaceDrawList : public RenderParts {
protected:
    void SetUp() override {
        // The base sets the screen size and has to run before the canvas is made.
        RenderParts::SetUp();
        GameObject& go = GameObject::CreateWith<gui::RectTransform>("Canvas");
        go.AddComponent<gui::Canvas>();
        root = static_cast<gui::RectTransform*>(&go.transform());
    }
    // Without a parent the image goes under the canvas root, after those made earlier, so creation
    // order is also sibling order.
    gui::Image& Make(const char* name, Vector2 size, gui::RectTransform* parent = nullptr) {
        GameObject& go = GameObject::CreateWith<gui::RectTransform>(name, parent ? parent : root);
        static_cast<gui::RectTransform&>(go.transform()).sizeDelta = size;
        return go.AddComponent<gui::Image>();
    }
    render::FrameDrawList Build() {
        render::FrameDrawList f;
        gui::BuildInterfaceBatches(f);
        return f;
    }
    // Counts six indices, two triangles, as one quad over all batches.
    static int Quads(const render::FrameDrawList& f) {
        int n = 0;
        for (auto& b : f.ui) n += static_cast<int>(b.indices.size() / 6);
        return n;
    }
    gui::RectTransform* root = nullptr;
};

TEST_F(InterfaceDrawList, FilledSlicedAndFadedImages) {
    auto& filled = Make("Bar", {400, 100});
    filled.type = gui::Image::Type::Filled;
    filled.fillAmount = 0.5f;
    auto f = Build();
    ASSERT_EQ(Quads(f), 1);
    float minX = 1e9f, maxX = -1e9f;
    for (auto& v : f.ui[0].vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
    }
    // The bar is 400 wide and centred on 540, so it spans 340 to 740; filled by half from the left
    // it ends at 540.
    EXPECT_NEAR(minX, 340, 0.01f);
    EXPECT_NEAR(maxX, 540, 0.01f);
    filled.fillOrigin = 1;
    // An empty bar draws no quad at all, and it stays empty so that the counts below belong to the
    // sliced frame alone.
    filled.fillAmount = 0;
    EXPECT_EQ(Quads(Build()), 0);

    auto& sliced = Make("Frame", {300, 300});
    sliced.sprite =
        gui::Sprite::FromPixels("s", render::TexturePixels::From(render::ImageData(30, 30, Color::White())));
    // Borders of 10 cut the 30 by 30 sprite into three columns and three rows: nine quads, or
    // eight without the centre.
    sliced.sprite->border = {10, 10, 10, 10};
    sliced.type = gui::Image::Type::Sliced;
    EXPECT_EQ(Quads(Build()), 9);
    sliced.fillCenter = false;
    EXPECT_EQ(Quads(Build()), 8);

    // The group sits on the canvas root, so its alpha multiplies that of every image below it:
    // white at 0.5 gives 0.5.
    auto& group = root->gameObject().AddComponent<gui::CanvasGroup>();
    group.alpha = 0;
    EXPECT_EQ(Quads(Build()), 0) << "a group at alpha 0 draws nothing";
    group.alpha = 0.5f;
    auto half = Build();
    ASSERT_FALSE(half.ui.empty());
    EXPECT_NEAR(half.ui[0].vertices[0].color.a, 0.5f, 1e-5f);
}

TEST_F(InterfaceDrawList, RadialFillCoversItsShareOfTheTurn) {
    auto& dial = Make("Dial", {200, 200});
    dial.type = gui::Image::Type::Filled;
    dial.fillMethod = gui::Image::FillMethod::Radial360;
    dial.fillOrigin = 2;  // from the top, clockwise: a quarter fills the upper right
    dial.fillAmount = 0.25f;
    auto f = Build();
    ASSERT_EQ(f.ui.size(), 1u);
    // A full turn is made of 64 pieces, as checked below, so a quarter takes 16.
    EXPECT_EQ(f.ui[0].indices.size() / 6, 16u);
    for (auto& v : f.ui[0].vertices) {
        // The dial's centre is (540, 960) and y grows upwards, so the upper right quarter has no
        // vertex below either value. The small margin allows for rounding.
        EXPECT_GE(v.position.x, 540 - 1e-3f);
        EXPECT_GE(v.position.y, 960 - 1e-3f);
    }
    dial.fillAmount = 1;
    EXPECT_EQ(Build().ui[0].indices.size() / 6, 64u);
}

TEST_F(InterfaceDrawList, MasksClipAndDrawOrderFollowsTheHierarchy) {
    auto& window = Make("Window", {200, 200});
    window.gameObject().AddComponent<gui::Mask>();
    window.color = {1, 0, 0, 1};
    // Twice as wide as the window it sits in, so it would stick out on both sides without the
    // clip.
    auto& inside = Make("Inside", {400, 50}, window.rectTransform());
    inside.color = {0, 1, 0, 1};
    auto& after = Make("After", {10, 10});
    after.color = {0, 0, 1, 1};
    auto f = Build();
    // The three images do not merge into one batch, because the middle one is clipped and its
    // neighbours are not.
    ASSERT_EQ(f.ui.size(), 3u);
    EXPECT_FALSE(f.ui[0].clip);
    EXPECT_EQ(f.ui[0].vertices[0].color, Color(1, 0, 0, 1));
    ASSERT_TRUE(f.ui[1].clip);
    // The window is 200 wide around 540, so the clip starts at 440; the third entry is its width,
    // not its right edge.
    EXPECT_EQ(f.ui[1].clipRect[0], 440);
    EXPECT_EQ(f.ui[1].clipRect[2], 200);
    EXPECT_EQ(f.ui[2].vertices[0].color, Color(0, 0, 1, 1)) << "a later sibling draws last";
    window.gameObject().GetComponent<gui::Mask>()->showMaskGraphic = false;
    // Hiding the mask's graphic removes only the window's own image; its child and the later
    // sibling are still drawn.
    EXPECT_EQ(Build().ui.size(), 2u);
}

TEST(SpriteAtlases, ParseFindsSpritesAndRefusesBadRegions) {
    auto pixels = render::TexturePixels::From(render::ImageData(64, 32));
    std::string error;
    auto atlas = gui::SpriteAtlas::Parse(
        "ui", R"({"texture":"ui.png","sprites":[{"name":"a","x":0,"y":0,"w":32,"h":32,"border":[4,4,4,4]},
                                                  {"name":"b","x":32,"y":0,"w":32,"h":16}]})",
        pixels, error);
    ASSERT_TRUE(atlas) << error;
    ASSERT_TRUE(atlas->GetSprite("b"));
    // Sprite b starts at pixel 32 of a 64 pixel wide texture: 32 / 64 = 0.5.
    EXPECT_FLOAT_EQ(atlas->GetSprite("b")->uv().x, 0.5f);
    EXPECT_FLOAT_EQ(atlas->GetSprite("a")->border.left, 4);
    EXPECT_EQ(atlas->GetSprite("missing"), nullptr);
    // The cases are text that is not JSON, a region 65 wide on a 64 wide texture, a negative x,
    // and an entry with neither name nor size.
    const char* bad[] = {"not json", R"({"sprites":[{"name":"a","x":0,"y":0,"w":65,"h":10}]})",
                         R"({"sprites":[{"name":"a","x":-1,"y":0,"w":5,"h":5}]})",
                         R"({"sprites":[{"x":0}]})"};
    for (const char* b : bad) {
        // Cleared each round, so a message left by the case before cannot pass for this one's.
        error.clear();
        EXPECT_FALSE(gui::SpriteAtlas::Parse("bad", b, pixels, error)) << b;
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(RenderParts, ScenePassesSortCamerasAndHonourLayersAndBlend) {
    GameObject& c1 = GameObject::Create("Ui camera");
    auto& top = c1.AddComponent<render::Camera>();
    // The camera made first gets the higher depth, so an order taken from creation would fail the
    // check below.
    top.depth = 5;
    top.cullingMask = 1 << 5;
    GameObject& c2 = GameObject::Create("Main");
    c2.transform().SetPosition({0, 0, -10});
    c2.AddComponent<render::Camera>().depth = -1;
    auto glass = std::make_shared<render::Material>();
    glass->blend = render::BlendMode::Transparent;
    GameObject& cube = GameObject::Create("Cube");
    cube.AddComponent<render::MeshFilter>().mesh = render::Mesh::Cube();
    auto& mr = cube.AddComponent<render::MeshRenderer>();
    mr.sharedMaterial = glass;
    GameObject& behind = GameObject::Create("Behind camera");
    // The main camera stands at z -10 and looks along +z, so this cube is 40 units behind it.
    behind.transform().SetPosition({0, 0, -50});
    behind.AddComponent<render::MeshFilter>().mesh = render::Mesh::Cube();
    behind.AddComponent<render::MeshRenderer>();

    GameObject& aside = GameObject::Create("Far to the side");
    // At distance 10 the view reaches only a few units to either side, so a cube at x 40 is well
    // outside.
    aside.transform().SetPosition({40, 0, 0});
    aside.AddComponent<render::MeshFilter>().mesh = render::Mesh::Cube();
    aside.AddComponent<render::MeshRenderer>();

    render::FrameDrawList f;
    f.width = 1080;
    f.height = 1920;
    render::BuildScenePasses(f);
    ASSERT_EQ(f.passes.size(), 2u);
    EXPECT_FLOAT_EQ(f.passes[0].position.z, -10) << "lower depth draws first";
    ASSERT_EQ(f.passes[0].items.size(), 1u) << "cubes behind the camera or beside the view are skipped";
    EXPECT_EQ(f.passes[0].items[0].surface.blend, render::BlendMode::Transparent);
    EXPECT_TRUE(f.passes[1].items.empty()) << "layer 0 is not in the second camera's mask";
    // A per-renderer material copy leaves the shared one alone.
    mr.material()->color = {0, 1, 0, 1};
    EXPECT_EQ(glass->color, Color::White());
    // Asking for the renderer's own material also replaced sharedMaterial with the copy, so the
    // renderer no longer points at glass.
    EXPECT_NE(mr.sharedMaterial, glass);
}

TEST_F(RenderParts, HeadlessRendererTakesNoScreenshots) {
    render::RenderSystem renderer(world, std::make_unique<render::NullBackend>());
    engine::LogCapture log;
    EXPECT_FALSE(renderer.RequestCapture(testing::TempDir() + "/never.png"));
    EXPECT_TRUE(log.Contains("Screenshot needs the window"));
    // A frame runs after the refusal to show that the request was not kept and written later.
    world.Frame(0.02);
    EXPECT_EQ(renderer.capturesWritten(), 0);
}

// A backend that only counts the frames it is given.
class CountingBackend final : public render::RenderBackend {
public:
    explicit CountingBackend(int& draws) : draws_(draws) {}
    const char* name() const override { return "counting"; }
    bool draws() const override { return true; }
    void Draw(const render::FrameDrawList&) override { ++draws_; }
    // Hands back a small picture with pixels in it, since WritePng refuses an empty one and the
    // capture would not count.
    bool ReadPixels(render::ImageData& out) override {
        out = render::ImageData(2, 2, Color::White());
        return true;
    }

private:
    // Refers to the test's own counter, because the renderer takes ownership of the backend; the
    // counter must outlive both.
    int& draws_;
};

TEST_F(RenderParts, ASparseRendererDrawsTheDueScreenshotsAndTwoFramesASecond) {
    // Declared before the renderer, whose backend keeps a reference to it.
    int draws = 0;
    render::RenderSystem renderer(world, std::make_unique<CountingBackend>(draws));
    renderer.DrawOnlyWhenDue(0.5);
    renderer.ScheduleCaptures({{0.3, "0.3"}}, testing::TempDir() + "/sparse");
    int presented = 0;
    for (int i = 0; i < 50; ++i) {  // one second
        world.Frame(0.02);
        if (renderer.drewLastFrame()) ++presented;
    }
    // The first frame, the one at 0.3 s with its screenshot, and half a second after that.
    EXPECT_EQ(draws, 3);
    // drewLastFrame must be true for exactly the frames the backend received, since a caller can
    // use it to decide whether to present.
    EXPECT_EQ(presented, draws);
    EXPECT_EQ(renderer.capturesWritten(), 1);
}

}  // namespace
