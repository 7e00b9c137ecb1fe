/*
 * Places UIBuild pieces and ties captions to the language table. The three builders create a piece
 * under the parent and then set its position relative to that parent, returning a reference for
 * further changes. Localize writes the text at once and leaves a LocalizedText component behind to
 * write it again later.
 */
#include "ui/RunScreenLayout.h"

#include "data/LocalizationManager.h"
#include "data/LocalizedText.h"
#include "ui/UIBuild.h"

namespace run_layout {

namespace {
constexpr int kCaptionSize = 52;
}

engine::gui::Image& PanelAt(engine::GameObject& parent, const std::string& name, engine::Vector2 pos,
                            engine::Vector2 size, engine::Color color, const std::string& sprite) {
    auto& img = UIBuild::Panel(parent, name, size, color, sprite);
    img.transform().SetLocalPosition({pos.x, pos.y, 0});
    return img;
}

engine::gui::Text& LabelAt(engine::GameObject& parent, const std::string& name, engine::Vector2 pos,
                           engine::Vector2 size, int fontSize, const std::string& text) {
    auto& t = UIBuild::Label(parent, name, size, fontSize, text);
    t.transform().SetLocalPosition({pos.x, pos.y, 0});
    return t;
}

engine::gui::Button& ButtonAt(engine::GameObject& parent, const std::string& name, engine::Vector2 pos,
                              engine::Vector2 size, const std::string& sprite, const std::string& key,
                              engine::Color color) {
    auto& img = UIBuild::Panel(parent, name, size, color, sprite);
    img.type = engine::gui::Image::Type::Sliced;
    if (img.sprite) img.color = engine::Color::White();  // the picture has its own colour
    img.transform().SetLocalPosition({pos.x, pos.y, 0});
    auto& button = img.gameObject().AddComponent<engine::gui::Button>();
    // An empty key makes no "Text" child, so the caller can build its own caption. Otherwise the
    // caption is inset a little: a 520 by 160 button gets one of 500 by 150.
    if (!key.empty()) {
        auto& caption = UIBuild::Label(img.gameObject(), "Text", {size.x - 20, size.y - 10}, kCaptionSize);
        Localize(caption, key);
    }
    return button;
}

void Localize(engine::gui::Text& text, const std::string& key) {
    text.text = LocalizationManager::GetString(key);
    auto& localized = text.gameObject().AddComponent<LocalizedText>();
    localized.key = key;
    // Looks the label up on the owner passed in rather than capturing the reference, so the
    // callback never holds on to one particular label.
    localized.text = [](engine::GameObject& owner, const std::string& value) {
        if (auto* t = owner.GetComponent<engine::gui::Text>()) t->text = value;
    };
}

}  // namespace run_layout
