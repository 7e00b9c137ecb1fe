#pragma once
// The controller of the home scene "1.Home": three panels behind a tab bar (home with the
// song list, shop, settings), the head with the last song, the buttons of the day's screens
// and the header of the interface service above it. It lives as long as the home scene;
// other code asks HomeController::Present() to know that the home scene shows.
//
// The behaviour is split: HomeController.cpp (arrival, each frame, buttons, tabs, sale,
// challenge, version), HomeSongList.cpp (the song list and the song start). The scene itself
// is built by HomeScene.cpp.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/SpriteAtlas.h"
#include "engine/gui/Text.h"
#include "engine/render/Camera.h"

class SongObject;

class HomeController : public engine::Component {
public:
    // Set when the controller wakes, only while empty; empty again once the scene is gone.
    static inline engine::Ref<HomeController> Instance;
    static bool Present() { return static_cast<bool>(Instance); }

    // ---- fields, in the order of the home screen's data model (set with the scene unless noted)
    std::shared_ptr<engine::gui::SpriteAtlas> uiAtlas;  // tab bar pieces, song row pictures
    engine::Ref<engine::gui::Image> Background;
    engine::Ref<engine::gui::Button> btnPlay;  // quick play of the first song
    engine::Ref<engine::GameObject> objHead, objHeadLoggedIn;
    engine::Ref<engine::GameObject> objGroupBtn;
    engine::Ref<engine::gui::Button> btnFreeItem, btnAchievement;
    engine::Ref<engine::gui::Button> btnFreeItemLoggedIn, btnAchievementLoggedIn;
    engine::Ref<engine::gui::Button> btnLetgo, btnCD;  // quick play of the last song
    engine::Ref<engine::gui::Button> btnChallenge, btnNoteEvent;
    std::string lastSongId;  // path of the last song
    engine::Ref<engine::gui::Text> lastSongName;
    engine::Ref<engine::gui::Button> btnHome, btnShop, btnSettings;
    engine::Ref<engine::gui::Image> sprLine1, sprLine2;
    engine::Ref<engine::gui::ScrollRect> levelScroll;
    engine::Ref<engine::gui::RectTransform> viewPort, contents;  // "Viewport", its "Content"
    engine::Ref<engine::Transform> headItem;                     // "Head" under the content
    engine::Ref<SongObject> songPrefab;                          // template of the pooled rows
    std::vector<engine::Ref<SongObject>> allSongItem;            // rows now alive
    std::vector<std::shared_ptr<engine::gui::Sprite>> songSprites, songDisable;
    bool isLoadingItem = false;
    bool isLoadListSongDone = false;
    float songItemHeight = 0, songItemDistance = 0, itemScale = 0;  // nothing reads them
    float levelListHeight = 0;
    float startY = 0;
    bool isAniLetgoRun = false;  // the quick-play idle timer runs
    bool isMoving = false;       // a tab switch is in progress
    engine::Ref<engine::Transform> homeTrans, shopTrans, settingTrans;
    engine::Ref<engine::Transform> currentCenter;  // the panel now in the centre
    bool isLoadLastSong = false;                   // start the last song's music once it is ready
    float switchScreenTimer = 0;                   // nothing uses it
    engine::Ref<engine::GameObject> achievementClaimDot;
    bool hasAchievementClaim = false;
    float achievementClaimTimer = 3;  // so the first reminder comes on the first frame
    float achievementClaimMaxTimer = 0;
    engine::Ref<engine::gui::Text> achievementCount;
    engine::Ref<engine::render::Camera> uiCamera;
    engine::Ref<engine::gui::Button> btnLeaderboard;
    engine::Ref<engine::gui::RawImage> sprAvatar;
    engine::Ref<engine::gui::Text> lbRank;
    engine::Ref<engine::gui::Button> btnSale;
    engine::Ref<engine::gui::Text> lbSaleTime;
    float saleTimer = 0;
    bool isSendShowBanner = false;  // set by the banner row

    // ---- buttons (HomeController.cpp)
    void BtnFreeItem_Click();
    void BtnAchievement_Click();
    void BtnChallenge_Click();
    void BtnNoteEvent_Click();
    void BtnSale_Click();
    void BtnLeaderboard_Click();
    // Tab switches; also the back key, the import's end and the content switch.
    void BtnHome_Click();
    void BtnShop_Click();
    // The home's back-key steps, in order; true when one of them acted.
    static bool BackSteps();
    void BtnSettings_Click();
    // The tab bar's pictures for the tab of button.
    void SetButton(const engine::gui::Button& button);

    // ---- the day's popups, sale, challenge and claims (HomeController.cpp)
    engine::Routine LoadDailyReward();
    // Chooses the sale and shows its button. autoOpen false: the window never opens by itself
    // (a re-choose after a sale grant).
    void LoadSale(bool autoOpen = true);
    void LoadChallenge();
    void CheckHasAchivementClaim();
    void CheckLoggedIn();
    // Whether the configuration's LastVersion is newer than the app's version; false when
    // either does not parse as two to four dotted numbers.
    static bool IsNewVersion();
    static bool IsNewVersion(const std::string& lastVersion, const std::string& appVersion);

    // ---- the song list and the song start (HomeSongList.cpp)
    void LoadSong(bool isFirst);
    SongObject* LoadSongById(int id);
    void ScrollMoved(engine::Vector2 delta);
    void BackupItem();
    void LoadLastSong();
    void PlaySong(const std::string& songPath, bool isWasteLive);
    void PlaySong(const std::string& songPath);
    void BtnPlay_Click();
    void BtnLetgo_Click();
    void BuySong(const std::string& songPath);
    // The pool of song rows, 6 copies of songPrefab (the home's arrival).
    void CreateSongPool();
    // Every live row refreshes its challenge badge (after the challenge is chosen).
    void RefreshChallengeBadges();
    // Song list helpers (HomeSongList.cpp): whether row 0 is the music-event banner, the last
    // row id, the rows the current scroll offset wants, and the video service's slots that
    // reload the list and start a song.
    bool HasEventBanner() const;
    int LastSongRowId() const;
    int ScrollRowIndex() const;
    static constexpr float kRowPitch = 290;

protected:
    // When created: becomes Instance while none is alive.
    void Awake() override;
    // First frame: the arrival steps (the scene's fields are all in place).
    void Start() override;
    // Each frame: idle timer, last song's music, claim reminder, sale countdown.
    void Update() override;
    // The scene is left: unused assets are released.
    void OnDestroy() override;

private:
    enum class Tab { Home, Shop, Settings };
    void SwitchTab(Tab to, const char* analyticsName);
    void PlaceForTab(Tab to, Tab from);
    engine::Routine EndMoving();
    Tab CenterTab() const;
    void WireButtons();
    void ShowRank(int rank);
    void ShakeAchievementButton();
};
