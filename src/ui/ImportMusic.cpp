/*
 * Two popups that change the song files on the device: one copies a picked mp3 and its bin file
 * into the cache slot of an existing song, the other deletes the selected song with its files and
 * rebuilds the home list. For each, RegisterPrefab describes the window and Init finds its parts
 * by child name, so the names in both places must agree. An import starts with the button, is
 * watched by Update through two done flags, and ends in ReadAudioFileDone, Fail or ImportFailed,
 * which all close the popup.
 */
#include "ui/ImportMusic.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "data/GSetting.h"
#include "data/SongItemData.h"
#include "engine/core/Log.h"
#include "songs/SongCache.h"
#include "songs/SongsHooks.h"
#include "songs/SoundManager.h"
#include "ui/FileSelector.h"
#include "ui/HomeController.h"
#include "ui/NoticeMessage.h"
#include "ui/UIBuild.h"
#include "ui/UIParts.h"
#include "ui/UISupport.h"

namespace fs = std::filesystem;

namespace {

void Notice(const std::string& text) {
    if (UISupport::Instance) UISupport::Instance->ShowNoticeMessage(text);
}

void RemoveIfPresent(const std::string& path) {
    // The error_code overload does not throw, so a missing or locked file does not stop the
    // caller. An empty path, as from a song without a cache slot, is skipped.
    std::error_code ec;
    if (!path.empty()) fs::remove(path, ec);
}

// The song whose cache slot an import fills: the Level-0 song, or, in a catalogue without one
// (the shipped ones), the first song, which every player has unlocked.
int ImportSlotIndex() {
    const int index = SongItemData::GetIndexByLevel(0);
    // May still be below 0 when neither song is in the list, so the caller checks the range.
    return index >= 0 ? index : SongItemData::GetIndexByPath(GSetting::FirstSong);
}

}  // namespace

// ---------------------------------------------------------------- import

void ImportMusic::Init() {
    // The first popup keeps the slot, and OnDestroy clears it only for its owner, so a second
    // popup closing leaves it alone.
    if (!instance) instance = this;
    SettingWindow();
    if (!window) return;
    songName = ui_parts::ChildOf<engine::gui::Text>(window.get(), "3.Name");
    btnImport = ui_parts::ChildOf<engine::gui::Button>(window.get(), "4.BtnImport");
    lbStatus = ui_parts::ChildOf<engine::gui::Text>(window.get(), "6.LbStatus");
    if (engine::Transform* t = window->Find("5.RotateCircle")) rotateCircle = t;
    const std::string picked = FileSelector::Instance ? FileSelector::Instance->selectedSong : "";
    // Without a file selector the name is empty; the button stays usable and BtnImport_Click then
    // reports the missing file.
    if (songName) songName->text = FileSelector::ShortName(picked, 20);
    if (btnImport) {
        btnImport->gameObject().SetActive(true);
        btnImport->onClick.AddListener([this] { BtnImport_Click(); });
    }
    // The circle lies on the same spot as the import button, so only one of them should show.
    if (rotateCircle) rotateCircle->gameObject().SetActive(false);
    if (btnClose) btnClose->gameObject().SetActive(true);
    if (lbStatus) lbStatus->text.clear();
    ShowPopup();
}

void ImportMusic::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ImportMusic::BtnImport_Click() {
    SoundManager::Play(SoundKey::CLICK);
    if (btnImport) btnImport->gameObject().SetActive(false);
    // The state is reset before any copy starts, so done flags left from an earlier import cannot
    // end this one early.
    isImporting = true;
    isImportMp3Done = isImportBinDone = false;
    newLevel = SongItemData::GetNewAddId();
    if (lbStatus) lbStatus->text = "LOADING MP3 FILE...";

    const std::string mp3 = FileSelector::Instance ? FileSelector::Instance->selectedSongPath : "";
    std::error_code ec;
    if (mp3.empty() || !fs::is_regular_file(mp3, ec)) return Fail("MISSING MP3 FILE!");
    // The bin file must lie beside the mp3 under the same name: music/tune.mp3 needs
    // music/tune.bin. Both are checked before anything in the cache is removed, so a wrong pick
    // leaves the old files intact.
    const std::string bin = fs::path(mp3).replace_extension(".bin").string();
    if (!fs::is_regular_file(bin, ec)) return Fail("MISSING BIN FILE!");
    const int index = ImportSlotIndex();
    if (index < 0 || index >= static_cast<int>(GSetting::ListSong.size())) {
        engine::Log("Import: no song to replace");
        ImportFailed();
        return;
    }
    // A reference into ListSong, valid only while the list is not changed.
    const std::string& path = GSetting::ListSong[static_cast<std::size_t>(index)].Path;
    const std::string mp3Slot = SongCache::LocalPath(path, SongCache::mp3Ext);
    const std::string binSlot = SongCache::LocalPath(path, SongCache::binExt);
    if (mp3Slot.empty() || binSlot.empty()) {
        engine::Log("Import: the first song has no cache slot");
        ImportFailed();
        return;
    }
    std::error_code made;
    // The error code keeps a failure from throwing; an existing folder is no error.
    fs::create_directories(SongCache::Folder(), made);
    RemoveIfPresent(mp3Slot);
    RemoveIfPresent(binSlot);
    if (!UISupport::Instance) return ImportFailed();
    UISupport::Instance->CopyFile(mp3, mp3Slot);
    // ImportFailed clears isImporting, so if the import has already ended during the first copy,
    // the second is not started.
    if (isImporting) UISupport::Instance->CopyFile(bin, binSlot);
}

// For a bad pick, with its own message; ImportFailed is for trouble after that and shows a fixed
// notice. The flag drops first, so Update cannot finish an import that was given up.
void ImportMusic::Fail(const std::string& notice) {
    isImporting = false;
    Close();
    Notice(notice);
}

void ImportMusic::Update() {
    // Both copies must be done, in either order. After a failure isImporting is false, so a late
    // done flag has no effect.
    if (isImporting && isImportMp3Done && isImportBinDone) ReadAudioFileDone();
}

void ImportMusic::ReadAudioFileDone() {
    // Clearing all three flags makes Update call this once per import.
    isImporting = isImportMp3Done = isImportBinDone = false;
    if (lbStatus) lbStatus->text = "DONE!";
    Close();
    Notice("IMPORT FILE DONE!");
}

void ImportMusic::ImportFailed() {
    isImporting = false;
    if (lbStatus) lbStatus->text = "FAILED!";
    engine::Log("Import Failed!");
    Close();
    if (UISupport::Instance) UISupport::Instance->ShowNoticeMessage(NoticeMessageId::FAILED_LOAD_FOLDER);
}

void ImportMusic::RegisterPrefab() {
    // The callback builds the parts first and adds the component last, so the children Init looks
    // for already exist.
    UISupport::RegisterPopup<ImportMusic>(UISupport::POPUP_IMPORT_MUSIC, [](engine::GameObject& root) {
        UIBuild::PopupRoot(root);
        auto& window = UIBuild::Panel(root, "Window", {920, 760}, UIBuild::kPanel, "popup_bg");
        UIBuild::Label(window.gameObject(), "2.Title", {800, 100}, 60, "Import music")
            .transform()
            .SetLocalPosition({0, 280, 0});
        UIBuild::Label(window.gameObject(), "3.Name", {800, 120}, 50)
            .transform()
            .SetLocalPosition({0, 140, 0});
        UIBuild::ButtonBox(window.gameObject(), "4.BtnImport", {600, 140}, "btn_yes", "Import")
            .transform()
            .SetLocalPosition({0, -120, 0});
        UIBuild::Panel(window.gameObject(), "5.RotateCircle", {120, 120}, UIBuild::kButton)
            .transform()
            .SetLocalPosition({0, -120, 0});
        UIBuild::Label(window.gameObject(), "6.LbStatus", {800, 100}, 44)
            .transform()
            .SetLocalPosition({0, -280, 0});
        UIBuild::ButtonBox(window.gameObject(), "0.BtnClose", {120, 120}, "btn_close", "X")
            .transform()
            .SetLocalPosition({380, 300, 0});
        root.AddComponent<ImportMusic>();
    });
}

// ---------------------------------------------------------------- delete

void DeleteSong::Init() {
    if (!instance) instance = this;
    SettingWindow();
    if (!window) return;
    songName = ui_parts::ChildOf<engine::gui::Text>(window.get(), "3.Name");
    btnDeleteSong = ui_parts::ChildOf<engine::gui::Button>(window.get(), "4.BtnDelete");
    // With no valid selection the name stays empty; the click handler checks the range again, as
    // the list may have changed by then.
    const int id = GSetting::SelectedId;
    if (songName && id >= 0 && id < static_cast<int>(GSetting::ListSong.size()))
        songName->text = FileSelector::ShortName(GSetting::ListSong[static_cast<std::size_t>(id)].Name, 50);
    if (btnDeleteSong) btnDeleteSong->onClick.AddListener([this] { BtnDeleteSong_Click(); });
    ShowPopup();
}

void DeleteSong::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void DeleteSong::BtnDeleteSong_Click() {
    SoundManager::Play(SoundKey::CLICK);
    const int id = GSetting::SelectedId;
    if (id < 0 || id >= static_cast<int>(GSetting::ListSong.size())) {
        engine::Log("Delete: no song " + std::to_string(id));
        Close();
        return;
    }
    const Song song = GSetting::ListSong[static_cast<std::size_t>(id)];
    const std::string folder = SongCache::Folder();
    // Files named by level: level 12 gives 12.mp3 and 12.rthm. The names are joined as plain text,
    // so this relies on Folder() ending with a separator.
    RemoveIfPresent(folder + std::to_string(song.Level) + ".mp3");
    RemoveIfPresent(folder + std::to_string(song.Level) + ".rthm");
    // The files the song was really cached under go too, or they would stay on the device.
    RemoveIfPresent(SongCache::LocalPath(song.Path, SongCache::mp3Ext));
    RemoveIfPresent(SongCache::LocalPath(song.Path, SongCache::binExt));
    GSetting::ListSong.erase(GSetting::ListSong.begin() + id);
    // The selection moves to the row that took the deleted one's place.
    GSetting::SelectedId = std::min(id, static_cast<int>(GSetting::ListSong.size()) - 1);
    if (GSetting::SelectedId < 0) GSetting::SelectedId = 0;
    GSetting::SelectedPath = GSetting::ListSong.empty()
                                 ? std::string()
                                 : GSetting::ListSong[static_cast<std::size_t>(GSetting::SelectedId)].Path;
    // Saved before the rebuild: LoadSong(true) loads the catalogue again, and an unsaved deletion
    // could be undone by that. It also scrolls the list back to the top.
    if (SongItemData::Instance) SongItemData::Instance->SaveData();
    if (HomeController::Instance) HomeController::Instance->LoadSong(true);
    Close();
}

void DeleteSong::RegisterPrefab() {
    // Init reads "3.Name" and "4.BtnDelete" from this layout; renaming one here leaves its pointer
    // empty there, and Init then skips that part.
    UISupport::RegisterPopup<DeleteSong>(UISupport::POPUP_DELETE_SONG, [](engine::GameObject& root) {
        UIBuild::PopupRoot(root);
        auto& window = UIBuild::Panel(root, "Window", {920, 620}, UIBuild::kPanel, "popup_bg");
        UIBuild::Label(window.gameObject(), "2.Title", {800, 100}, 60, "Delete song?")
            .transform()
            .SetLocalPosition({0, 200, 0});
        UIBuild::Label(window.gameObject(), "3.Name", {800, 120}, 50)
            .transform()
            .SetLocalPosition({0, 60, 0});
        UIBuild::ButtonBox(window.gameObject(), "4.BtnDelete", {600, 140}, "btn_no", "Delete")
            .transform()
            .SetLocalPosition({0, -160, 0});
        UIBuild::ButtonBox(window.gameObject(), "0.BtnClose", {120, 120}, "btn_close", "X")
            .transform()
            .SetLocalPosition({380, 230, 0});
        root.AddComponent<DeleteSong>();
    });
}
