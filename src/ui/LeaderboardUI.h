#pragma once
// The in-game board window of the home scene: the entries of the social user model on one
// board ("Total" or a song's board, the song's file name without ".mp3"), in a GLOBAL and a
// FRIEND tab, rows with medals for the first three and avatars downloaded by address. The
// model makes no network calls, so the friend tab shows what it holds and the global tab
// stays empty.
//
//   LeaderboardUI::Open(LeaderboardUI::kTotalBoard);   // e.g. from the achievements window

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/CoreUser.h"
#include "data/Enums.h"
#include "data/Song.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/render/Material.h"
#include "ui/SettingUI.h"

class LeaderboardObject;

class LeaderboardUI : public SettingUI {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Home/LeaderboardUI";
    static constexpr const char* kTotalBoard = "Total";
    static constexpr int maximumRankLoaded = 999;
    // Set by the first window that wakes; empty again once its scene is gone.
    static inline engine::Ref<LeaderboardUI> Instance;

    LeaderboardUI() = default;
    LeaderboardUI(const LeaderboardUI& o) : SettingUI(o) {}

    engine::Ref<engine::gui::Text> lbTitle;
    engine::Ref<engine::gui::Text> lbMyScore;
    engine::Ref<engine::gui::RectTransform> viewPort, contents;
    std::vector<engine::Ref<LeaderboardObject>> allItems;
    engine::Ref<LeaderboardObject> itemPrefab;
    engine::Ref<engine::gui::Button> btnGlobal, btnFriend;
    engine::Ref<engine::gui::Button> btnCloseSub;
    std::optional<std::vector<UserEntry>> globalList;  // from the first GLOBAL load to the close
    std::vector<UserEntry> friendList;
    std::string selectedBoardId;
    std::optional<Song> selectedSong;
    std::string txtScore = "Score : ";
    engine::Ref<engine::GameObject> objLoading;

    // Opens the window on a board.
    void Init(const std::string& boardId);
    void LoadBoardById(LeaderboardType type);
    void LoadContent(std::vector<UserEntry> list);
    void HandleError(const std::string& text);
    void BtnGlobal_Click();
    void BtnFriend_Click();
    // The close button, and the back key on the home.
    void BtnCloseSub_Click();
    // Shows the picture at url in image once downloaded (row id waits id x 0.1 s); only http
    // and https addresses; a failed download leaves what the image shows.
    void LoadAvatar(const engine::Ref<engine::gui::RawImage>& image, const std::string& url, int id);

    bool isOpen() const { return open_; }

    // Opens the window of the current scene on a board; false (logged) when there is none.
    static bool Open(const std::string& boardId);
    // The picture a row shows until its avatar arrives.
    static std::shared_ptr<engine::render::Texture> AvatarHolder();
    static bool IsAvatarAddress(const std::string& url);
    // The back key on the home: closes the open window; true when it did.
    static bool CloseByBackKey();
    // Makes the window of the home scene on its own canvas.
    static void AddToScene();
    static void RegisterPrefab();

protected:
    // When created: becomes Instance while none is alive, sets the window up, makes the row
    // pool and wires the tabs and the close button; the window starts hidden.
    void Awake() override;

private:
    void RecycleRows();
    void MarkTab(LeaderboardType type);
    engine::Routine _LoadAvatar(engine::Ref<engine::gui::RawImage> image, std::string url, int id);

    bool open_ = false;
};
