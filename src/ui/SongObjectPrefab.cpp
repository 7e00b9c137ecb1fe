// The song row template: a 1000 x 270 card on the 1080-wide canvas (rows sit 290 apart), the
// song picture as the card itself, texts on the left, the one offered button on the right.
// Game logic finds every part by name; the numbers here are only the look.

#include "app/LocalizedText.h"
#include "engine/assets/Resources.h"
#include "engine/gui/Text.h"
#include "ui/SongObject.h"
#include "ui/UIBuild.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::gui::Image;
using engine::gui::Text;
using engine::render::TextAnchor;

namespace {

constexpr Vector2 kRowSize{1000, 270};
constexpr Color kCard{0.16f, 0.19f, 0.33f, 1};
constexpr Color kFrame{1, 1, 1, 0.12f};
constexpr Color kPlay{0.25f, 0.78f, 0.42f, 1};
constexpr Color kVideo{0.55f, 0.36f, 0.92f, 1};
constexpr Color kRank{0.2f, 0.55f, 0.85f, 1};
constexpr Color kGold{1.0f, 0.8f, 0.2f, 1};
constexpr Color kBadge{0.93f, 0.3f, 0.45f, 1};

void At(engine::Component& c, float x, float y) {
    c.transform().SetLocalPosition({x, y, 0});
}

Text& LeftLabel(GameObject& parent, const char* name, Vector2 size, int fontSize, const char* text = "") {
    Text& t = UIBuild::Label(parent, name, size, fontSize, text);
    t.alignment = TextAnchor::MiddleLeft;
    t.horizontalOverflow = engine::gui::HorizontalWrapMode::Overflow;
    return t;
}

Image& Quiet(Image& img) {
    img.raycastTarget = false;
    return img;
}

void BuildSongTexts(GameObject& root) {
    At(UIBuild::Label(root, "Id", {90, 90}, 56, "1"), -440, 40);
    At(LeftLabel(root, "SongName", {460, 80}, 54), -140, 50);
    Text& level = LeftLabel(root, "Level", {320, 56}, 38);
    At(level, -220, -20);
    auto& lt = level.gameObject().AddComponent<LocalizedText>();
    lt.text = [](GameObject& owner, const std::string& text) {
        if (auto* t = owner.GetComponent<Text>()) t->text = text;
    };
    auto& stars = UIBuild::Rect(root, "Stars", {250, 70});
    At(stars, -250, -80);
    for (int i = 0; i < 3; ++i)
        At(Quiet(UIBuild::Panel(stars.gameObject(), std::to_string(i), {64, 64}, kGold)), -80.0f + 80.0f * i,
           0);
}

void BuildSongButtons(GameObject& root) {
    At(UIBuild::ButtonBox(root, "BtnPlay", {240, 130}, "btn_play", "PLAY"), 360, 0);
    At(UIBuild::ButtonBox(root, "BtnTry", {200, 120}, "btn_try", "TRY"), 133, -55);
    auto& pay = UIBuild::ButtonBox(root, "BtnUnlock", {240, 130}, "btn_unlock");
    At(pay, 360, 0);
    At(Quiet(UIBuild::Panel(pay.gameObject(), "icon", {64, 64}, kGold)), -70, 0);
    At(LeftLabel(pay.gameObject(), "value", {130, 70}, 50, "0"), 30, 0);
    auto& video = UIBuild::ButtonBox(root, "BtnUnlockAds", {240, 130}, "btn_unlock_ads", "FREE");
    video.gameObject().GetComponent<Image>()->color = kVideo;
    At(video, 360, 0);
    auto& rank = UIBuild::ButtonBox(root, "BtnRanking", {140, 120}, "btn_ranking");
    rank.gameObject().GetComponent<Image>()->color = kRank;
    At(rank, 170, 0);
    UIBuild::Label(rank.gameObject(), "Value", {130, 60}, 34, "-");
    auto& login = UIBuild::ButtonBox(root, "BtnFacebookLogin", {320, 130}, "btn_login", "LOG IN");
    At(login, 300, 0);
    auto& reward = UIBuild::Rect(login.gameObject(), "Achievement", {120, 60});
    At(reward, 0, -90);
    UIBuild::Label(reward.gameObject(), "Lb", {120, 60}, 36, "+5");
    auto& eventPrice = UIBuild::ButtonBox(root, "BtnUnlockNote", {240, 130}, "btn_unlock_note", "");
    At(eventPrice, 360, 0);
    UIBuild::Label(eventPrice.gameObject(), "value", {220, 70}, 44, "0");
}

void BuildBadges(GameObject& root) {
    At(UIBuild::Label(root, "ComingSoon", {300, 100}, 40, "COMING SOON"), 330, 0);
    auto& challenge = Quiet(UIBuild::Panel(root, "Challenge", {130, 60}, kBadge, "song_challenge"));
    At(challenge, -400, 105);
    Quiet(UIBuild::Panel(challenge.gameObject(), "Challenge", {120, 50}, {1, 1, 1, 0}));
    auto& unlockBy = UIBuild::Rect(root, "ObjUnlockBySong", {440, 110});
    At(unlockBy, 270, 55);
    At(UIBuild::Label(unlockBy.gameObject(), "Require", {440, 50}, 36, "REQUIRE"), 0, 25);
    At(UIBuild::Label(unlockBy.gameObject(), "Song", {440, 50}, 32), 0, -25);
    auto& eventBadge = Quiet(UIBuild::Panel(root, "NoteEvent", {120, 50}, kBadge, "song_event_badge"));
    At(eventBadge, -260, 105);
    UIBuild::Label(eventBadge.gameObject(), "Text", {120, 50}, 30, "EVENT");
    At(Quiet(UIBuild::Panel(root, "ObjNoteEventId", {60, 60}, kGold, "song_event_id")), -440, -90);
    auto& label = Quiet(UIBuild::Panel(root, "ObjLabel", {140, 56}, kBadge, "label_hot"));
    At(label, 420, 112);
    UIBuild::Label(label.gameObject(), "Lb", {140, 56}, 32, "HOT");
}

void BuildBanner(GameObject& root) {
    auto& banner = UIBuild::Stretch(root, "ObjNoteEvent");
    auto& hit = banner.gameObject().AddComponent<Image>();
    hit.color = {0, 0, 0, 0};
    banner.gameObject().AddComponent<engine::gui::Button>();
    At(UIBuild::Label(banner.gameObject(), "SongName", {600, 60}, 48), -80, 90);
    At(UIBuild::Label(banner.gameObject(), "SongAuthor", {600, 44}, 34), -80, 45);
    At(UIBuild::Label(banner.gameObject(), "SongName1", {600, 60}, 48), -80, 70);
    At(UIBuild::Label(banner.gameObject(), "Time", {240, 50}, 34), 360, 100);
    auto& track = Quiet(UIBuild::Panel(banner.gameObject(), "Track", {760, 30}, {0, 0, 0, 0.4f}));
    At(track, -40, -40);
    auto& fill = Quiet(UIBuild::Panel(banner.gameObject(), "Fill", {760, 30}, kGold, "event_fill"));
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillAmount = 0;
    At(fill, -40, -40);
    auto& steps = UIBuild::Rect(banner.gameObject(), "Step", {760, 150});
    At(steps, -40, -40);
    for (int k = 0; k < 3; ++k) {
        auto& step = UIBuild::Rect(steps.gameObject(), std::to_string(k + 1), {120, 150});
        At(step, -380.0f + 253.3f * (k + 1), 0);
        auto& gift = Quiet(UIBuild::Panel(step.gameObject(), "Gift", {90, 90}, {1, 1, 1, 1}, "event_gift"));
        At(gift, 0, 10);
        for (const char* part : {"Border", "Highlight", "Finish"})
            Quiet(UIBuild::Panel(gift.gameObject(), part, {100, 100}, {1, 1, 1, 0.3f}))
                .gameObject()
                .SetActive(false);
        At(UIBuild::Label(step.gameObject(), "Notes", {120, 40}, 30, "0"), 0, -60);
        At(Quiet(UIBuild::Panel(step.gameObject(), "Pin", {24, 24}, kPlay)), 0, 60);
    }
}

}  // namespace

void SongObject::RegisterPrefab() {
    if (engine::Resources::HasPrefab(kPrefabPath)) return;
    engine::Resources::RegisterUIPrefab(kPrefabPath, [](GameObject& root) {
        UIBuild::RectOf(root).sizeDelta = kRowSize;
        root.AddComponent<Image>().color = kCard;
        Quiet(UIBuild::Panel(root, "Border", kRowSize, kFrame, "song_lock"));
        BuildSongTexts(root);
        BuildSongButtons(root);
        BuildBadges(root);
        BuildBanner(root);
        root.AddComponent<SongObject>();
    });
}
