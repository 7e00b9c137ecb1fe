/*
 * Shows a popup with one message, a copy button and an OK button. RegisterPrefab builds the
 * template, and Init, run on a copy of it, finds the parts by name, fills in the text, connects
 * the buttons and opens the popup. ShowMessage can then replace the text, relying on the label
 * Init found. Each part is checked before use, so a missing child only disables its own function.
 */
#include "ui/SystemMessage.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "songs/SoundManager.h"
#include "ui/UIBuild.h"
#include "ui/UISupport.h"

void SystemMessage::Init(const std::string& message) {
    // The first popup keeps the slot; another one opened while it is set does not replace it.
    if (!instance) instance = this;
    SettingWindow();
    engine::Log("Vao day ko?");
    // Without a window the three references stay as they were and the steps below skip the empty
    // ones, but ShowPopup still runs.
    if (window) {
        if (engine::Transform* m = window->Find("Message"))
            lbMessage = m->gameObject().GetComponent<engine::gui::Text>();
        if (engine::Transform* b = window->Find("BtnClose"))
            btnCloseSub = b->gameObject().GetComponent<engine::gui::Button>();
        if (engine::Transform* b = window->Find("BtnCopy"))
            btnCopy = b->gameObject().GetComponent<engine::gui::Button>();
    }
    if (lbMessage) lbMessage->text = message;
    if (btnCloseSub) btnCloseSub->onClick.AddListener([this] { BtnCloseSub_Click(); });
    if (btnCopy) btnCopy->onClick.AddListener([this] { BtnCopy_Click(); });
    ShowPopup();
}

void SystemMessage::ShowMessage(const std::string& mess) {
    engine::Log(mess);
    // Before Init has found the label, the message reaches only the log.
    if (lbMessage) lbMessage->text = mess;
}

void SystemMessage::BtnCloseSub_Click() {
    SoundManager::Play(SoundKey::CLICK);
    Close();
}

void SystemMessage::BtnCopy_Click() {
    const std::string text = lbMessage ? lbMessage->text : std::string();
    // No clipboard on this desktop build: the text goes to the log to be copied from there.
    engine::Log("Clipboard: " + text);
    // Copying works once per showing of the button: nothing in this class turns it on again.
    if (btnCopy) btnCopy->gameObject().SetActive(false);
}

void SystemMessage::RegisterPrefab() {
    const std::string path = UISupport::kPopupFolder + UISupport::POPUP_SYSTEM_NOTICE;
    engine::Resources::RegisterUIPrefab(path, [](engine::GameObject& root) {
        UIBuild::PopupRoot(root);
        auto& window = UIBuild::Panel(root, "Window", {920, 760}, UIBuild::kPanel, "popup_bg");
        // The names "Message", "BtnCopy" and "BtnClose" must match the lookups in Init.
        UIBuild::Label(window.gameObject(), "Message", {800, 400}, 44)
            .transform()
            .SetLocalPosition({0, 110, 0});
        // At x -200 and 200 the two 360-wide buttons leave a gap of 40 between them.
        UIBuild::ButtonBox(window.gameObject(), "BtnCopy", {360, 140}, "btn_no", "Copy")
            .transform()
            .SetLocalPosition({-200, -250, 0});
        UIBuild::ButtonBox(window.gameObject(), "BtnClose", {360, 140}, "btn_yes", "OK")
            .transform()
            .SetLocalPosition({200, -250, 0});
        root.AddComponent<SystemMessage>().animate = PopUpAnimate::SLIDEDOWN;
    });
}
