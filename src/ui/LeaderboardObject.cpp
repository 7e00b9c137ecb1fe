/*
 * Builds the row template and fills a spawned copy of it. RegisterPrefab names the children and
 * Init finds them by those names, so a rename has to be made in both. The caller sets itemInfor
 * before Init, which reads the name, scores and photo address from it and then hands the avatar to
 * the board window. The window compares layoutCount to tell whether the row has been reused in the
 * meantime.
 */
#include "ui/LeaderboardObject.h"

#include "engine/assets/Resources.h"
#include "engine/gui/Mask.h"
#include "engine/render/Material.h"
#include "ui/LeaderboardUI.h"
#include "ui/UIBuild.h"
#include "ui/WindowLook.h"

using engine::GameObject;
using window_look::ChildOf;

namespace {

// Indexed by the row's place, so the order is first, second, third and the length must match the
// medal test in Init.
constexpr const char* kMedals[] = {"medal_gold", "medal_silver", "medal_bronze"};
constexpr engine::Color kRow{0.17f, 0.16f, 0.33f, 0.96f};

}  // namespace

void LeaderboardObject::Init(int Id, const std::string& boardId) {
    // Raised before the avatar is asked for at the end, so the new request records the new count
    // and requests from earlier layouts no longer match it.
    ++layoutCount_;
    const engine::Transform* root = &transform();
    lbId = ChildOf<engine::gui::Text>(root, "Id");
    sprTop = ChildOf<engine::gui::Image>(root, "Top");
    sprAvatar = ChildOf<engine::gui::RawImage>(root, "Avatar/Mask/Pic");
    lbName = ChildOf<engine::gui::Text>(root, "Name");
    lbScore = ChildOf<engine::gui::Text>(root, "Score");

    // A reused row still holds the last entry's picture. The placeholder covers it until the new
    // one comes, and stays if none does.
    if (sprAvatar) sprAvatar->texture = LeaderboardUI::AvatarHolder();
    // Places 0 to 2 show a medal and hide the number; place 3 hides the medal and shows "4.". Both
    // objects are switched on each layout because the row may have had the other kind of place
    // before.
    const bool medal = Id >= 0 && Id < 3;
    if (sprTop) {
        sprTop->gameObject().SetActive(medal);
        if (medal) window_look::Paint(sprTop.get(), window_look::UISprite(kMedals[Id]));
    }
    if (lbId) {
        lbId->gameObject().SetActive(!medal);
        lbId->text = std::to_string(Id + 1) + ".";
    }
    if (lbName) lbName->text = itemInfor.name;
    // Uses find so that a board the entry has no score for is shown as 0 without adding an entry
    // to the map.
    auto score = itemInfor.scores.find(boardId);
    if (lbScore)
        lbScore->text = "Score: " + std::to_string(score == itemInfor.scores.end() ? 0 : score->second);
    if (LeaderboardUI::Instance) LeaderboardUI::Instance->LoadAvatar(sprAvatar, itemInfor.photoUrl, Id);
}

void LeaderboardObject::RegisterPrefab() {
    if (engine::Resources::HasPrefab(kPrefabPath)) return;
    engine::Resources::RegisterUIPrefab(kPrefabPath, [](GameObject& root) {
        UIBuild::RectOf(root).sizeDelta = {kWidth, kHeight};
        root.AddComponent<engine::gui::Image>().color = kRow;

        // The number and the medal share one position, as Init shows one of the two.
        auto& id = UIBuild::Label(root, "Id", {130, 110}, 60, "4.");
        id.transform().SetLocalPosition({-330, 0, 0});
        auto& top = UIBuild::Panel(root, "Top", {120, 120}, {1, 1, 1, 1}, "medal_gold");
        top.raycastTarget = false;
        top.transform().SetLocalPosition({-330, 0, 0});

        auto& avatar = UIBuild::Panel(root, "Avatar", {156, 156}, {1, 1, 1, 0.9f});
        avatar.raycastTarget = false;
        avatar.transform().SetLocalPosition({-175, 0, 0});
        auto& mask = UIBuild::Rect(avatar.gameObject(), "Mask", {144, 144});
        mask.gameObject().AddComponent<engine::gui::RectMask2D>();
        auto& pic = UIBuild::Rect(mask.gameObject(), "Pic", {144, 144})
                        .gameObject()
                        .AddComponent<engine::gui::RawImage>();
        pic.raycastTarget = false;

        auto& name = UIBuild::Label(root, "Name", {480, 80}, 50, "");
        name.alignment = engine::render::TextAnchor::MiddleLeft;
        name.transform().SetLocalPosition({160, 38, 0});
        auto& score = UIBuild::Label(root, "Score", {480, 70}, 44, "Score: 0");
        score.alignment = engine::render::TextAnchor::MiddleLeft;
        score.color = {1.00f, 0.82f, 0.25f, 1};
        score.transform().SetLocalPosition({160, -42, 0});

        root.AddComponent<LeaderboardObject>();
    });
}
