/*
 * Runs the achievements window from opening to closing. Open reaches the live window through
 * Instance, Init shows it, and LoadContent fills the scrolling list with pooled rows, one per
 * catalogue entry. Claimable rows leave their local y in claimList while they are laid out, and
 * MoveToFirstClaim turns the front entry into a scroll position. AfterClaim repeats the rebuild
 * and the scroll, and closing hands the rows back to the pool. Awake has to find the window first;
 * without it Init only logs.
 */
#include "ui/AchievementUI.h"

#include <algorithm>
#include <functional>

#include "data/GSetting.h"
#include "data/ObjectPool.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/gui/Canvas.h"
#include "run/FlatEffect.h"
#include "services/AnalyticHelper.h"
#include "songs/SoundManager.h"
#include "ui/AchievementObject.h"
#include "ui/CurrencyLook.h"
#include "ui/LeaderboardUI.h"
#include "ui/UITween.h"
#include "ui/WindowLook.h"

using engine::GameObject;
using engine::Log;
using engine::gui::Button;
using engine::gui::Image;
using engine::gui::RectTransform;
using engine::gui::Text;
using window_look::ChildOf;

namespace {

// Above the home screen, below the currency shop (80) and the interface service's header (100).
constexpr int kSortingOrder = 70;
// 195 + 20 = 215 units from one row's centre to the next.
constexpr float kRowPitch = AchievementUI::itemHeight + AchievementUI::itemDistance;
constexpr float kSlideTime = 0.5f;

}  // namespace

void AchievementUI::Awake() {
    if (!Instance) Instance = this;
    windowAnimation = WAnimation::MOVE;
    windowStartPos = WStartPos::TOP;
    hasBtnClose = false;  // the window's own close does more than hide it
    SettingWindow();
    // Without a window the rest is skipped: no pool is made and no button is wired.
    if (!window) return;
    const engine::Transform* w = window.get();
    title = ChildOf<Text>(w, "Title");
    viewPort = ChildOf<RectTransform>(w, "Viewport");
    contents = ChildOf<RectTransform>(w, "Viewport/Content");
    if (engine::Transform* r = w->Find("Ranking")) objRanking = &r->gameObject();
    btnRanking = ChildOf<Button>(w, "Ranking/BtnRanking");
    sprAvatar = ChildOf<engine::gui::RawImage>(w, "Ranking/Avatar");
    lbName = ChildOf<Text>(w, "Ranking/Name");
    lbRankGlobal = ChildOf<Text>(w, "Ranking/RankGlobal");
    lbRankFriend = ChildOf<Text>(w, "Ranking/RankFriend");
    btnCloseSub = ChildOf<Button>(w, "0.BtnClose");
    btnFacebookLogin = ChildOf<Button>(w, "BtnFacebookLogin");

    allItems.clear();
    if (!itemPrefab) {
        AchievementObject::RegisterPrefab();
        if (GameObject* tpl = engine::Resources::LoadPrefab(AchievementObject::kPrefabPath))
            itemPrefab = tpl->GetComponent<AchievementObject>();
    }
    if (itemPrefab) ObjectPoolExtensions::CreatePool(itemPrefab.get(), 10);

    if (btnCloseSub) btnCloseSub->onClick.AddListener([this] { BtnCloseSub_Click(); });
    if (btnRanking) btnRanking->onClick.AddListener([] { LeaderboardUI::Open(LeaderboardUI::kTotalBoard); });
    if (btnFacebookLogin)
        btnFacebookLogin->onClick.AddListener([] { AnalyticHelper::Button_Click("song_facebook_login"); });
    window->gameObject().SetActive(false);  // hidden until Init
}

void AchievementUI::Init() {
    if (!window) {
        Log("AchievementUI: no window to open");
        return;
    }
    StopAllCoroutines();  // a close still sliding out would hide the window again
    window->gameObject().SetActive(true);
    open_ = true;

    // 1. The celebration overlay would fall over the list.
    if (GameObject* snow = FlatEffect::SnowDrop(); snow && snow->activeSelf()) {
        // The flag is set only when the overlay was really showing. A second Init while the window
        // is open leaves it set, because the overlay is then inactive and this branch is skipped,
        // so the close still restores what was hidden here.
        snow->SetActive(false);
        isNeedActiveEffectWhenClose = true;
    }
    claimList.clear();

    // 2. The rows, and the scroll to the first claimable one.
    LoadContent(true);

    // 3. The ranking panel and the social-login offer stay hidden; the offer shows the first
    // achievement's reward.
    if (objRanking) objRanking->SetActive(false);
    if (btnFacebookLogin) {
        btnFacebookLogin->gameObject().SetActive(false);
        const engine::Transform* offer = &btnFacebookLogin->transform();
        auto lb = ChildOf<Text>(offer, "Achievement/Lb");
        auto icon = ChildOf<Image>(offer, "Achievement/Icon");
        Currency type = Currency::DIAMOND;
        int earn = 5;
        // An empty catalogue keeps the defaults, DIAMOND and 5, which match the icon and the "+5"
        // text of the template.
        if (!GSetting::ListAchievement.empty()) {
            type = GSetting::ListAchievement.front().EarnType;
            earn = GSetting::ListAchievement.front().Earn;
        }
        if (lb) lb->text = "+" + std::to_string(earn);
        const std::string sprite = currency_look::CurrencyIcon(type);
        if (!sprite.empty()) window_look::Paint(icon.get(), window_look::UISprite(sprite));
    }

    // 4. The list spans the window between the title and the bottom margin.
    if (viewPort) {
        // The rows were already placed by the height LoadContent measured. That works because the
        // window template gives the viewport these same offsets; a change here has to be made
        // there too.
        viewPort->SetOffsetMin({0, 200});
        viewPort->SetOffsetMax({0, -340});
    }
    ShowUI();
}

float AchievementUI::ViewHeight() const {
    return viewPort ? viewPort->rect().height : 0;
}

// Hands the shown rows back to the pool, then forgets them: a row left in allItems would be
// recycled a second time by the next rebuild or close.
void AchievementUI::RecycleRows() {
    for (auto& row : allItems)
        if (row) ObjectPool::Recycle(&row->gameObject());
    allItems.clear();
}

void AchievementUI::LoadContent(bool isFirstTime) {
    if (!contents || !viewPort || !itemPrefab) {
        Log("AchievementUI: no list, viewport or row template");
        return;
    }
    // The rows add themselves again as they are laid out: the list holds only what is shown.
    claimList.clear();
    const std::vector<Achievement>& items = GSetting::ListAchievement;
    const float h = kRowPitch * static_cast<float>(items.size());
    const float view = ViewHeight();
    contents->sizeDelta = {contents->sizeDelta.x, h};
    if (isFirstTime) {
        const engine::Vector3 p = contents->localPosition();
        // A list that fits is centred at 0. A longer one starts with its top edge on the
        // viewport's: 10 rows make h 2150, and a view of 1200 gives 600 - 1075 = -475. Later
        // rebuilds skip this, so the list stays where the player left it and the slide starts from
        // there.
        contents->SetLocalPosition({p.x, h <= view ? 0 : view / 2 - h / 2, p.z});
    }
    RecycleRows();
    for (std::size_t i = 0; i < items.size(); ++i) {
        AchievementObject* row = ObjectPoolExtensions::Spawn(itemPrefab.get(), contents.get());
        if (!row) continue;
        // A pooled row may carry the scale and position of its last use, so both are set anew, and
        // before Init, so that the y a row reports is the new one. With 10 rows the first y is
        // (2150 - 195) / 2 = 977.5 and the last 977.5 - 9 x 215 = -957.5.
        row->transform().SetLocalScale({1, 1, 1});
        row->transform().SetLocalPosition({0, (h - itemHeight) / 2 - kRowPitch * static_cast<float>(i), 0});
        row->itemInfor = items[i];
        row->Init();
        allItems.emplace_back(row);
    }
    if (isFirstTime) MoveToFirstClaim(true);
}

float AchievementUI::ClaimScrollTarget(float rowY) const {
    const float view = ViewHeight();
    const float h = contents ? contents->sizeDelta.y : 0;
    if (h <= view) return 0;
    // Puts the row's centre one row height above the viewport's lower edge. With h 2150 and a view
    // of 1200, a row at -97 gives -(600 - 97 - 195) = -308; it then shows at -405, which is 195
    // above the edge at -600.
    const float target = -(view / 2 + rowY - itemHeight);
    const float top = view / 2 - h / 2;  // the first row at the viewport's top
    // The early return leaves only h > view, so top is negative and the bounds are in the order
    // std::clamp requires. In the same list a row at 117 asks for -522 and gets -475.
    return std::clamp(target, top, -top);
}

void AchievementUI::MoveToFirstClaim(bool isDirectSet) {
    // With nothing left to claim the list stays where it is.
    if (claimList.empty() || !contents) return;
    isFirstLoad = false;
    const float target = ClaimScrollTarget(static_cast<float>(claimList.front()));
    const engine::Vector3 from = contents->localPosition();
    if (isDirectSet) {
        contents->SetLocalPosition({from.x, target, from.z});
        return;
    }
    if (from.y == target) return;
    // The slide runs over many frames, so the lambda holds its own Ref and tests it at each step
    // in case the list is gone by then.
    engine::Ref<RectTransform> list = contents;
    StartCoroutine(UITween::Run(kSlideTime, [list, from, target](float t) {
        if (list) list->SetLocalPosition({from.x, UITween::Lerp(from.y, target, t), from.z});
    }));
}

void AchievementUI::AfterClaim(int /*rowY*/) {
    // LoadContent rebuilds claimList, so the claimed row is already gone from it.
    LoadContent(false);
    MoveToFirstClaim(false);
}

void AchievementUI::BtnCloseSub_Click() {
    SoundManager::Play(SoundKey::CLICK);
    if (isNeedActiveEffectWhenClose)
        if (GameObject* snow = FlatEffect::SnowDrop()) snow->SetActive(true);
    isNeedActiveEffectWhenClose = false;
    RecycleRows();
    if (objRanking && objRanking->activeSelf()) objRanking->SetActive(false);
    open_ = false;
    // Ends a scroll that is still sliding. It has to come before HideUI, whose slide-out would
    // otherwise be stopped as well.
    StopAllCoroutines();
    HideUI();
}

void AchievementUI::OnLoadRankingDone(const std::vector<std::string>& strs) {
    if (strs.size() < 2) {
        Log("AchievementUI: rank answer without two texts");
        return;
    }
    if (lbRankGlobal) lbRankGlobal->text = strs[0];
    if (lbRankFriend) lbRankFriend->text = strs[1];
}

void AchievementUI::LoadAvatar(const std::string& url) {
    Log("Avatar: " + url);
}

void AchievementUI::Open() {
    if (!Instance) {
        Log("AchievementUI: no achievements window in this scene");
        return;
    }
    Instance->Init();
}

bool AchievementUI::CloseByBackKey() {
    // isOpen turns false as soon as a close begins, so a back key pressed during the slide-out is
    // not consumed here.
    if (!Instance || !Instance->isOpen()) return false;
    Instance->BtnCloseSub_Click();
    return true;
}

void AchievementUI::AddToScene() {
    RegisterPrefab();
    GameObject* tpl = engine::Resources::LoadPrefab(kPrefabPath);
    // Tested before the canvas is made, so a failed load leaves no empty canvas in the scene.
    if (!tpl) return;
    auto& canvasGo = GameObject::CreateWith<RectTransform>("AchievementCanvas");
    canvasGo.AddComponent<engine::gui::Canvas>().sortingOrder = kSortingOrder;
    engine::Instantiate(*tpl, &canvasGo.transform(), false);
}
