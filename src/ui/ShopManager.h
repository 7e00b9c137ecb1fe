#pragma once
// The home screen's shop panel: three tabs left to right, Ball (skin tiles), Road (skin tiles
// under a large preview) and Treasure (currency packs and the other shop rows). A skin is
// unlocked for its price, for a video or by an achievement (the tab then only says so); an
// unlocked skin can be selected for the runs. The VIP button buys nothing.
//
// Its parts are found by name under the panel (ShopManager::BuildPanel makes them).

#include <vector>

#include "data/Enums.h"
#include "data/ShopItem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"

class BallShopObject;
class RoadShopObject;
class ShopObject;

class ShopManager : public engine::Component {
public:
    static inline engine::Ref<ShopManager> Instance;

    static constexpr float ballItemWidth = 230, ballItemDistance = 20;
    static constexpr float roadItemWidth = 230, roadItemDistance = 20;
    static constexpr float shopItemHeight = 195, shopItemDistance = 20;
    static constexpr float titleDistance = 200;
    static constexpr float animationTime = 0.2f;

    ShopManager() = default;
    ShopManager(const ShopManager& o) : Component(o) {}

    engine::Ref<engine::gui::Button> btnBall, btnRoad, btnTreasure;
    std::vector<engine::Ref<BallShopObject>> allBallItem;
    int selectedBallId = 1;
    ShopItem selectedBallItem;
    std::vector<ShopItem> listBallItem;
    engine::Ref<engine::gui::RectTransform> ballList;
    engine::Ref<BallShopObject> ballPrefab;
    engine::Ref<engine::gui::Text> ballDescription;
    engine::Ref<engine::gui::Button> btnBallUnlock, btnBallUnlockAds, btnBallSelect;
    engine::Ref<engine::GameObject> objBallSelected;

    std::vector<engine::Ref<RoadShopObject>> allRoadItem;
    int selectedRoadId = 1;
    ShopItem selectedRoadItem;
    std::vector<ShopItem> listRoadItem;
    engine::Ref<engine::gui::RectTransform> roadList;
    engine::Ref<RoadShopObject> roadPrefab;
    engine::Ref<engine::gui::Text> roadDescription;
    engine::Ref<engine::gui::Image> demoRoadItem;
    engine::Ref<engine::gui::Button> btnRoadUnlock, btnRoadUnlockAds, btnRoadSelect;
    engine::Ref<engine::GameObject> objRoadSelected;

    std::vector<engine::Ref<ShopObject>> allShopItem;
    std::vector<ShopItem> listTreasureItem;
    engine::Ref<engine::gui::RectTransform> shopList;
    engine::Ref<ShopObject> shopPrefab;
    ShopItem vipItem;
    engine::Ref<engine::gui::Button> btnPayVIP;
    engine::Ref<engine::gui::Text> lbVIPPrice;
    engine::Ref<engine::Transform> titleDiamond, titleGold, titleLive;
    bool isFirstLoadTreasureShop = true;
    engine::Ref<engine::Transform> ballShopTrans, roadShopTrans, treasureShopTrans;
    engine::Ref<engine::Transform> currentCenter;
    bool isMoving = false;

    // After 0.2 s presses the tab button of BALL, ROAD or TREASURE.
    void ShowShop(ShopType shopType);
    void ReloadCurrShop();
    // The ball tab in the middle asks the ball preview to show in 0.4 s; the others hide it.
    void CheckShow3DBall();
    void BackupItem();
    void LoadBallShop();
    void LoadRoadShop();
    void LoadTreasureShop();
    // Charges the row's price in gold, diamonds or lives; a short balance opens that shop.
    bool Pay(const ShopItem& item);
    void OnBallUnlockAdsDone();
    void OnRoadUnlockAdsDone();
    // A skin selected elsewhere (the receive popup): the tab's markers follow.
    void OnSelectedElsewhere(Currency type, int id);

    void BtnBall_Click();
    void BtnRoad_Click();
    void BtnTreasure_Click();
    void BtnBallUnlock_Click();
    void BtnBallUnlockADS_Click();
    void BtnBallSelect_Click();
    void BtnRoadUnlock_Click();
    void BtnRoadUnlockADS_Click();
    void BtnRoadSelect_Click();
    void BtnPayVIP_Click();

    // The ball tab in the middle at once, the other two to the right.
    void ResetValue();
    // Puts one tab's panel in the middle at once (a slide still running stops), the tabs before
    // it to the left and those after it to the right; other shop types change nothing.
    void SetBaseTransform(ShopType shopType);

    // Which tab is in the middle: BALL, ROAD or TREASURE.
    ShopType CenterTab() const;
    // The treasure tab is in the middle of a shop panel that the home shows.
    static bool TreasureTabShown();

    // Builds the panel's parts under the home's shop panel and the component on it.
    static ShopManager& BuildPanel(engine::GameObject& panel);

protected:
    // When created: becomes Instance while none is alive; the panel waits off-screen.
    void Awake() override;
    // First frame: pools, parts, wiring, the treasure tab in the middle, then every tab built.
    void Start() override;

private:
    void FindParts();
    void Wire();
    void SwitchTo(engine::Ref<engine::Transform> panel, const char* analyticsName);
    engine::Routine Slide(engine::Ref<engine::Transform> panel, engine::Vector3 from, engine::Vector3 to);
    engine::Routine EndMoving();
    engine::Routine PressLater(ShopType shopType);
    void SetTabSprites();
    void UnlockBallDone();
    void UnlockRoadDone();
    static int TabIndex(const engine::Transform* panel, const ShopManager& s);

    bool started_ = false;
    std::vector<engine::RoutineHandle> moves_;  // the slides and the end of the running tab change
};
