#include "UiFixture.h"
#include "engine/gui/RectTransform.h"
#include "ui/NoticeMessage.h"

namespace uitest {
namespace {

using Layout = UiFixture;

// Every button of the service and of the notice is big enough to hit and lies on the canvas.
TEST_F(Layout, ButtonsAreTallEnoughAndOnScreen) {
    ui->ShowNoticeMessage(std::string("Hello"));
    Steps(20);
    for (auto size :
         {engine::Vector2{1080, 1920}, engine::Vector2{1080, 2400}, engine::Vector2{1536, 2048}}) {
        engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        const float W = size.x, H = size.y, unit = H / 1920;  // pixels per canvas unit
        engine::gui::Canvas::ForceUpdateCanvases();
        int buttons = 0;
        for (auto* b : ui->gameObject().GetComponentsInChildren<engine::gui::Button>()) {
            auto& rt = static_cast<engine::gui::RectTransform&>(b->transform());
            engine::Vector2 c[4];
            rt.GetWorldCorners(c);
            EXPECT_GE(c[2].y - c[0].y, 120 * unit - 0.01f) << b->name();
            EXPECT_GE(c[0].x, 0) << b->name() << " " << W;
            EXPECT_LE(c[2].x, W) << b->name() << " " << W;
            EXPECT_GE(c[0].y, 0) << b->name();
            EXPECT_LE(c[2].y, H - 60 * unit) << b->name() << ": clear of the status bar";
            ++buttons;
        }
        EXPECT_EQ(buttons, 4) << "three header buttons and the notice's";
    }
}

}  // namespace
}  // namespace uitest
