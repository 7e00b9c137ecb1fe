#include "ui/PauseGame.h"

#include "data/LocalizedText.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "run/GameController.h"
#include "songs/SoundManager.h"
#include "ui/HomeController.h"
#include "ui/RunScreenSupport.h"
#include "ui/UISupport.h"

using namespace run_screens;

namespace {
// A missing child, or one without a LocalizedText, is left alone, so a changed template does not
// break the popup.
void Relabel(engine::Transform& window, const char* path, const char* key) {
    engine::Transform* t = window.Find(path);
    if (auto* localized = t ? t->gameObject().GetComponent<LocalizedText>() : nullptr)
        localized->ChangeKey(key);
}
}  // namespace

void PauseGame::Init() {
    // The newest popup answers the back key: one opened before it may still be closing.
    instance = this;
    hasBtnClose = false;
    SettingWindow();
    if (window) {
        btnResume = ButtonAt(*window, "BtnResume");
        btnExit = ButtonAt(*window, "BtnExit");
    }
    // On the home screen the same popup is the quit dialog.
    if (window && HomeController::Present()) {
        Relabel(*window, "Title", "QUIT_ASK");
        Relabel(*window, "BtnExit/Text", "QUIT");
    }
    if (btnResume) btnResume->onClick.AddListener([this] { BtnResume_Click(); });
    if (btnExit) btnExit->onClick.AddListener([this] { BtnExit_Click(); });
    ShowPopup();
    if (UISupport::Instance) UISupport::Instance->isPausePopupShow = true;
}

void PauseGame::BtnResume_Click() {
    SoundManager::Play(SoundKey::CLICK);
    if (done_) return;
    done_ = true;
    UISupport* ui = UISupport::Instance.get();
    if (ui) ui->isPausePopupShow = false;
    if (ui && !HomeController::Present() && GameController::Instance && ui->isNeedGameResume) ui->Resume();
    Close();
}

void PauseGame::BtnExit_Click() {
    SoundManager::Play(SoundKey::CLICK);
    if (done_) return;
    done_ = true;
    if (UISupport::Instance) UISupport::Instance->isPausePopupShow = false;
    if (HomeController::Present()) {
        engine::Log("Quit App");
        engine::Application::Quit();
    } else if (GameController::Instance) {
        GameController::Instance->ResetValue();
        LoadLevel(UISupport::SCENE_HOME);
    }
    Close();
}
