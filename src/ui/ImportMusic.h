#pragma once
// Puts a picked ".mp3" and the ".bin" beside it in the cache slot of the first song, and a
// popup that removes a song from the catalogue.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "ui/PopupUI.h"

class ImportMusic : public PopupUI {
public:
    static inline engine::Ref<ImportMusic> instance;
    engine::Ref<engine::gui::Text> songName;
    engine::Ref<engine::gui::Button> btnImport;
    bool isImporting = false, isImportMp3Done = false, isImportBinDone = false;
    int newLevel = 0;
    engine::Ref<engine::Transform> rotateCircle;
    engine::Ref<engine::gui::Text> lbStatus;

    void Init();
    void BtnImport_Click();
    void ReadAudioFileDone();
    void ImportFailed();

    static void RegisterPrefab();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Fail(const std::string& notice);
};

class DeleteSong : public PopupUI {
public:
    static inline engine::Ref<DeleteSong> instance;
    engine::Ref<engine::gui::Text> songName;
    engine::Ref<engine::gui::Button> btnDeleteSong;

    void Init();
    void BtnDeleteSong_Click();

    static void RegisterPrefab();

protected:
    void OnDestroy() override;
};
