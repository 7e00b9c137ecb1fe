#include "ui/NoticeMessage.h"

#include "data/LocalizationManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "songs/SoundManager.h"
#include "ui/ContinuePlay.h"
#include "ui/FileSelector.h"
#include "ui/HomeController.h"
#include "ui/InitController.h"
#include "ui/UIBuild.h"
#include "ui/UISupport.h"

// The returned names serve as localization keys, so their spelling must match the string table
// exactly, including DIAMON and AVAIABLE. NONE and values outside the enum come back as "NONE".
const char* NoticeMessageIdName(NoticeMessageId id) {
    switch (id) {
        case NoticeMessageId::NOT_ENOUGH_GOLD:
            return "NOT_ENOUGH_GOLD";
        case NoticeMessageId::NOT_ENOUGH_DIAMON:
            return "NOT_ENOUGH_DIAMON";
        case NoticeMessageId::NOT_ENOUGH_LIVE:
            return "NOT_ENOUGH_LIVE";
        case NoticeMessageId::UNLOCK_SONG:
            return "UNLOCK_SONG";
        case NoticeMessageId::NOT_AVAIABLE:
            return "NOT_AVAIABLE";
        case NoticeMessageId::REWARD_VIDEO_UNAVAILABLE:
            return "REWARD_VIDEO_UNAVAILABLE";
        case NoticeMessageId::FAILED_LOAD_FOLDER:
            return "FAILED_LOAD_FOLDER";
        case NoticeMessageId::FAILED_LOAD_FILE:
            return "FAILED_LOAD_FILE";
        default:
            return "NONE";
    }
}

void NoticeMessage::Init() {
    if (!instance) instance = this;
    // This must precede SettingWindow, which would otherwise find the same "0.BtnClose" and add a
    // plain Close listener beside the one added below.
    hasBtnClose = false;  // the close button runs the notice's own handler
    SettingWindow();
    if (window) {
        if (engine::Transform* m = window->Find("2.Message"))
            lbMessage = m->gameObject().GetComponent<engine::gui::Text>();
        // The label is blanked here, so ShowMessage has to follow Init: called earlier it would
        // find no label, and its text would be lost.
        if (lbMessage) lbMessage->text.clear();
        if (engine::Transform* b = window->Find("0.BtnClose"))
            btnCloseSub = b->gameObject().GetComponent<engine::gui::Button>();
        if (btnCloseSub) btnCloseSub->onClick.AddListener([this] { BtnCloseSub_Click(); });
    }
    ShowPopup();
}

void NoticeMessage::ShowMessage(NoticeMessageId id) {
    ShowMessage(LocalizationManager::GetString(NoticeMessageIdName(id)));
    messageId = id;
}

void NoticeMessage::ShowMessage(const std::string& mess) {
    messageId = NoticeMessageId::NONE;
    engine::Log("Notice: " + mess);
    if (lbMessage) lbMessage->text = mess;
}

void NoticeMessage::BtnCloseSub_Click() {
    SoundManager::Play(SoundKey::CLICK);
    const std::string shown = lbMessage ? lbMessage->text : std::string();
    auto is = [&shown](const char* key) { return shown == LocalizationManager::GetString(key); };
    if (shown == "IMPORT FILE DONE!") {
        if (FileSelector::Instance) FileSelector::Instance->Close();
        if (HomeController::Instance) HomeController::Instance->BtnHome_Click();
    } else if (is("REWARD_VIDEO_UNAVAILABLE") || is("REWARD_VIDEO_SKIP") ||
               shown.find("VideoError:") != std::string::npos) {
        if (ContinuePlay::instance) ContinuePlay::instance->OnVideoNoticeClosed();
    } else if ((is("DOWNLOAD_ERROR") || is("DISK_FULL") || is("READ_ERROR")) && !InitController::Instance) {
        // Over the loading scene the notice only informs: start-up leaves by itself.
        if (UISupport::Instance) {
            if (UISupport::Instance->TutorialBackground)
                UISupport::Instance->TutorialBackground->gameObject().SetActive(false);
            UISupport::Instance->LoadLevel(UISupport::SCENE_HOME);
        }
    }
    Close();
}

void NoticeMessage::RegisterPrefab() {
    const std::string path = UISupport::kPopupFolder + UISupport::POPUP_NOTICE;
    // Repeated calls leave the first registered template in place.
    if (engine::Resources::HasPrefab(path)) return;
    engine::Resources::RegisterUIPrefab(path, [](engine::GameObject& root) {
        UIBuild::PopupRoot(root);
        auto& window = UIBuild::Panel(root, "Window", {900, 640}, UIBuild::kPanel, "popup_bg");
        auto& msg = UIBuild::Label(window.gameObject(), "2.Message", {780, 360}, 54);
        msg.transform().SetLocalPosition({0, 80, 0});
        auto& close = UIBuild::ButtonBox(window.gameObject(), "0.BtnClose", {420, 140}, "btn_ok", "OK");
        close.transform().SetLocalPosition({0, -210, 0});
        root.AddComponent<NoticeMessage>().animate = PopUpAnimate::SLIDEDOWN;
    });
}
