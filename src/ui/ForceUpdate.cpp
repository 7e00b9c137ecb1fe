/*
 * Shows the update popup and lets a remote setting decide whether it has a close button. Init
 * connects the buttons, hides the header and then shows the popup; either button brings the header
 * back. RegisterPrefab builds the template with the button names that Init looks up.
 */
#include "ui/ForceUpdate.h"

#include "data/RemoteCfg.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "songs/SoundManager.h"
#include "ui/UIBuild.h"
#include "ui/UISupport.h"

void ForceUpdate::Init() {
    if (!instance) instance = this;
    SettingWindow();
    if (window) {
        if (engine::Transform* b = window->Find("BtnUpdate"))
            btnUpdate = b->gameObject().GetComponent<engine::gui::Button>();
        if (engine::Transform* b = window->Find("BtnClose"))
            btnCloseSub = b->gameObject().GetComponent<engine::gui::Button>();
    }
    if (btnUpdate) btnUpdate->onClick.AddListener([this] { BtnUpdate_Click(); });
    if (btnCloseSub) btnCloseSub->onClick.AddListener([this] { BtnCloseSub_Click(); });
    UISupport::SetHeaderShown(false);
    const int mode = RemoteCfg::GetInt(RemoteKey::ForceUpdate);
    // Mode 1 shows the close button and mode 2 hides it, leaving only the update button. Any other
    // value keeps the button as the template made it, which is visible.
    if (btnCloseSub && (mode == 1 || mode == 2)) btnCloseSub->gameObject().SetActive(mode == 1);
    ShowPopup();
}

// Doesn't call Close, so the popup is still there when the player returns from the opened address.
// With an empty address nothing is opened.
void ForceUpdate::BtnUpdate_Click() {
    SoundManager::Play(SoundKey::CLICK);
    UISupport::SetHeaderShown(true);
    const std::string url = GetAppUrl();
    if (!url.empty()) engine::platform::UrlOpener::Open(url);
}

void ForceUpdate::BtnCloseSub_Click() {
    SoundManager::Play(SoundKey::CLICK);
    UISupport::SetHeaderShown(true);
    Close();
}

std::string ForceUpdate::GetAppUrl() {
    return UISupport::GetAppUrl();
}

void ForceUpdate::RegisterPrefab() {
    UISupport::RegisterPopup<ForceUpdate>(UISupport::POPUP_FORCE_UPDATE, [](engine::GameObject& root) {
        UIBuild::PopupRoot(root);
        auto& window = UIBuild::Panel(root, "Window", {920, 700}, UIBuild::kPanel, "popup_bg");
        UIBuild::Label(window.gameObject(), "Message", {800, 300}, 54, "A new version is ready.")
            .transform()
            .SetLocalPosition({0, 120, 0});
        UIBuild::ButtonBox(window.gameObject(), "BtnUpdate", {600, 140}, "btn_yes", "Update")
            .transform()
            .SetLocalPosition({0, -180, 0});
        UIBuild::ButtonBox(window.gameObject(), "BtnClose", {120, 120}, "btn_close", "X")
            .transform()
            .SetLocalPosition({380, 270, 0});
        // Slides down when shown; the component is added once the window and its buttons exist.
        root.AddComponent<ForceUpdate>().animate = PopUpAnimate::SLIDEDOWN;
    });
}
