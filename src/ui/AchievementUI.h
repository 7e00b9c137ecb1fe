#pragma once
// The home screen's achievements window: every catalogue achievement as a row (icon, name,
// progress, reward, claim button or "Done"), scrolled to the first claimable row on opening
// and to the next one after each claim. It lives on its own canvas of the home scene, under
// the header the claimed icons fly to.
//
//   AchievementUI::Open();

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "ui/SettingUI.h"

class AchievementObject;

class AchievementUI : public SettingUI {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Achievement/AchievementUI";
    // Set by the first window created; empty again once its scene is gone.
    static inline engine::Ref<AchievementUI> Instance;

    static constexpr float itemHeight = 195;
    static constexpr float itemDistance = 20;

    AchievementUI() = default;
    AchievementUI(const AchievementUI& o) : SettingUI(o) {}

    engine::Ref<engine::gui::Text> title;
    engine::Ref<engine::gui::RectTransform> viewPort;
    engine::Ref<engine::gui::RectTransform> contents;
    engine::Ref<AchievementObject> itemPrefab;
    std::vector<engine::Ref<AchievementObject>> allItems;
    engine::Ref<engine::GameObject> objRanking;
    engine::Ref<engine::gui::Button> btnRanking;
    engine::Ref<engine::gui::RawImage> sprAvatar;
    engine::Ref<engine::gui::Text> lbName, lbRankGlobal, lbRankFriend;
    bool isNeedActiveEffectWhenClose = false;
    engine::Ref<engine::gui::Button> btnCloseSub;
    std::vector<int> claimList;  // local y of the claimable rows, in list order
    engine::Ref<engine::gui::Button> btnFacebookLogin;
    bool isFirstLoad = true;

    // Opens the list.
    void Init();
    // (Re)builds the rows from the catalogue; the first time also places the list and scrolls
    // it to the first claimable row.
    void LoadContent(bool isFirstTime);
    // Scrolls to the first claimable row: at once, or sliding over 0.5 s.
    void MoveToFirstClaim(bool isDirectSet);
    // Where MoveToFirstClaim puts the list: the row sits near the viewport's lower edge, and a
    // list is never moved past its ends (a list that fits stays where it is).
    float ClaimScrollTarget(float rowY) const;
    // A row was claimed at local y: rebuilt rows, and the slide to the next claimable one.
    void AfterClaim(int rowY);
    void BtnCloseSub_Click();
    // The two rank texts of the (hidden) ranking panel.
    void OnLoadRankingDone(const std::vector<std::string>& strs);
    // Only logs the address: the ranking panel that would show the picture stays hidden.
    void LoadAvatar(const std::string& url);

    // Open from Init until its close.
    bool isOpen() const { return open_; }

    // Opens the window of the current scene, or logs that there is none.
    static void Open();
    // The back key on the home: closes the open window; true when it did.
    static bool CloseByBackKey();
    // Makes the window on its own canvas of the current scene.
    static void AddToScene();
    static void RegisterPrefab();

protected:
    // When created: becomes Instance while none is alive, finds its parts, makes the row pool
    // and wires its buttons; the window stays hidden until Init.
    void Awake() override;

private:
    void RecycleRows();
    float ViewHeight() const;

    bool open_ = false;
};
