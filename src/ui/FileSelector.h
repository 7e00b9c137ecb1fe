#pragma once
// The device file browser: folders and ".mp3" files from the window's root folders. Picking a
// file opens the import popup, which puts that music in place of the first song's.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "ui/SettingUI.h"

enum class FileObjectType { Folder = 0, File = 1 };

struct FileObjectItem {
    std::string Name;
    std::string Path;
    FileObjectType Type = FileObjectType::Folder;
    FileObjectItem() = default;
    FileObjectItem(std::string name, std::string path, FileObjectType type)
        : Name(std::move(name)), Path(std::move(path)), Type(type) {}
};

// One pooled row of the browser.
class FileObject : public engine::Component {
public:
    static constexpr const char* kPrefabPath = "Prefabs/FileObject";
    static constexpr std::size_t kNameLength = 20;

    engine::Ref<engine::gui::Text> lbName;
    engine::Ref<engine::gui::Image> imgIcon;
    engine::Ref<engine::gui::Image> imgBackground;
    engine::Ref<engine::gui::Button> btnSelect;
    bool isLoaded = false;
    FileObjectItem itemInfor;

    void Init(const FileObjectItem& item);
    void BtnSelect_Click();
    static void RegisterPrefab();
};

class FileSelector : public SettingUI {
public:
    static inline engine::Ref<FileSelector> Instance;
    static constexpr float kRowStep = 165;
    static constexpr float kMinHeight = 1378;

    engine::Ref<engine::gui::RectTransform> contentParent;
    engine::Ref<engine::gui::Text> title;
    engine::Ref<engine::gui::Button> btnCloseSub;
    std::vector<std::string> mainFolder;  // the roots; set with the window
    float positionY = 0;
    std::vector<FileObjectItem> allFileObjectItems;
    std::string selectedSong, selectedSongPath;

    void Init();
    void LoadFolder();
    void CreateItem(const std::string& name, const std::string& path, FileObjectType type);
    void CreateAllItem();

    // The window under a canvas object, hidden; roots default to the player's home folder.
    static FileSelector& Build(engine::GameObject& parent, std::vector<std::string> roots = {});
    // A name as a row shows it: at most `length` characters (not bytes), then "...".
    static std::string ShortName(const std::string& name, std::size_t length);
    // The listed rows go back to their pool (before a scene change or a new listing).
    static void ReturnRows();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string CurrentFolder() const;
    void SetCurrentFolder(const std::string& folder);
    void ListFolder(const std::string& folder);
};
