/*
 * Browses device folders and turns each listing into pooled rows. Init refreshes the roots, drops
 * a remembered folder that no longer exists, and lets LoadFolder collect the items that
 * CreateAllItem lays out. Tapping a folder row stores its path and runs LoadFolder again, while a
 * file row leaves its name and path in the selector and opens the import popup. The current folder
 * is kept in PlayerData, where an empty string means the list of roots. The rows on show are held
 * in GSetting::AllFileObject, so they must be returned before a new listing is made.
 */
#include "ui/FileSelector.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "data/GSetting.h"
#include "data/ObjectPool.h"
#include "data/PlayerData.h"
#include "data/Ultilities.h"
#include "data/Utilities.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/gui/ScrollRect.h"
#include "songs/SoundManager.h"
#include "ui/NoticeMessage.h"
#include "ui/UIBuild.h"
#include "ui/UISupport.h"

namespace fs = std::filesystem;

namespace {

// A folder as the browser compares it: blanks for "%20", no "file://", no trailing '/'.
std::string Absolute(std::string path) {
    path = Utilities::DecodeBlanks(std::move(path));
    if (path.rfind("file://", 0) == 0) path = path.substr(7);
    // Empty stands for "no folder" and must stay empty instead of being resolved against the
    // working directory.
    if (path.empty()) return path;
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    // If the path can't be made absolute, the given one is used. The normal form is worked out
    // from the text alone, so symbolic links are not followed. The loop below leaves a lone "/" as
    // it is.
    std::string out = (ec ? fs::path(path) : p).lexically_normal().string();
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

// Just these two spellings pass; "song.Mp3" is not listed.
bool IsMp3(const fs::path& file) {
    const std::string ext = file.extension().string();
    return ext == ".mp3" || ext == ".MP3";
}

// Compares the whole path as text, so a catalogue entry written in another form does not match.
bool IsCatalogueSong(const std::string& path) {
    return std::any_of(GSetting::ListSong.begin(), GSetting::ListSong.end(),
                       [&](const Song& s) { return s.Path == path; });
}

// Gives null when there is no UISupport or atlas, and the row's images are then left without a
// sprite.
std::shared_ptr<engine::gui::Sprite> Sprite(const std::string& name) {
    if (!UISupport::Instance || !UISupport::Instance->uiAtlas) return nullptr;
    return UISupport::Instance->uiAtlas->GetSprite(name);
}

}  // namespace

// ---------------------------------------------------------------- the row

void FileObject::Init(const FileObjectItem& item) {
    itemInfor = item;
    if (auto* t = transform().Find("1.lb")) lbName = t->gameObject().GetComponent<engine::gui::Text>();
    if (auto* t = transform().Find("0.icon")) imgIcon = t->gameObject().GetComponent<engine::gui::Image>();
    imgBackground = gameObject().GetComponent<engine::gui::Image>();
    btnSelect = gameObject().GetComponent<engine::gui::Button>();
    // Rows are pooled and Init runs again on each reuse. Without this flag the listener would be
    // added each time and one tap would run several selections. The listener reads itemInfor when
    // tapped, so it follows the row's latest item.
    if (!isLoaded && btnSelect) {
        isLoaded = true;
        btnSelect->onClick.AddListener([this] { BtnSelect_Click(); });
    }
    // The name "..." marks the row that leads to the parent folder; BtnSelect_Click and LoadFolder
    // rely on the same text.
    const char* icon = item.Type == FileObjectType::File ? "icon_cd"
                       : item.Name == "..."              ? "icon_folder_back"
                                                         : "icon_folder";
    if (imgIcon) imgIcon->sprite = Sprite(icon);
    if (imgBackground) imgBackground->sprite = Sprite("btn_unlocked");
    if (lbName) lbName->text = FileSelector::ShortName(item.Name, kNameLength);
}

void FileObject::BtnSelect_Click() {
    SoundManager::Play(SoundKey::CLICK);
    FileSelector* selector = FileSelector::Instance.get();
    if (itemInfor.Type == FileObjectType::File) {
        if (selector) {
            selector->selectedSong = itemInfor.Name;
            selector->selectedSongPath = itemInfor.Path;
        }
        if (UISupport::Instance) UISupport::Instance->ShowPopup(UISupport::POPUP_IMPORT_MUSIC);
        return;
    }
    // A copy, because LoadFolder hands this very row back to the pool. That call therefore also
    // comes last.
    std::string folder = itemInfor.Path;
    // The parent path is stored with a closing slash, "/a/b" as "/a/b/". An empty one stays empty,
    // which takes the player back to the roots.
    if (itemInfor.Name == "..." && !folder.empty()) {
        folder = Absolute(folder);
        if (folder.empty() || folder.back() != '/') folder += '/';
    }
    if (PlayerData::Instance) PlayerData::Instance->SetCurrentFolderPath(folder);
    if (selector) selector->LoadFolder();
}

void FileObject::RegisterPrefab() {
    if (engine::Resources::HasPrefab(kPrefabPath)) return;
    engine::Resources::RegisterUIPrefab(kPrefabPath, [](engine::GameObject& root) {
        auto& rect = UIBuild::RectOf(root);
        rect.sizeDelta = {1000, 150};
        root.AddComponent<engine::gui::Image>().color = UIBuild::kPanel;
        root.AddComponent<engine::gui::Button>();
        // "0.icon" and "1.lb" are the names FileObject::Init searches for, so both places have to
        // change together.
        UIBuild::Panel(root, "0.icon", {110, 110}, UIBuild::kButton)
            .transform()
            .SetLocalPosition({-420, 0, 0});
        auto& label = UIBuild::Label(root, "1.lb", {760, 110}, 48);
        label.alignment = engine::render::TextAnchor::MiddleLeft;
        label.transform().SetLocalPosition({70, 0, 0});
        root.AddComponent<FileObject>();
    });
}

// ---------------------------------------------------------------- the window

void FileSelector::Awake() {
    // The first window becomes the shared instance. OnDestroy clears it only if it still points to
    // the window being destroyed.
    if (!Instance) Instance = this;
    SettingWindow();
    // These paths repeat the names given in Build. A part that isn't found stays null, and the
    // code using it skips it.
    if (auto* content = transform().Find("Window/1.Scroll/Viewport/Content"))
        contentParent = dynamic_cast<engine::gui::RectTransform*>(content);
    if (contentParent) {
        if (auto* t = contentParent->Find("Title")) title = t->gameObject().GetComponent<engine::gui::Text>();
    }
    if (auto* b = transform().Find("Window/BtnClose"))
        btnCloseSub = b->gameObject().GetComponent<engine::gui::Button>();
    if (btnCloseSub)
        btnCloseSub->onClick.AddListener([this] {
            SoundManager::Play(SoundKey::CLICK);
            Close();
        });
}

void FileSelector::OnDestroy() {
    ReturnRows();
    if (Instance == this) Instance = nullptr;
}

// Without PlayerData this is empty, which reads the same as standing at the list of roots.
std::string FileSelector::CurrentFolder() const {
    return PlayerData::Instance ? PlayerData::Instance->CurrentFolderPath : std::string();
}

void FileSelector::SetCurrentFolder(const std::string& folder) {
    if (PlayerData::Instance) PlayerData::Instance->SetCurrentFolderPath(folder);
}

void FileSelector::Init() {
    gameObject().SetActive(true);
    auto roots = Ultilities::GetAndroidExternalStoragePath();
    std::string joined;
    for (const auto& r : roots) joined += (joined.empty() ? "" : "|") + r;
    engine::Log(joined + " - " + CurrentFolder());
    // Roots reported by the device replace those passed to Build; if there are none, Build's roots
    // stay.
    if (!roots.empty()) {
        mainFolder.clear();
        for (const auto& r : roots) mainFolder.push_back(Absolute(r));
    }
    // This folder counts as the level of the roots, so the browser starts from the root list
    // instead.
    if (CurrentFolder() == "/storage/emulated") SetCurrentFolder("");
    std::error_code ec;
    // Covers a folder that was deleted or whose storage was taken out since the last visit. With
    // the error code exists does not throw, and a failed check counts as missing.
    if (!CurrentFolder().empty() && !fs::exists(Absolute(CurrentFolder()), ec)) {
        engine::Log("Step 1");
        SetCurrentFolder("");
    } else {
        engine::Log("Step 1_1");
    }
    LoadFolder();
    ShowUI();
}

void FileSelector::ReturnRows() {
    for (auto& row : GSetting::AllFileObject)
        if (row) ObjectPool::Recycle(&row->gameObject());
    GSetting::AllFileObject.clear();
}

// Works out whether a "..." row is needed, then lists either the roots or one folder. The first
// part may reset the current folder, so it is read again before each later decision.
void FileSelector::LoadFolder() {
    ReturnRows();
    allFileObjectItems.clear();
    if (!CurrentFolder().empty()) {
        const std::string p = Absolute(CurrentFolder());
        // At the only root there is nothing above to go to. The folder is cleared here and set to
        // that root again further down, which lists it without a "..." row.
        if (mainFolder.size() == 1 && p == Absolute(mainFolder[0])) {
            SetCurrentFolder("");
        } else if (mainFolder.size() > 1) {
            // With several roots, the folders directly above them lead to the root list. If the
            // first root's parent is "/storage/emulated", then both that folder and "/storage"
            // (the parent with "emulated/", 9 characters, cut out) clear the current folder. Any
            // other folder gets a "..." row.
            const std::string parent = Ultilities::GetParentFolder(Absolute(mainFolder[0]));
            engine::Log(parent + " - " + p);
            const std::string withSlash = parent.empty() || parent.back() == '/' ? parent : parent + "/";
            std::string withoutEmulated = withSlash;
            if (auto at = withoutEmulated.find("emulated/"); at != std::string::npos)
                withoutEmulated.erase(at, 9);
            if (p == Absolute(parent) || p == Absolute(withSlash + "emulated/") ||
                p == Absolute(withoutEmulated))
                SetCurrentFolder("");
            else
                CreateItem("...", Ultilities::GetParentFolder(p), FileObjectType::Folder);
        } else {
            CreateItem("...", Ultilities::GetParentFolder(p), FileObjectType::Folder);
        }
    }
    // With one root a choice of storages would be pointless, so that root is opened directly.
    if (CurrentFolder().empty() && mainFolder.size() == 1) SetCurrentFolder(mainFolder[0]);
    if (CurrentFolder().empty()) {
        // The number is the position in mainFolder, so an unreadable root leaves a gap, such as
        // "Storage 0" followed by "Storage 2".
        for (std::size_t i = 0; i < mainFolder.size(); ++i)
            if (Ultilities::CanReadDirectory(mainFolder[i]))
                CreateItem("Storage " + std::to_string(i), mainFolder[i], FileObjectType::Folder);
        CreateAllItem();
        return;
    }
    const std::string folder = Absolute(CurrentFolder());
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        if (UISupport::Instance) UISupport::Instance->ShowNoticeMessage(NoticeMessageId::FAILED_LOAD_FOLDER);
        return;
    }
    ListFolder(folder);
}

// Paths are collected first and become items only after the whole walk. If the iterator throws
// halfway, no part of this folder is added.
void FileSelector::ListFolder(const std::string& folder) {
    std::vector<fs::path> folders, files;
    try {
        for (const auto& entry : fs::directory_iterator(folder)) {
            std::error_code ec;
            if (entry.is_directory(ec)) {
                // Folders that can't be read are left out, so a tap does not lead into one.
                if (Ultilities::CanReadDirectory(entry.path().string())) folders.push_back(entry.path());
            } else if (IsMp3(entry.path()) && !IsCatalogueSong(entry.path().string())) {
                files.push_back(entry.path());
            }
        }
    } catch (const fs::filesystem_error& e) {
        // The rows made so far stay; the folder's own rows are not shown.
        if (UISupport::Instance) UISupport::Instance->ShowNoticeMessage(e.what());
        return;
    }
    // Directory order is the file system's; a list reads better sorted.
    std::sort(folders.begin(), folders.end());
    // Folders and files are sorted apart, so folders come first. The order goes by character code,
    // which puts "Z.mp3" before "a.mp3".
    std::sort(files.begin(), files.end());
    for (const auto& f : folders) CreateItem(f.filename().string(), f.string(), FileObjectType::Folder);
    for (const auto& f : files) CreateItem(f.filename().string(), f.string(), FileObjectType::File);
    CreateAllItem();
}

void FileSelector::CreateItem(const std::string& name, const std::string& path, FileObjectType type) {
    allFileObjectItems.emplace_back(name, path, type);
}

// Sizes the content for the title and rows, then places both from the top down. Ten items give 11
// * 165 + 300 = 2115 for the height and 907.5 for the title, with rows at 757.5, 592.5 and so on.
// Up to five items need less than kMinHeight, so the height stays 1378.
void FileSelector::CreateAllItem() {
    const float a = static_cast<float>(allFileObjectItems.size() + 1) * kRowStep + 300;
    const float height = std::max(a, kMinHeight);
    const float titleY = height / 2 - 150;
    if (contentParent) {
        contentParent->sizeDelta.y = height;
        // Measured from the centre, content taller than the view is lowered by half the excess,
        // which brings its top edge level with the view's. For 2115 that is -368.5, and -368.5 +
        // 1057.5 = 689, half of 1378.
        contentParent->SetLocalPosition({0, a < kMinHeight ? 0 : -(a - kMinHeight) / 2, 0});
    }
    if (title) title->transform().SetLocalPosition({0, titleY, 0});
    if (!UISupport::Instance || !contentParent) return;
    for (std::size_t d = 0; d < allFileObjectItems.size(); ++d) {
        engine::Vector3 pos{0, titleY - kRowStep * static_cast<float>(d) - 150, 0};
        UISupport::Instance->CreateFileObjectItem(allFileObjectItems[d], *contentParent, pos,
                                                  std::to_string(d));
        positionY += kRowStep;
    }
}

// Steps through UTF-8 by the lead byte, which tells whether a character takes 1, 2, 3 or 4 bytes,
// so the cut never splits a well-formed one. With a length of 20, a name of 20 characters comes
// back whole and one of 21 keeps 20 plus the dots.
std::string FileSelector::ShortName(const std::string& name, std::size_t length) {
    std::size_t chars = 0, at = 0;
    while (at < name.size() && chars < length) {
        const auto lead = static_cast<unsigned char>(name[at]);
        at += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        ++chars;
    }
    if (at >= name.size()) return name;
    return name.substr(0, at) + "...";
}

// The row template is registered first so that it exists before any listing asks for rows.
FileSelector& FileSelector::Build(engine::GameObject& parent, std::vector<std::string> roots) {
    FileObject::RegisterPrefab();
    auto& root = UIBuild::Stretch(parent, "FileSelector");
    auto& window = UIBuild::Panel(root.gameObject(), "Window", {1080, 1700}, UIBuild::kPanel, "popup_bg");
    auto& scroll = UIBuild::Rect(window.gameObject(), "1.Scroll", {1040, kMinHeight});
    scroll.transform().SetLocalPosition({0, -60, 0});
    auto& viewport = UIBuild::Rect(scroll.gameObject(), "Viewport", {1040, kMinHeight});
    auto& content = UIBuild::Rect(viewport.gameObject(), "Content", {1040, kMinHeight});
    UIBuild::Label(content.gameObject(), "Title", {1000, 120}, 60, "Choose a song file");
    auto& scrollRect = scroll.gameObject().AddComponent<engine::gui::ScrollRect>();
    scrollRect.horizontal = false;
    scrollRect.viewport = &viewport;
    scrollRect.content = &content;
    UIBuild::ButtonBox(window.gameObject(), "BtnClose", {120, 120}, "btn_close", "X")
        .transform()
        .SetLocalPosition({440, 760, 0});
    if (roots.empty()) {
        // If HOME is unset or empty the window has no roots until Init gets some from the device.
        const char* home = std::getenv("HOME");
        if (home && *home) roots.push_back(home);
    }
    auto& selector = root.gameObject().AddComponent<FileSelector>();
    selector.mainFolder = std::move(roots);
    // Only the inner window is hidden; the root that carries the component stays active.
    window.gameObject().SetActive(false);
    return selector;
}
