/*
 * Runs the shop's ball, road and treasure tabs: builds their rows from GSetting::ListShopItem,
 * slides between them, and unlocks or selects what the player picked. Start builds all three
 * lists; after that a switch rebuilds just the tab it moves to. currentCenter is the record of the
 * open tab, and the tab colours, reloads and slides all follow it. The unlock and select buttons
 * act on selectedBallId and selectedRoadId. Paying with a balance and watching a video both end in
 * UnlockBallDone or UnlockRoadDone.
 */
#include "ui/ShopManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "data/AchievementData.h"
#include "data/Balance.h"
#include "data/GSetting.h"
#include "data/ObjectPool.h"
#include "data/PlayerData.h"
#include "data/RemoteCfg.h"
#include "data/TextParse.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "services/AdsManager.h"
#include "services/AnalyticHelper.h"
#include "songs/SoundManager.h"
#include "ui/BallShopObject.h"
#include "ui/CurrencyLook.h"
#include "ui/HomeController.h"
#include "ui/RoadShopObject.h"
#include "ui/RunScreenSupport.h"
#include "ui/ShopObject.h"
#include "ui/UIParts.h"
#include "ui/UITween.h"
#include "ui/View3DBall.h"
#include "ui/WindowLook.h"

using engine::Log;
using engine::Ref;
using engine::Transform;
using engine::gui::Button;
using engine::gui::Image;
using engine::gui::Text;
using window_look::ChildOf;
using window_look::Show;

namespace {

// For a ball or road row Earn holds the item's id, cut to a whole number to compare. The result
// points into the catalogue itself, so use it at once and don't keep it across a change of that
// list. An id without a row gives null.
const ShopItem* FirstEarning(Currency earnType, int id) {
    for (const ShopItem& row : GSetting::ListShopItem)
        if (row.EarnType == earnType && static_cast<int>(row.Earn) == id) return &row;
    return nullptr;
}

}  // namespace

void ShopManager::Awake() {
    // The home slides its own shop panel, which holds this one: it stays where it was built.
    if (!Instance) Instance = this;
}

// The paths are relative to this object and must match the names in the panel's layout. A part
// that isn't found stays empty, and the code that uses it tests for that, so a renamed child shows
// up as a dead control and not as a crash.
void ShopManager::FindParts() {
    Transform* t = &transform();
    btnBall = ChildOf<Button>(t, "TabBar/BtnBall");
    btnRoad = ChildOf<Button>(t, "TabBar/BtnRoad");
    btnTreasure = ChildOf<Button>(t, "TabBar/BtnTreasure");
    ballShopTrans = t->Find("BallShop");
    roadShopTrans = t->Find("RoadShop");
    treasureShopTrans = t->Find("TreasureShop");
    btnBallUnlock = ChildOf<Button>(t, "BallShop/BtnUnlock");
    btnBallUnlockAds = ChildOf<Button>(t, "BallShop/BtnUnlockADS");
    btnBallSelect = ChildOf<Button>(t, "BallShop/BtnSelect");
    if (Transform* m = t->Find("BallShop/Selected")) objBallSelected = &m->gameObject();
    ballDescription = ChildOf<Text>(t, "BallShop/Description");
    ballList = ChildOf<engine::gui::RectTransform>(t, "BallShop/List");
    btnRoadUnlock = ChildOf<Button>(t, "RoadShop/BtnUnlock");
    btnRoadUnlockAds = ChildOf<Button>(t, "RoadShop/BtnUnlockADS");
    btnRoadSelect = ChildOf<Button>(t, "RoadShop/BtnSelect");
    if (Transform* m = t->Find("RoadShop/Selected")) objRoadSelected = &m->gameObject();
    roadDescription = ChildOf<Text>(t, "RoadShop/Description");
    demoRoadItem = ChildOf<Image>(t, "RoadShop/Preview/Road");
    roadList = ChildOf<engine::gui::RectTransform>(t, "RoadShop/Scroll/Viewport/List");
    shopList = ChildOf<engine::gui::RectTransform>(t, "TreasureShop/Viewport/List");
    titleDiamond = t->Find("TreasureShop/Viewport/List/TitleDiamond");
    titleGold = t->Find("TreasureShop/Viewport/List/TitleGold");
    titleLive = t->Find("TreasureShop/Viewport/List/TitleLive");
    btnPayVIP = ChildOf<Button>(t, "TreasureShop/BtnPayVIP");
    lbVIPPrice = ChildOf<Text>(t, "TreasureShop/BtnPayVIP/Price");
}

// Needs the buttons from FindParts and runs once, as a second pass would make each press count
// twice. A missing button is skipped.
void ShopManager::Wire() {
    auto on = [this](const Ref<Button>& b, void (ShopManager::*fn)()) {
        if (b) b->onClick.AddListener([this, fn] { (this->*fn)(); });
    };
    on(btnBall, &ShopManager::BtnBall_Click);
    on(btnRoad, &ShopManager::BtnRoad_Click);
    on(btnTreasure, &ShopManager::BtnTreasure_Click);
    on(btnBallUnlock, &ShopManager::BtnBallUnlock_Click);
    on(btnBallUnlockAds, &ShopManager::BtnBallUnlockADS_Click);
    on(btnBallSelect, &ShopManager::BtnBallSelect_Click);
    on(btnRoadUnlock, &ShopManager::BtnRoadUnlock_Click);
    on(btnRoadUnlockAds, &ShopManager::BtnRoadUnlockADS_Click);
    on(btnRoadSelect, &ShopManager::BtnRoadSelect_Click);
    on(btnPayVIP, &ShopManager::BtnPayVIP_Click);
}

// The order matters: templates are registered before they are loaded, pools exist before the lists
// spawn from them, and parts are found before they are wired or filled.
void ShopManager::Start() {
    BallShopObject::RegisterPrefab();
    RoadShopObject::RegisterPrefab();
    ShopObject::RegisterPrefab();
    auto tpl = [](const char* path) { return engine::Resources::LoadPrefab(path); };
    // A template that was set beforehand is kept; the built-in one only fills a gap.
    if (!ballPrefab)
        if (auto* go = tpl(BallShopObject::kPrefabPath)) ballPrefab = go->GetComponent<BallShopObject>();
    if (!roadPrefab)
        if (auto* go = tpl(RoadShopObject::kPrefabPath)) roadPrefab = go->GetComponent<RoadShopObject>();
    if (!shopPrefab)
        if (auto* go = tpl(ShopObject::kPrefabPath)) shopPrefab = go->GetComponent<ShopObject>();
    ObjectPoolExtensions::CreatePool(ballPrefab.get(), 5);
    ObjectPoolExtensions::CreatePool(roadPrefab.get(), 5);
    ObjectPoolExtensions::CreatePool(shopPrefab.get(), 10);
    FindParts();
    Wire();
    if (treasureShopTrans) treasureShopTrans->SetLocalPosition({0, 0, 0});
    currentCenter = treasureShopTrans;
    // The waiting place of the two side panels doesn't bind a later switch, because SwitchTo gives
    // each slide its own starting point.
    for (Transform* side : {ballShopTrans.get(), roadShopTrans.get()}) {
        if (!side) continue;
        side->SetLocalPosition(GSetting::RightPos);
        side->gameObject().SetActive(false);
    }
    SetTabSprites();
    // From here on ReloadCurrShop may work, as the templates and lists are in place.
    started_ = true;
    LoadBallShop();
    LoadRoadShop();
    LoadTreasureShop();
}

// True when the treasure tab is the open one and the home screen itself stands on the shop. The
// home's centre is tested for null before the comparison, so two empty references don't count as a
// match.
bool ShopManager::TreasureTabShown() {
    const HomeController* hc = HomeController::Instance.get();
    return Instance && Instance->CenterTab() == ShopType::TREASURE && hc && hc->currentCenter &&
           hc->currentCenter == hc->shopTrans;
}

// Each centre is tested before it is compared, since a missing panel and an empty currentCenter
// would otherwise be equal. Whatever is neither ball nor road counts as treasure, an empty centre
// included.
ShopType ShopManager::CenterTab() const {
    if (currentCenter && currentCenter == ballShopTrans) return ShopType::BALL;
    if (currentCenter && currentCenter == roadShopTrans) return ShopType::ROAD;
    return ShopType::TREASURE;
}

// The tabs' order from left to right, which decides the direction of a slide. A pointer that is
// neither ball nor road, null included, gives 2.
int ShopManager::TabIndex(const Transform* panel, const ShopManager& s) {
    return panel == s.ballShopTrans.get() ? 0 : panel == s.roadShopTrans.get() ? 1 : 2;
}

// Reads currentCenter, so it has to be called after each change of it.
void ShopManager::SetTabSprites() {
    auto paint = [this](const Ref<Button>& b, const Ref<Transform>& panel) {
        if (b)
            window_look::Paint(b->gameObject().GetComponent<Image>(),
                               window_look::UISprite(currentCenter == panel ? "btn_bg_6" : "btn_bg_8"));
    };
    paint(btnBall, ballShopTrans);
    paint(btnRoad, roadShopTrans);
    paint(btnTreasure, treasureShopTrans);
}

void ShopManager::BtnBall_Click() {
    SwitchTo(ballShopTrans, "shop_ball");
}
void ShopManager::BtnRoad_Click() {
    SwitchTo(roadShopTrans, "shop_road");
}
void ShopManager::BtnTreasure_Click() {
    SwitchTo(treasureShopTrans, "shop_treasure");
}

// The press is reported even when nothing moves. A switch is then refused during a slide, for a
// missing panel and for the tab that is already open.
void ShopManager::SwitchTo(Ref<Transform> panel, const char* analyticsName) {
    AnalyticHelper::Button_Click(analyticsName);
    if (isMoving || !panel || panel == currentCenter) return;
    Ref<Transform> old = currentCenter;
    // Changed before the slide starts: ReloadCurrShop and SetTabSprites below, and EndMoving
    // later, must already see the new tab.
    currentCenter = panel;
    SoundManager::Play(SoundKey::CLICK);
    isMoving = true;
    panel->gameObject().SetActive(true);
    if (old) {
        old->gameObject().SetActive(true);
        // Brings the old panel back to the middle, where its slide begins.
        old->SetLocalPosition({0, 0, 0});
    }
    // Example: from treasure (2) to ball (0) the new index is lower, so the ball panel enters from
    // the left and treasure leaves to the right. Without an old panel the new one enters from the
    // right.
    const bool right = !old || TabIndex(panel.get(), *this) > TabIndex(old.get(), *this);
    const engine::Vector3 in = right ? GSetting::RightPos : GSetting::LeftPos;
    const engine::Vector3 out = right ? GSetting::LeftPos : GSetting::RightPos;
    // The handles are kept so that SetBaseTransform can stop a switch halfway.
    moves_.clear();
    moves_.push_back(StartCoroutine(Slide(panel, in, {0, 0, 0})));
    if (old) moves_.push_back(StartCoroutine(Slide(old, {0, 0, 0}, out)));
    moves_.push_back(StartCoroutine(EndMoving()));
    ReloadCurrShop();
    SetTabSprites();
}

// The panel is held by its own reference and tested at each step, because the slide runs on over
// many frames.
engine::Routine ShopManager::Slide(Ref<Transform> panel, engine::Vector3 from, engine::Vector3 to) {
    return UITween::Run(animationTime, [panel, from, to](float t) {
        if (panel) panel->SetLocalPosition(UITween::Lerp(from, to, t));
    });
}

engine::Routine ShopManager::EndMoving() {
    // Waits a little longer than the slides, so the old panel has left the view before it is
    // switched off and the next switch is accepted.
    co_await engine::WaitForSeconds(animationTime + 0.1f);
    isMoving = false;
    for (Transform* p : {ballShopTrans.get(), roadShopTrans.get(), treasureShopTrans.get()})
        if (p && p != currentCenter.get()) p->gameObject().SetActive(false);
}

void ShopManager::ResetValue() {
    SetBaseTransform(ShopType::BALL);
}

// Jumps to a tab without a slide, a sound or a rebuilt list. A type that isn't one of the three
// tabs, or whose panel is missing, changes nothing.
void ShopManager::SetBaseTransform(ShopType shopType) {
    const Ref<Transform> center = shopType == ShopType::BALL       ? ballShopTrans
                                  : shopType == ShopType::ROAD     ? roadShopTrans
                                  : shopType == ShopType::TREASURE ? treasureShopTrans
                                                                   : Ref<Transform>();
    if (!center) return;
    // A slide left running would go on moving the panels placed below. Stopping EndMoving with it
    // means isMoving must be cleared by hand, or SwitchTo would refuse every later press.
    for (engine::RoutineHandle h : moves_) StopCoroutine(h);
    moves_.clear();
    isMoving = false;
    currentCenter = center;
    const int middle = TabIndex(center.get(), *this);
    for (Transform* p : {ballShopTrans.get(), roadShopTrans.get(), treasureShopTrans.get()}) {
        if (!p) continue;
        const int i = TabIndex(p, *this);
        // Example: for ROAD the middle is 1, so ball (0) goes left, road to the centre and
        // treasure (2) right, and only road stays active.
        p->SetLocalPosition(i < middle   ? GSetting::LeftPos
                            : i > middle ? GSetting::RightPos
                                         : engine::Vector3{});
        p->gameObject().SetActive(i == middle);
    }
    SetTabSprites();
}

void ShopManager::ShowShop(ShopType shopType) {
    StartCoroutine(PressLater(shopType));
}

// After the delay this goes through the same handlers as a real press, so the report, the click
// and the refusals of SwitchTo apply here too: a request that falls into a running slide is
// dropped.
engine::Routine ShopManager::PressLater(ShopType shopType) {
    co_await engine::WaitForSeconds(0.2f);
    if (shopType == ShopType::BALL) BtnBall_Click();
    if (shopType == ShopType::ROAD) BtnRoad_Click();
    if (shopType == ShopType::TREASURE) BtnTreasure_Click();
}

void ShopManager::ReloadCurrShop() {
    if (!started_) return;  // the first frame builds every tab
    switch (CenterTab()) {
        case ShopType::BALL:
            LoadBallShop();
            break;
        case ShopType::ROAD:
            LoadRoadShop();
            break;
        default:
            LoadTreasureShop();
            break;
    }
}

// Gives back the tiles of all three tabs and builds nothing; a tab fills again when its Load
// method runs.
void ShopManager::BackupItem() {
    window_look::Recycle(allBallItem);
    window_look::Recycle(allRoadItem);
    window_look::Recycle(allShopItem);
}

void ShopManager::LoadBallShop() {
    listBallItem.clear();
    for (const ShopItem& row : GSetting::ListShopItem)
        if (row.ShopType == ShopType::BALL) listBallItem.push_back(row);
    // The old tiles go back before new ones are spawned, so a reload can reuse them and doesn't
    // show the rows twice.
    window_look::Recycle(allBallItem);
    if (!ballPrefab || !ballList) return;
    for (const ShopItem& row : listBallItem) {
        BallShopObject* tile = ObjectPoolExtensions::Spawn(ballPrefab.get(), ballList.get());
        if (!tile) continue;
        // A pooled tile can come back from earlier use, so its scale, place in the grid and row
        // are set anew before Init runs.
        tile->transform().SetLocalScale({1, 1, 1});
        tile->transform().SetAsLastSibling();  // the grid keeps catalogue order
        tile->itemInfor = row;
        tile->Init();
        allBallItem.emplace_back(tile);
    }
    // Without a save, id 0 counts as the ball in use. The first tile with that id is selected; if
    // none has it, the selection is left alone.
    const int curr = PlayerData::Instance ? PlayerData::Instance->CurrBall : 0;
    for (auto& t : allBallItem)
        if (t && static_cast<int>(t->itemInfor.Earn) == curr) {
            t->OnSelect();
            break;
        }
}

void ShopManager::LoadRoadShop() {
    listRoadItem.clear();
    for (const ShopItem& row : GSetting::ListShopItem)
        if (row.ShopType == ShopType::ROAD) listRoadItem.push_back(row);
    window_look::Recycle(allRoadItem);
    if (!roadPrefab || !roadList) return;
    // Example with width 200, distance 20 and five roads: the pitch is 220 and the list is 5 * 220
    // + 60 = 1160 wide. In a view of 1080 its centre goes to 40 + 30 = 70, so its left edge is at
    // -510, which is 30 inside the view's edge at -540.
    const float pitch = roadItemWidth + roadItemDistance;
    const float w = static_cast<float>(listRoadItem.size()) * pitch + 60;
    // The list's left edge 30 from its view's: the view's width in canvas units.
    auto* view = roadList->parentRect();
    const float viewWidth = view ? view->rect().width : GSetting::ScreenWidth;
    roadList->sizeDelta = {w, roadList->sizeDelta.y};
    roadList->SetLocalPosition({(w - viewWidth) / 2 + 30, 0, 0});
    for (std::size_t i = 0; i < listRoadItem.size(); ++i) {
        RoadShopObject* tile = ObjectPoolExtensions::Spawn(roadPrefab.get(), roadList.get());
        if (!tile) continue;
        // Positions count from the list's centre. In the example the first tile lies at (200 -
        // 1160) / 2 + 30 = -450, its left edge 30 inside the list, and each next one is 220
        // further right. The index sets the place, so a tile that failed to spawn leaves a gap and
        // the others don't shift.
        tile->transform().SetLocalPosition(
            {(roadItemWidth - w) / 2 + 30 + pitch * static_cast<float>(i), 0, 0});
        tile->transform().SetLocalScale({1, 1, 1});
        tile->itemInfor = listRoadItem[i];
        tile->Init();
        allRoadItem.emplace_back(tile);
    }
    const int curr = PlayerData::Instance ? PlayerData::Instance->CurrRoad : 0;
    for (auto& t : allRoadItem)
        if (t && static_cast<int>(t->itemInfor.Earn) == curr) {
            t->OnSelect();
            break;
        }
}

// Lays the rows out from top to bottom by hand, with a title over each section, then updates the
// VIP button. A failure is logged and ends the method where it stands: without a list or template
// the old rows remain, while a missing VIP row is noticed only after the new rows are in place.
void ShopManager::LoadTreasureShop() {
    try {
        const float r = window_look::WidthRatio();
        const bool diamonds = RemoteCfg::GetBool(RemoteKey::ActiveDiamond);
        listTreasureItem.clear();
        for (const ShopItem& row : GSetting::ListShopItem) {
            // VIP is sold through its own button below the list, so it gets no row here.
            if (row.ShopType != ShopType::TREASURE || row.EarnType == Currency::VIP) continue;
            if (!diamonds && row.EarnType == Currency::DIAMOND) continue;
            listTreasureItem.push_back(row);
        }
        if (!shopList || !shopPrefab) throw std::runtime_error("no treasure list or row template");
        const std::size_t n = listTreasureItem.size();
        // Example with r = 1, height 200, distance 20 and ten rows: h = 600 + 2200 = 2800. The 600
        // is room on top of what the rows need, which the titles use.
        const float h = 600 * r + (shopItemHeight + shopItemDistance) * r * static_cast<float>(n);
        shopList->sizeDelta = {shopList->sizeDelta.x, h};
        const auto* parent = shopList->parentRect();
        // Lines the list's top edge up with its parent's: with a parent 1600 high and h = 2800, s
        // = 800 - 1400 = -600, and the top edge is at -600 + 1400 = 800.
        const float s = (parent ? parent->rect().height : 0) / 2 - h / 2;
        Log("listHeight: " + FormatG7(h) + " - " + FormatG7(s));
        // Only the first load scrolls to the top; a later reload keeps the place the player had
        // scrolled to.
        if (isFirstLoadTreasureShop) {
            isFirstLoadTreasureShop = false;
            shopList->SetLocalPosition({0, s, 0});
        }
        window_look::Recycle(allShopItem);
        // The centre of a row that touches the list's top edge, (2800 - 200) / 2 = 1300 in the
        // example. Each title lowers it by d, so the rows after that title all move down together.
        float top = (h - shopItemHeight * r) / 2;
        // f puts a title midway between the rows around it. With p = 220 and d = 100, f is 60. If
        // top is 1200 and i is 3, the row before is at 760, the title at 1200 - 660 + 60 = 600,
        // and the next row, after top drops to 1100, at 440.
        const float d = titleDistance * r, p = (shopItemHeight + shopItemDistance) * r, f = (p - d) / 2;
        auto title = [&](const Ref<Transform>& t, float y) {
            if (!t) return;
            t->gameObject().SetActive(true);
            t->SetLocalScale({r, r, r});
            t->SetLocalPosition({0, y, 0});
        };
        // A title shows only where the layout places it; one left where the template put it
        // would sit over the rows.
        for (const auto& t : {titleDiamond, titleGold, titleLive}) Show(t.get(), false);
        title(diamonds ? titleDiamond : titleGold, top + f);
        top -= d;
        for (std::size_t i = 0; i < n; ++i) {
            const ShopItem& row = listTreasureItem[i];
            const float fi = static_cast<float>(i);
            if (i > 0) {
                const Currency prev = listTreasureItem[i - 1].EarnType;
                // Titles are placed only at the steps from diamond to gold and from gold to live,
                // so the catalogue has to list each kind as one block, in that order.
                if (row.EarnType == Currency::GOLD && prev == Currency::DIAMOND) {
                    title(titleGold, top - p * fi + f);
                    top -= d;
                } else if (row.EarnType == Currency::LIVE && prev == Currency::GOLD) {
                    title(titleLive, top - p * fi + f);
                    top -= d;
                }
            }
            ShopObject* obj = ObjectPoolExtensions::Spawn(shopPrefab.get(), shopList.get());
            // The row's place depends on i, so a failed spawn leaves its slot empty and moves
            // nothing else.
            if (!obj) continue;
            obj->transform().SetLocalScale({r, r, r});
            obj->transform().SetLocalPosition({0, top - p * fi, 0});
            obj->itemInfor = row;
            obj->Init(false);
            allShopItem.emplace_back(obj);
            // A section's last row draws no line above the next title; the list's last row none.
            bool line = i + 1 < n;
            // The next row is read only after this test, which keeps i + 1 inside the list.
            if (line) {
                const Currency next = listTreasureItem[i + 1].EarnType;
                line = !((row.EarnType == Currency::DIAMOND && next == Currency::GOLD) ||
                         (row.EarnType == Currency::GOLD && next == Currency::LIVE));
            }
            Show(obj->transform().Find("Support/Line_2"), line);
        }
        // A section without rows gets no title.
        const std::pair<const Ref<Transform>*, Currency> sections[] = {
            {&titleDiamond, Currency::DIAMOND}, {&titleGold, Currency::GOLD}, {&titleLive, Currency::LIVE}};
        for (const auto& [t, kind] : sections)
            if (std::none_of(listTreasureItem.begin(), listTreasureItem.end(),
                             [kind](const ShopItem& row) { return row.EarnType == kind; }))
                Show(t->get(), false);
        // Searches the whole catalogue, because listTreasureItem left the VIP row out.
        auto vip = std::find_if(GSetting::ListShopItem.begin(), GSetting::ListShopItem.end(),
                                [](const ShopItem& row) { return row.EarnType == Currency::VIP; });
        if (vip == GSetting::ListShopItem.end()) throw std::runtime_error("the catalogue has no VIP row");
        vipItem = *vip;
        if (lbVIPPrice) lbVIPPrice->text = "$" + FormatG7(vipItem.Price);
        if (btnPayVIP)
            if (auto* img = btnPayVIP->gameObject().GetComponent<Image>())
                img->color.a = PlayerData::Instance && PlayerData::Instance->IsVIP ? 0.5f : 1;
    } catch (const std::exception& e) {
        Log(e.what());
    }
}

// Returns true only after the price has been taken from the save, so a caller may grant the item
// on true and must not on false. Rows priced in anything but gold, diamonds or lives are refused
// here.
bool ShopManager::Pay(const ShopItem& item) {
    const Currency c = item.PriceType;
    if (c != Currency::GOLD && c != Currency::DIAMOND && c != Currency::LIVE) return false;
    PlayerData* save = PlayerData::Instance.get();
    if (!save) return false;
    // Subtracting a negative price would add to the balance.
    if (item.Price < 0) {
        Log("shop: row " + std::to_string(item.Id) + " has a negative price, not bought");
        return false;
    }
    const int balance = balance::Of(c);
    // An exact balance is enough: with 100, a price of 100 is paid and leaves 0, while 101 opens
    // the shop for that currency and buys nothing.
    if (item.Price > static_cast<float>(balance)) {
        run_screens::OpenCurrencyShop(static_cast<int>(c));
        return false;
    }
    // The rest is cut to a whole number, so a fraction counts against the player: 10 - 0.5 = 9.5
    // is stored as 9.
    save->SetIntValue(balance::Key(c), static_cast<int>(static_cast<float>(balance) - item.Price));
    return true;
}

// The common end of both ways to unlock a ball; ownership and payment are checked before it is
// called. It unlocks without putting the ball in use, so the select button takes the place of the
// two unlock buttons.
void ShopManager::UnlockBallDone() {
    Show(btnBallUnlock, false);
    Show(btnBallUnlockAds, false);
    Show(btnBallSelect, true);
    if (PlayerData::Instance) PlayerData::Instance->UnlockBall(selectedBallId);
    AchievementData::Raise(AchievementType::BUY_BALL);
    // Comes after the save is changed, so the tiles are refreshed against the new state.
    for (auto& t : allBallItem)
        if (t) t->LoadArrow();
    if (const ShopItem* row = FirstEarning(Currency::BALL, selectedBallId))
        AnalyticHelper::Item_Buy(row->Name, "BALL", row->Price, row->PriceType);
}

// The road's counterpart of UnlockBallDone, under the same condition: the caller has settled
// ownership and payment.
void ShopManager::UnlockRoadDone() {
    Show(btnRoadUnlock, false);
    Show(btnRoadUnlockAds, false);
    Show(btnRoadSelect, true);
    if (PlayerData::Instance) PlayerData::Instance->UnlockRoad(selectedRoadId);
    AchievementData::Raise(AchievementType::BUY_ROAD);
    for (auto& t : allRoadItem)
        if (t) t->LoadBorder();
    if (const ShopItem* row = FirstEarning(Currency::ROAD, selectedRoadId))
        AnalyticHelper::Item_Buy(row->Name, "ROAD", row->Price, row->PriceType);
}

namespace {
// Without a save nothing counts as owned. Pay also refuses without one, so an unlock with a
// balance then stops there.
bool BallOwned(int id) {
    return PlayerData::Instance && ui_parts::Contains(PlayerData::Instance->UnlockedBall, id);
}
bool RoadOwned(int id) {
    return PlayerData::Instance && ui_parts::Contains(PlayerData::Instance->UnlockedRoad, id);
}
}  // namespace

void ShopManager::BtnBallUnlock_Click() {
    SoundManager::Play(SoundKey::BUY);
    AnalyticHelper::Button_Click("shop_ball_unlock");
    // Ownership is tested first, and the || then skips Pay, so a ball the player already has is
    // never charged again.
    if (BallOwned(selectedBallId) || !Pay(selectedBallItem)) return;
    UnlockBallDone();
}

// Only asks for the video and unlocks nothing itself; the grant is made in OnBallUnlockAdsDone. An
// owned ball starts no video.
void ShopManager::BtnBallUnlockADS_Click() {
    SoundManager::Play(SoundKey::BUY);
    AnalyticHelper::Button_Click("shop_ball_unlock_ads");
    if (BallOwned(selectedBallId)) return;
    if (AdsManager::instance)
        AdsManager::instance->ShowRewardAds(VIDEOREWARD::UNLOCK_BALL, nullptr, true, nullptr);
    else
        Log("shop: no video service");
}

void ShopManager::OnBallUnlockAdsDone() {
    if (BallOwned(selectedBallId)) return;  // a late second reward grants nothing more
    UnlockBallDone();
}

// Puts the chosen ball in use: the save is updated, then the select button gives way to the
// "Selected" mark.
void ShopManager::BtnBallSelect_Click() {
    SoundManager::Play(SoundKey::CLICK);
    AnalyticHelper::Button_Click("shop_ball_select");
    if (!BallOwned(selectedBallId)) return;  // only an unlocked ball is ever shown with this button
    if (PlayerData::Instance) PlayerData::Instance->SetCurrBall(selectedBallId);
    Show(btnBallSelect, false);
    if (objBallSelected) objBallSelected->SetActive(true);
    if (const ShopItem* row = FirstEarning(Currency::BALL, selectedBallId))
        AnalyticHelper::Item_Usage(row->Name, "BALL");
}

void ShopManager::BtnRoadUnlock_Click() {
    SoundManager::Play(SoundKey::BUY);
    AnalyticHelper::Button_Click("shop_road_unlock");
    // As for balls, the ownership test must stay ahead of Pay, which takes the price as soon as it
    // can.
    if (RoadOwned(selectedRoadId) || !Pay(selectedRoadItem)) return;
    UnlockRoadDone();
}

void ShopManager::BtnRoadUnlockADS_Click() {
    SoundManager::Play(SoundKey::BUY);
    AnalyticHelper::Button_Click("shop_road_unlock_ads");
    if (RoadOwned(selectedRoadId)) return;
    if (AdsManager::instance)
        AdsManager::instance->ShowRewardAds(VIDEOREWARD::UNLOCK_ROAD, nullptr, true, nullptr);
    else
        Log("shop: no video service");
}

void ShopManager::OnRoadUnlockAdsDone() {
    // Ownership is tested again here, since the road may have been unlocked between the request
    // for the video and its reward.
    if (RoadOwned(selectedRoadId)) return;
    UnlockRoadDone();
}

void ShopManager::BtnRoadSelect_Click() {
    SoundManager::Play(SoundKey::CLICK);
    AnalyticHelper::Button_Click("shop_road_select");
    // A road that isn't unlocked must not become the current one in the save.
    if (!RoadOwned(selectedRoadId)) return;
    if (PlayerData::Instance) PlayerData::Instance->SetCurrRoad(selectedRoadId);
    Show(btnRoadSelect, false);
    if (objRoadSelected) objRoadSelected->SetActive(true);
    if (const ShopItem* row = FirstEarning(Currency::ROAD, selectedRoadId))
        AnalyticHelper::Item_Usage(row->Name, "ROAD");
}

void ShopManager::BtnPayVIP_Click() {
    AnalyticHelper::Button_Click("shop_treasure_pay_vip");
    // The purchase sound is left out for a player who is VIP already.
    if (!(PlayerData::Instance && PlayerData::Instance->IsVIP)) SoundManager::Play(SoundKey::BUY);
}

// Reacts only when the id is also the one chosen in this shop, so a selection made elsewhere
// refreshes the tile being looked at and never moves the player to another. Currencies other than
// ball and road are ignored.
void ShopManager::OnSelectedElsewhere(Currency type, int id) {
    if (type == Currency::BALL) {
        for (auto& t : allBallItem)
            if (t && t->itemId == id && selectedBallId == id) t->OnSelect();
    } else if (type == Currency::ROAD) {
        for (auto& t : allRoadItem)
            if (t && t->itemId == id && selectedRoadId == id) t->OnSelect();
    }
}

// Shows or hides the 3D ball according to the open tab. It reads currentCenter, so call it after a
// switch has set the new tab, not before.
void ShopManager::CheckShow3DBall() {
    View3DBall* preview = View3DBall::Instance.get();
    if (!preview) return;
    if (CenterTab() == ShopType::BALL)
        preview->Show3DBall(0.4f);
    else
        preview->Hide3DBall();
}
