/*
 * Builds a leaderboard row and fills it with a name, score, rank and avatar. Setup takes a board
 * entry and SetupMe loose values; both look up the row's parts by name, set the texts and end in
 * ShowAvatar. The picture arrives later through a coroutine, so the row shows a placeholder until
 * then, and keeps it if the address is refused or the download or decoding fails.
 */
#include "ui/BoardItem.h"

#include "data/LocalizationManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gui/Mask.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "ui/LeaderboardUI.h"
#include "ui/UIBuild.h"
#include "ui/WindowLook.h"
#include "ui/UIParts.h"

using engine::GameObject;
using window_look::ChildOf;

namespace {

constexpr engine::Color kRow{0.17f, 0.16f, 0.33f, 0.96f};
// An avatar is a small picture: anything larger is not one.
constexpr std::uint64_t kMaxAvatarBytes = 2u << 20;

// The parameters are taken by value because the coroutine goes on after its caller has returned;
// references could dangle after the first wait.
engine::Routine DownloadPicture(engine::Ref<engine::gui::RawImage> image, std::string url, float delay) {
    co_await engine::WaitForSeconds(delay);
    engine::net::HttpOptions options;
    options.timeoutSeconds = 30;
    options.maxBytes = kMaxAvatarBytes;
    auto request = engine::net::Http::Get(url, options);
    co_await request->Wait();
    if (request->isError()) {
        engine::Log("LoadAvatar: " + request->error());
        co_return;
    }
    std::string error;
    auto picture = engine::render::ImageData::Decode(request->bytes().data(), request->bytes().size(), error);
    if (!picture) {
        engine::Log("LoadAvatar: " + error);
        co_return;
    }
    // The picture object may have been destroyed during the waits, so the Ref is tested before
    // use.
    if (image) image->texture = engine::render::Texture::FromImage("avatar", std::move(*picture));
}

}  // namespace

std::string BoardItem::ScoreText(const std::string& score) {
    std::string text = LocalizationManager::GetString("SCORE_X");
    const std::string mark = "{0}";
    // Replaces every mark. The search resumes behind the inserted text: in "{0} / {0}" with score
    // "42", the first replacement is at 0 and the next search starts at 2. A score that itself
    // held the mark could therefore not loop forever.
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + score.size()))
        text.replace(at, mark.size(), score);
    return text;
}

void BoardItem::LoadPicture(engine::Component& owner, engine::Ref<engine::gui::RawImage> image,
                            const std::string& url, float delay) {
    if (url.empty()) return;  // no picture: the placeholder stays
    if (!LeaderboardUI::IsAvatarAddress(url)) {
        // The address itself is not logged: it may carry the player's tokens.
        engine::Log("LoadAvatar: only http and https addresses are loaded");
        return;
    }
    // The coroutine belongs to owner, so stopping the owner's coroutines also cancels this
    // download.
    owner.StartCoroutine(DownloadPicture(std::move(image), url, delay));
}

// The paths must match the names given in Build.
void BoardItem::FindChildren() {
    const engine::Transform* root = &transform();
    lbRank = ChildOf<engine::gui::Text>(root, "Rank");
    sprAvatar = ChildOf<engine::gui::RawImage>(root, "Avatar/Mask/Pic");
    lbName = ChildOf<engine::gui::Text>(root, "Name");
    lbScore = ChildOf<engine::gui::Text>(root, "Score");
}

void BoardItem::ShowAvatar(const std::string& url) {
    // A picture still on its way is for the entry the row showed before.
    StopAllCoroutines();
    // The placeholder is put back before loading because a reused row would otherwise keep the
    // previous entry's picture when the new address is empty or fails.
    if (sprAvatar) sprAvatar->texture = LeaderboardUI::AvatarHolder();
    LoadPicture(*this, sprAvatar, url);
}

void BoardItem::Setup(const UserEntry& entry, const std::string& boardId) {
    FindChildren();
    itemInfor = entry;
    ui_parts::SetText(lbName, entry.name);
    auto score = entry.scores.find(boardId);
    // An entry without a score on this board shows as 0, while a missing rank shows as "--".
    ui_parts::SetText(lbScore, ScoreText(score == entry.scores.end() ? "0" : std::to_string(score->second)));
    auto rank = entry.ranks.find(boardId);
    ui_parts::SetText(lbRank, rank == entry.ranks.end() ? "--" : std::to_string(rank->second));
    ShowAvatar(entry.photoUrl);
}

void BoardItem::SetupMe(const std::string& name, int score, long rank, const std::string& photoUrl) {
    FindChildren();
    ui_parts::SetText(lbName, name);
    // Unlike in Setup, a score of 0 is shown as "--" here, and so is any rank below 1.
    ui_parts::SetText(lbScore, score < 1 ? "--" : ScoreText(std::to_string(score)));
    ui_parts::SetText(lbRank, rank < 1 ? "--" : std::to_string(rank));
    ShowAvatar(photoUrl);
}

BoardItem& BoardItem::Build(GameObject& root) {
    UIBuild::RectOf(root).sizeDelta = {kWidth, kHeight};
    root.AddComponent<engine::gui::Image>().color = kRow;

    auto& rank = UIBuild::Label(root, "Rank", {120, 100}, 54, "--");
    rank.transform().SetLocalPosition({-340, 0, 0});

    auto& avatar = UIBuild::Panel(root, "Avatar", {130, 130}, {1, 1, 1, 0.9f});
    avatar.raycastTarget = false;
    avatar.transform().SetLocalPosition({-200, 0, 0});
    // The 120 mask inside the 130 panel leaves a rim of 5 units around the picture.
    auto& mask = UIBuild::Rect(avatar.gameObject(), "Mask", {120, 120});
    mask.gameObject().AddComponent<engine::gui::RectMask2D>();
    UIBuild::Rect(mask.gameObject(), "Pic", {120, 120})
        .gameObject()
        .AddComponent<engine::gui::RawImage>()
        .raycastTarget = false;

    auto& name = UIBuild::Label(root, "Name", {500, 70}, 48, "");
    name.alignment = engine::render::TextAnchor::MiddleLeft;
    // Centred at 140 and 500 wide, the name starts at x = -110, 25 units right of the avatar's
    // edge at -200 + 65 = -135. The score below uses the same x and width, so both texts line up.
    name.transform().SetLocalPosition({140, 32, 0});
    auto& score = UIBuild::Label(root, "Score", {500, 60}, 42, "");
    score.alignment = engine::render::TextAnchor::MiddleLeft;
    score.color = {1.00f, 0.82f, 0.25f, 1};
    score.transform().SetLocalPosition({140, -36, 0});

    return root.AddComponent<BoardItem>();
}

void BoardItem::RegisterPrefab() {
    if (engine::Resources::HasPrefab(kPrefabPath)) return;
    engine::Resources::RegisterUIPrefab(kPrefabPath, [](GameObject& root) { Build(root); });
}
