#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "data/ShopItem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/SpriteAtlas.h"
#include "engine/gui/Text.h"

class Achievement;
class AchievementNotice;
class NoticeMessage;
class ReceiveCurrency;
class ReceiveSpecial;
struct FileObjectItem;
enum class NoticeMessageId;

// The interface service: curtains and scene changes, the popup layer and its factory, the
// header bar, tweens and small helpers. It lives from the loading scene to the end.
class UISupport : public engine::Component {
public:
    static inline engine::Ref<UISupport> Instance;
    static constexpr const char* kPrefabPath = "Prefabs/UISupport";

    static inline const std::string SCENE_HOME = "1.Home";
    static inline const std::string SCENE_GAME = "2.Game";

    static inline const std::string POPUP_PAUSE = "PauseGame";
    static inline const std::string POPUP_NOTICE = "NoticeMessage";
    static inline const std::string POPUP_CONTINUE_PLAY = "ContinuePlay";
    static inline const std::string POPUP_CHOOSE_LANGUAGE = "ChooseLanguage";
    static inline const std::string POPUP_REMOVE_ADS = "RemoveADS";
    static inline const std::string POPUP_IMPORT_MUSIC = "ImportMusic";
    static inline const std::string POPUP_CHOOSE_BTN_MODE = "ChooseBtnMode";
    static inline const std::string POPUP_DELETE_SONG = "DeleteSong";
    static inline const std::string POPUP_ACHIEVEMENT_UNLOCK = "AchievementUnlock";
    static inline const std::string POPUP_ACHIEVEMENT_NOTICE = "AchievementNotice";
    static inline const std::string POPUP_RECEIVE_CURRENCY = "ReceiveCurrency";
    static inline const std::string POPUP_RECEIVE_SPECIAL = "ReceiveSpecial";
    static inline const std::string POPUP_RATE_US = "RateUs";
    static inline const std::string POPUP_FORCE_UPDATE = "ForceUpdate";
    static inline const std::string POPUP_SYSTEM_NOTICE = "SystemMessage";
    static inline const std::string POPUP_SALE = "SalePopup";
    static inline const std::string POPUP_UNLOCK_EVENT_SONG = "UnlockEventSong";
    static inline const std::string POPUP_NOTE_EVENT_UI = "NoteEventUI";
    static inline const std::string POPUP_NOTE_EVENT_TRY = "NoteEventTry";
    static inline const std::string POPUP_CREDIT = "Credit";
    static inline const std::string POPUP_BOARD_MANAGER = "BoardManager";
    static inline const std::string kPopupFolder = "Prefabs/Popup/";

    // A popup class says how the factory sets up a fresh copy of its template.
    using PopupInit = std::function<void(engine::GameObject& popup)>;
    static void RegisterPopupInit(const std::string& name, PopupInit init);
    // A popup template built in code, with the Init call the factory makes on each fresh copy.
    template <class Popup>
    static void RegisterPopup(const std::string& name, PopupInit build) {
        RegisterPopupInit(name, [](engine::GameObject& go) {
            if (auto* p = go.GetComponent<Popup>()) p->Init();
        });
        RegisterPopupTemplate(name, std::move(build));
    }
    static void RegisterPopupTemplate(const std::string& name, PopupInit build);

    std::shared_ptr<engine::gui::SpriteAtlas> uiAtlas, eventAtlas;
    engine::Ref<engine::Transform> popupParent;
    bool isPausePopupShow = false;
    bool isNeedGameResume = false;
    engine::Ref<engine::gui::Image> BlackBackground;
    engine::Ref<engine::gui::Text> LoadingText;
    engine::Ref<engine::gui::Image> TutorialBackground;
    engine::Ref<engine::gui::Image> currBackground;
    std::vector<engine::Ref<engine::gui::Text>> tutorialLbs;
    std::vector<engine::Ref<engine::gui::Image>> handSprs;
    bool isLoadingResource = false;
    engine::Ref<engine::gui::Image> LoadingBg, LoadingFill, LoadingPin;
    engine::Ref<engine::GameObject> LbDownloading, LbLoading;
    static inline engine::Vector3 rightPos{1080, 0, 0}, leftPos{-1080, 0, 0}, topPos{0, 1920, 0},
        bottomPos{0, -1920, 0};
    float musicTimer = 0;
    bool isMoveRight = true;
    int lastMoveId = 0;
    int screenHeight = 1920;
    int screenWidth = 1080;
    bool isProcessing = false;
    bool isFocus = false;
    engine::Ref<engine::GameObject> objAdsSupport;
    engine::Vector3 sourcePos{}, targetPos{};
    int flatEffectCount = 1;
    engine::Ref<engine::Transform> uiCamera;
    engine::Ref<engine::Transform> header;
    engine::Ref<engine::Transform> liveBar, goldBar, diamondBar;
    engine::Ref<engine::gui::Text> lbGold, lbDiamon, lbLive, lbLiveCountDown;
    bool isPassShowCurrency = false;
    engine::Ref<engine::gui::Button> btnMoreGold, btnMoreDiamon, btnMoreLive;

    // scene changes
    void LoadLevel(const std::string& sceneName);
    void LoadLevelDone();
    void CheckResource();
    void LoadResourceDone();
    void SetFillAmount(float amount);
    void SetTutorialAlpha(float alpha);
    void Resume();
    void BackKey();

    // popups
    void ShowPopup(const std::string& name, float delay = 0);
    engine::Routine _ShowPopup(std::string name, float delay);
    NoticeMessage* ShowNoticeMessage(const std::string& message);
    NoticeMessage* ShowNoticeMessage(NoticeMessageId messageId);
    engine::GameObject* CreateDirect(const std::string& name);
    void ShowSystemMessage(const std::string& message);
    // The receive popups, shown at once over everything: amounts already granted (earnType2
    // NONE for one amount; counts are the icons that fly on claim), or a road, ball or song
    // just unlocked. nullptr (logged) when the popup layer is missing.
    ReceiveCurrency* ShowReceiveCurrency(Currency earnType1, int earn1, int count1, Currency earnType2,
                                         int earn2, int count2);
    ReceiveSpecial* ShowReceiveSpecial(Currency earnType, int earnId);
    // The toast of one unlocked achievement, or of several (nullptr); nullptr when it cannot be
    // made (logged).
    AchievementNotice* ShowAchievementNotice(const Achievement* achievement);

    // header
    void ShowCurrency();
    // Shows or hides the service's header; shown, it reads the balances again.
    static void SetHeaderShown(bool on);
    void ShowLiveCountDown(const std::string& text, bool isInfinite);
    void ReloadHeader();
    std::shared_ptr<engine::gui::Sprite> GetIconByCurrency(Currency currency) const;

    // granting
    void Pay(const ShopItem& itemInfor);
    void OnPayFinish(const ShopItem& itemInfor);
    void PayShowReceiveCurrency(const ShopItem& item);
    void DailyShowReceiveCurrency();
    void AchievementShowReceiveCurrency(Currency currency, int count);

    // tweens
    void MoveRectAnimation(engine::Transform& t, engine::Vector3 srcPos, engine::Vector3 desPos, float timer);
    void ScaleAnimation(engine::Transform& t, float startScale, float endScale, float timer);
    void Scale(engine::Transform& t, float scaleFrom, float scaleTo, float timer);
    void MoveToPos(engine::Transform& t, engine::Vector3 pos, float timer);
    void Move(engine::Transform& t, engine::Vector3 moveFrom, engine::Vector3 moveTo, float timer);
    void Fade(engine::gui::Image& image, float alphaFrom, float alphaTo, float timer);
    void FadeText(engine::gui::Text& text, float alphaFrom, float alphaTo, float timer);
    void Shake(engine::Transform& t, float timer);
    void Rotate(engine::Transform& t, engine::Vector3 from, engine::Vector3 to, float timer);
    void ChangeTextSize(engine::gui::Text& text, int startSize, int endSize, float timer);

    // helpers
    static std::string GetLanguage(Language lang);
    static std::string GetAppUrl();
    static inline std::string storeHost = "https://store.example.invalid";
    static inline std::string packageId = "com.studio.beatroll";
    static engine::Color GetRGBColor(float r, float g, float b, float a);
    static bool RandomByPercent(int percent);
    static float FloadRandom(float min, float max);
    static void DestroyGOByTag(const std::string& tag);
    void ShowOverlay();
    void HideOverlay();
    void CopyFile(const std::string& sourcePath, const std::string& desPath);
    // The device file browser after waitTime (a desktop asks no permission).
    void PrepareShowFileSelector(float waitTime);
    void CreateFileObjectItem(const FileObjectItem& itemInfor, engine::Transform& parent, engine::Vector3 pos,
                              const std::string& name);

    static void RegisterPrefabs();
    static UISupport& Create();  // the service object from its template

protected:
    // The first copy becomes Instance and survives scene loads; a later copy destroys its object.
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine _LoadLevel(std::string sceneName, float timer);
    engine::Routine _LoadLevelDone(float timer);
    void ApplyCurtainAlpha(float alpha);
    void SizeCurtains();
    void WireHeader();
    bool PopupAllowed(const std::string& name) const;
    void Flights(int count, engine::Transform* bar, Currency currency, bool aimAtIcon);
    engine::Routine Flight(float delay, engine::Ref<engine::Transform> bar, Currency currency);
};
