// The ad stand-in's placeholder in a real window (run under Xvfb by tests/flows/render_xvfb.sh):
// it covers every screen of the game while a video shows and is gone once it closes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gles3/Gles3Backend.h"
#include "engine/sdk/Ads.h"

namespace {

namespace render = engine::render;
namespace gui = engine::gui;
using engine::Color;

// Runs a world and renderer against a real window and judges the result by pixels read back.
// Without a display or window the tests are skipped, not failed.
class AdPlaceholderRender : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the Xvfb flow runs these)";
        std::string error;
        window = engine::Window::Open("ad placeholder", 540, 960, error);
        if (!window) GTEST_SKIP() << "no window: " << error;
        auto backend = std::make_unique<render::Gles3Backend>();
        // The window is opened first because the backend's GL calls need a current context.
        ASSERT_TRUE(backend->ok());
        world = std::make_unique<engine::World>();
        renderer = std::make_unique<render::RenderSystem>(*world, std::move(backend));
    }
    void TearDown() override {
        // Teardown runs in reverse: the renderer refers to the world and its backend to the
        // window's context. After a skip the pointers are null and reset does nothing.
        renderer.reset();
        world.reset();
        engine::Screen::SetSize(1080, 1920);
        window.reset();
    }
    // Steps the given number of 0.02 s frames, then returns the pixel halfway across and at a
    // third of the height.
    Color Middle(int frames = 3) {
        for (int i = 0; i < frames; ++i) {
            window->PollEvents(*world);
            engine::Input::BeginFrame();
            world->Frame(0.02);
            window->Present();
        }
        // Draws once more without advancing time or presenting, because the back buffer's content
        // is undefined after a swap.
        world->Frame(0.0);
        render::ImageData img;
        EXPECT_TRUE(renderer->backend().ReadPixels(img));
        return img.GetPixel(img.width() / 2, img.height() / 3);
    }
    // Allows 0.05 per channel, about 12 steps of 255, and ignores alpha.
    static bool Near(Color a, Color b) {
        return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f && std::abs(a.b - b.b) < 0.05f;
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<render::RenderSystem> renderer;
};

TEST_F(AdPlaceholderRender, CoversTheGameWhileTheVideoShowsAndGoesWhenItCloses) {
    engine::sdk::AdScript script;
    script.loadSeconds = 0;
    script.showSeconds = 0.1;
    engine::sdk::ScopedAdScript scope(script);

    auto& cam = engine::GameObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    auto& camera = cam.AddComponent<render::Camera>();
    camera.clearFlags = render::CameraClearFlags::SolidColor;
    // Blue background, white panel and near-black placeholder differ clearly, so one pixel tells
    // which is in front.
    camera.backgroundColor = {0, 0, 1, 1};
    // A screen of the game: a white panel over the whole canvas.
    auto& ui = engine::GameObject::CreateWith<gui::RectTransform>("GameCanvas");
    ui.AddComponent<gui::Canvas>();
    auto& panel = engine::GameObject::CreateWith<gui::RectTransform>("Panel", &ui.transform());
    auto& rt = static_cast<gui::RectTransform&>(panel.transform());
    rt.SetAnchors({0, 0}, {1, 1});
    rt.sizeDelta = {0, 0};
    panel.AddComponent<gui::Image>().color = {1, 1, 1, 1};
    ASSERT_TRUE(Near(Middle(), {1, 1, 1, 1}));

    // Declared before ad, so the reference captured by the callback outlives it.
    bool closed = false;
    auto ad = std::make_shared<engine::sdk::RewardedAd>("");
    ad->OnAdClosed = [&] { closed = true; };
    ad->LoadAd({});
    Middle(2);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    // One 0.02 s frame stays well inside the 0.1 s the video shows.
    EXPECT_TRUE(Near(Middle(1), {0.05f, 0.05f, 0.08f, 1})) << "the placeholder is on top";
    // Fifteen frames make 0.3 s, three times the show time.
    Middle(15);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(Near(Middle(), {1, 1, 1, 1})) << "the game shows again";
}

}  // namespace
