#pragma once
// Interface text: UTF-8, any of the game's languages (the default font falls back from DejaVu
// Sans to WenQuanYi Micro Hei), aligned in its rectangle, wrapped at its width or running on,
// optionally sized to fit between two sizes. Sizes are in canvas units.

#include <memory>
#include <string>

#include "engine/gui/Graphic.h"
#include "engine/render/TextLayout.h"

namespace engine::gui {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
public:
    Text() = default;
    Text(const Text& o);

    std::string text;
    int fontSize = 40;
    render::TextAnchor alignment = render::TextAnchor::UpperLeft;
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    std::shared_ptr<render::Font> font;  // the default font when empty

    void Populate(QuadSink& sink, Rect rect, Color tint) override;
    float preferredSize(int axis) override;
    float preferredWidth() { return preferredSize(0); }
    float preferredHeight() { return preferredSize(1); }
    // The layout for the current rectangle (cached while nothing changes).
    const render::TextLayoutResult& Layout();
    // The size best fit chose last, or fontSize.
    float shownFontSize() { return Layout().fontSize; }

private:
    render::Font& UsedFont();
    render::TextSettings Settings() const;

    struct Cache {
        std::string text;
        Rect rect;
        int fontSize = -1, minSize = 0, maxSize = 0;
        float lineSpacing = 0;
        int flags = -1;
        render::TextAnchor alignment{};
        render::Font* font = nullptr;
        std::u32string decoded;
        render::TextLayoutResult result;
    };
    Cache cache_;
};

}  // namespace engine::gui
