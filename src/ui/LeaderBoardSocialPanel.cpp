/*
 * Builds the social panel and keeps its texts and photo in step with the language and the
 * signed-in user. Build creates the child objects and adds the component at the end; Awake then
 * finds those children by name, so the names in both places must agree. Awake subscribes Refresh
 * to the two notices, and OnDestroy takes the same handlers off again.
 */
#include "ui/LeaderBoardSocialPanel.h"

#include "engine/gui/Mask.h"
#include "songs/SoundManager.h"
#include "ui/BoardItem.h"
#include "ui/LeaderboardUI.h"
#include "ui/UIBuild.h"
#include "ui/WindowLook.h"

using engine::GameObject;
using window_look::ChildOf;

namespace social {

namespace {

// Continues the search behind the inserted text, so a replacement that contains the searched text
// is not replaced again: "10" to "100" ends after one pass. The searched text must not be empty,
// because an empty one matches at any position and the loop would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Points into the user model and owns nothing, so use the result at once and don't store it. Null
// means that there is no model or that nobody is signed in.
const UserEntry* SignedInUser() {
    const CoreUser* core = CoreUser::instance.get();
    return core && core->user ? &*core->user : nullptr;
}

}  // namespace

void LeaderBoardUI::Awake() {
    const engine::Transform* root = &transform();
    lbDesc = ChildOf<engine::gui::Text>(root, "Desc");
    lbFreeDiamonds = ChildOf<engine::gui::Text>(root, "FreeDiamonds");
    sprAvatar = ChildOf<engine::gui::RawImage>(root, "Avatar/Mask/Pic");
    btnLogin = ChildOf<engine::gui::Button>(root, "BtnLogin");
    engine::Ref<LeaderBoardUI> self(this);
    if (btnLogin)
        btnLogin->onClick.AddListener([self] {
            if (self) self->BtnLogin_Click();
        });
    auto refresh = [self] {
        if (self) self->Refresh();
    };
    if (LocalizationManager::instance) {
        // The service subscribed to is kept, so that OnDestroy removes the handler from that same
        // object even if the static instance has changed by then.
        language_ = LocalizationManager::instance;
        languageHandler_ = language_->OnLanguageChange.Add(refresh);
    }
    if (CoreUser::instance) {
        model_ = CoreUser::instance;
        loggedHandler_ = model_->onLogged.Add(refresh);
    }
    Refresh();
}

void LeaderBoardUI::OnDestroy() {
    if (language_) language_->OnLanguageChange.Remove(languageHandler_);
    if (model_) model_->onLogged.Remove(loggedHandler_);
    language_.reset();
    model_.reset();
}

void LeaderBoardUI::Refresh() {
    const UserEntry* user = SignedInUser();
    if (lbDesc) lbDesc->text = LocalizationManager::GetString(user ? "SHARE_YOUR_FRIENDS" : "LOGIN_DESC");
    // The translated text carries the amount as a literal "10", which is swapped for
    // kFreeDiamonds, so the panel shows 20.
    if (lbFreeDiamonds)
        lbFreeDiamonds->text = ReplaceAll(LocalizationManager::GetString("GET_FREE_X_DIAMONDS"), "10",
                                          std::to_string(kFreeDiamonds));
    const std::string photo = user ? user->photoUrl : std::string{};
    // With the same photo address and a texture in place, the picture is left alone; a language
    // change thus costs no new download. On the first call both addresses may be empty, but there
    // is no texture yet, so the placeholder still gets set.
    if (photo == photoShown_ && (sprAvatar && sprAvatar->texture)) return;
    photoShown_ = photo;
    // Ends a download still running for the previous user before the placeholder goes in.
    // Otherwise the old picture could arrive late and cover the new one.
    StopAllCoroutines();
    if (sprAvatar) sprAvatar->texture = LeaderboardUI::AvatarHolder();
    BoardItem::LoadPicture(*this, sprAvatar, photo);
}

void LeaderBoardUI::BtnLogin_Click() {
    SoundManager::Play(SoundKey::CLICK);
}

LeaderBoardUI& LeaderBoardUI::Build(GameObject& parent) {
    auto& root = UIBuild::Rect(parent, "LeaderBoardSocial", {860, 420});
    GameObject& panel = root.gameObject();
    panel.AddComponent<engine::gui::Image>().color = {0.17f, 0.16f, 0.33f, 0.96f};

    auto& avatar = UIBuild::Panel(panel, "Avatar", {170, 170}, {1, 1, 1, 0.9f});
    avatar.raycastTarget = false;
    avatar.transform().SetLocalPosition({-310, 60, 0});
    auto& mask = UIBuild::Rect(avatar.gameObject(), "Mask", {156, 156});
    mask.gameObject().AddComponent<engine::gui::RectMask2D>();
    UIBuild::Rect(mask.gameObject(), "Pic", {156, 156})
        .gameObject()
        .AddComponent<engine::gui::RawImage>()
        .raycastTarget = false;

    auto& desc = UIBuild::Label(panel, "Desc", {580, 170}, 44, "");
    desc.alignment = engine::render::TextAnchor::MiddleLeft;
    desc.transform().SetLocalPosition({110, 60, 0});
    auto& free = UIBuild::Label(panel, "FreeDiamonds", {560, 90}, 44, "");
    free.color = {0.35f, 0.8f, 1, 1};
    free.transform().SetLocalPosition({-130, -130, 0});
    auto& login = UIBuild::ButtonBox(panel, "BtnLogin", {240, 110}, "btn_bg_3");
    login.transform().SetLocalPosition({280, -130, 0});
    UIBuild::Label(login.gameObject(), "Text", {220, 90}, 44, LocalizationManager::GetString("LOGIN"));

    // Comes after the children, since Awake looks them up.
    return panel.AddComponent<LeaderBoardUI>();
}

}  // namespace social
