/*
 * Runs the daily reward window: it lays out the five days, counts down, grants gifts and closes.
 * Init shows the window and calls LoadData, which redraws everything from two saved indexes, the
 * last gift received and the last one unlocked, both counted from 0, with -1 for nothing received.
 * Both claim buttons end in Claim, the double one by way of a video and OnRewardAdsDone; Claim
 * grants the gifts between the indexes and calls LoadData again. The isDoubleReward flag carries
 * the kind of claim through these steps, and closing_ blocks input once the window is on its way
 * out.
 */
#include "ui/DailyReward.h"

#include <algorithm>
#include <climits>
#include <exception>

#include "data/LocalizationManager.h"
#include "data/PlayerData.h"
#include "data/PlayerDataKeys.h"
#include "data/RemoteCfg.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/gui/RectTransform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/AdsManager.h"
#include "services/AnalyticHelper.h"
#include "songs/SoundManager.h"
#include "ui/RewardFlight.h"
#include "ui/RunScreenSupport.h"
#include "ui/UIBuild.h"
#include "ui/UISupport.h"

using engine::Log;
using engine::Transform;
using engine::gui::Image;
using namespace run_screens;
namespace keys = player_data_keys;

namespace {

constexpr double kDaySeconds = 86400;
constexpr int kLastDay = DailyReward::kDays - 1;  // the super box's index
// Above the home screen, below the currency shop (80) and the interface service's header and
// popups (100), so the receive popup and the flying icons show over it.
constexpr int kSortingOrder = 70;

double NextMidnight() {
    return PlayerData::Today() + kDaySeconds;
}

// Sets the tint to plain white too, so it suits only pictures shown in their own colours.
void SetAlpha(Image* image, float alpha) {
    if (image) image->color = {1, 1, 1, alpha};
}

}  // namespace

// ---- the gifts

DailyReward::Gifts DailyReward::Gifts::FromConfig() {
    // The same four numbers serve both currencies; ActiveDiamond only picks which one is paid.
    Gifts g;
    g.currency = RemoteCfg::GetBool(RemoteKey::ActiveDiamond) ? Currency::DIAMOND : Currency::GOLD;
    g.start = RemoteCfg::GetInt(RemoteKey::DiamondDailyStart);
    g.step = RemoteCfg::GetInt(RemoteKey::DiamondDailyStep);
    g.fiveStart = RemoteCfg::GetInt(RemoteKey::DiamondDailyFiveStart);
    g.fiveEnd = RemoteCfg::GetInt(RemoteKey::DiamondDailyFiveEnd);
    return g;
}

// With the default start 5 and step 1, day 4 gives 5 + 3 * 1 = 8, and day 5 rolls 15 to 19. Any
// other day gives 0. The sum is made in long long so that extreme settings cannot overflow before
// the clamp, and the upper limit of INT_MAX / 2 leaves GrantGift room to double it.
int DailyReward::Gifts::Amount(int day, const std::function<int(int, int)>& dice) const {
    long long amount = 0;
    if (day >= 1 && day <= 4)
        amount = static_cast<long long>(start) + static_cast<long long>(day - 1) * step;
    else if (day == kDays)
        amount = fiveEnd > fiveStart ? dice(fiveStart, fiveEnd) : fiveStart;
    return static_cast<int>(std::clamp(amount, 0LL, static_cast<long long>(INT_MAX / 2)));
}

// 3725 seconds give "01 : 02 : 05"; a negative count shows as zero.
std::string DailyReward::CountDownText(int seconds) {
    seconds = std::max(0, seconds);
    return save_text::TwoDigits(seconds / 3600) + " : " + save_text::TwoDigits(seconds % 3600 / 60) + " : " +
           save_text::TwoDigits(seconds % 60);
}

// ---- lifecycle

void DailyReward::Awake() {
    if (!Instance) Instance = this;
    windowAnimation = WAnimation::FADE;
    SettingWindow();
    if (!window) return;
    Transform& w = *window;
    lbCountDown = TextAt(w, "CountDown");
    giftParent = w.Find("Gifts");
    btnClaim = ButtonAt(w, "BtnClaim");
    btnDoubleReward = ButtonAt(w, "BtnDoubleReward");
    if (btnClaim) btnClaim->onClick.AddListener([this] { BtnReward_Click(); });
    if (btnDoubleReward) btnDoubleReward->onClick.AddListener([this] { BtnDoubleReward_Click(); });
    if (auto* close = ButtonAt(w, "0.BtnClose")) close->onClick.AddListener([this] { BtnCloseSub_Click(); });

    // The days keep their own transparency (locked, claimed) while the window fades; so does
    // the dim backdrop.
    std::vector<const Image*> keep{w.gameObject().GetComponent<Image>()};
    // Stops at the children that exist; the icons of absent days stay empty, which GrantGift
    // checks before it uses one.
    for (int i = 0; giftParent && i < kDays && i < giftParent->childCount(); ++i) {
        Transform& day = *giftParent->GetChild(i);
        if (i < kLastDay) {
            keep.push_back(day.gameObject().GetComponent<Image>());
            iconTrans[i] = day.Find("icon");
        } else {
            keep.push_back(ImageAt(day, "image"));
            keep.push_back(ImageAt(day, "chest"));
            iconTrans[i] = day.Find("chest");
        }
    }
    // Drops empty entries as well as the kept images, so the fade list holds only live pictures
    // that may fade.
    if (aniFade)
        std::erase_if(aniFade->listImage, [&keep](const engine::Ref<Image>& i) {
            return !i || std::find(keep.begin(), keep.end(), i.get()) != keep.end();
        });
    w.gameObject().SetActive(false);  // hidden until Init
}

void DailyReward::Init() {
    if (!window) {
        Log("DailyReward: no window to open");
        return;
    }
    StopAllCoroutines();  // a close still pending from an earlier claim
    closing_ = false;
    // Shown before LoadData, because a finished streak makes LoadData call CloseWindow, which does
    // nothing while the window is not shown.
    ShowUI();
    isDoubleReward = false;
    LoadData();
}

void DailyReward::Update() {
    if (!isShowClock || !isOpen()) return;
    timer += engine::Time::deltaTime();
    if (timer < 1) return;
    timer = 0;
    // The step from 1 to 0 is still displayed; the layout is refreshed one step later.
    if (countDown <= 0) {
        LoadData();  // midnight only lays the window out again; the next gift unlocks at start-up
        return;
    }
    --countDown;
    ShowCountDown();
}

// ---- layout

void DailyReward::LoadData() {
    PlayerData* save = Save();
    if (!save) return;
    // Received index 4 means all five are claimed. Going back to received -1 and unlocked 0 makes
    // the two differ, which is what marks a gift as waiting.
    if (save->DailyGiftReceived > kLastDay - 1) {
        // All five claimed: the streak starts again, its first gift waiting for the next visit.
        save->SetIntValue(keys::kDailyGiftReceived, -1);
        save->SetIntValue(keys::kDailyGiftUnlocked, 0);
        save->SetStringValue(keys::kCheckDailyGiftTime, save_text::NumberText(NextMidnight()));
        CloseWindow();
        return;
    }
    const int received = save->DailyGiftReceived, unlocked = save->DailyGiftUnlocked;
    const Gifts gifts = Gifts::FromConfig();
    for (int i = 0; i < kDays; ++i) LayDay(i, received, unlocked, gifts);
    // Received 1 with unlocked 2 means day 3 waits; equal indexes mean nothing is left to claim
    // and both buttons go.
    const bool waiting = received != unlocked;
    Show(btnClaim, waiting);
    Show(btnDoubleReward, waiting);
    // The clock runs only after the first claim of a streak; at -1 the text is cleared instead.
    if (received >= 0 && received <= kLastDay - 1) {
        targetClock = NextMidnight();
        countDown = static_cast<int>(targetClock - PlayerData::Now());
        isShowClock = true;
        timer = 0;
        ShowCountDown();
    } else {
        isShowClock = false;
        SetText(lbCountDown, "");
    }
}

void DailyReward::LayDay(int index, int received, int unlocked, const Gifts& gifts) {
    Transform* day = giftParent && index < giftParent->childCount() ? giftParent->GetChild(index) : nullptr;
    if (!day) {
        Log("DailyReward: day " + std::to_string(index + 1) + " is missing from the window");
        return;
    }
    const bool diamonds = gifts.currency == Currency::DIAMOND;
    SetText(TextAt(*day, "day"), LocalizationManager::GetString("Day") + " " + std::to_string(index + 1));
    // With received 1 and unlocked 2, indexes 0 and 1 are claimed, 2 is waiting, and 3 and 4 are
    // locked.
    const bool locked = index > unlocked, claimed = !locked && index <= received;
    engine::GameObject* check = ObjectAt(*day, "check");
    if (check) check->SetActive(claimed);
    if (index < kLastDay) {
        // The empty dice is allowed here: days 1 to 4 never roll, only day 5 calls it.
        SetText(TextAt(*day, "value"), "+" + std::to_string(gifts.Amount(index + 1, {})));
        if (Image* icon = ImageAt(*day, "icon")) {
            const std::string sprite =
                (diamonds ? "icon_diamond_x" : "gold_daily_x") + std::to_string(index + 1);
            // When the sprite is not found, the picture already there stays.
            if (auto s = UISprite(sprite)) icon->sprite = s;
        }
        SetAlpha(day->gameObject().GetComponent<Image>(), locked ? 0.3f : 1);
    } else {
        SetText(TextAt(*day, "Name"),
                LocalizationManager::GetString(diamonds ? "SUPER_BOX_DIAMOND" : "SUPER_BOX_GOLD"));
        Image* chest = ImageAt(*day, "chest");
        if (chest)
            if (auto s = UISprite(diamonds ? "diamond_chest" : "gold_chest")) chest->sprite = s;
        // The super box dims when claimed as well as when locked, while the other days dim only
        // when locked.
        const float alpha = locked || claimed ? 0.3f : 1;
        SetAlpha(ImageAt(*day, "image"), alpha);
        SetAlpha(chest, alpha);
    }
}

void DailyReward::ShowCountDown() {
    SetText(lbCountDown, CountDownText(countDown));
}

// ---- claiming

void DailyReward::BtnReward_Click() {
    if (!isOpen()) return;
    // Also withdraws a doubling still waiting for its video, so a later payout grants nothing.
    isDoubleReward = false;
    Claim();
}

void DailyReward::BtnDoubleReward_Click() {
    if (!isOpen()) return;
    SoundManager::Play(SoundKey::CLICK);
    // Raised before the video is requested, since OnRewardAdsDone grants only while it is set.
    isDoubleReward = true;
    if (!AdsManager::instance) {
        Log("DailyReward: no video service, nothing doubled");
        isDoubleReward = false;
        return;
    }
    AdsManager::instance->ShowRewardAds(VIDEOREWARD::X2_DIAMOND, nullptr, true, nullptr);
}

void DailyReward::OnRewardAdsDone() {
    // Only the video asked for by the double button pays, once: a late or repeated payout
    // finds the request gone.
    if (!isDoubleReward || !isOpen()) {
        Log("DailyReward: no doubled claim waiting, nothing granted");
        return;
    }
    Claim();
}

void DailyReward::Claim() {
    SoundManager::Play(SoundKey::BUY);
    PlayerData* save = Save();
    if (!save || save->DailyGiftReceived >= save->DailyGiftUnlocked) return;
    // Copied because the flag is cleared before the closing decision below.
    const bool doubled = isDoubleReward;
    try {
        const Gifts gifts = Gifts::FromConfig();
        // Both bounds are fixed before the loop, which itself advances the received index.
        // Received 0 and unlocked 2 grant indexes 1 and 2, days 2 and 3.
        const int first = save->DailyGiftReceived + 1, last = save->DailyGiftUnlocked;
        for (int d = first; d <= last; ++d) {
            // The gift and the step of the streak land together, or neither does.
            engine::PlayerPrefs::Batch batch;
            // An unlocked index past the super box still moves the streak on but pays nothing,
            // which also keeps GrantGift within iconTrans.
            if (d <= kLastDay) GrantGift(d, gifts);
            save->SetIntValue(keys::kDailyGiftReceived, save->DailyGiftReceived + 1);
        }
    } catch (const std::exception& e) {
        // Days finished before the failure stay claimed; the layout below then shows what is still
        // waiting.
        Log(std::string("DailyReward: claim failed: ") + e.what());
    }
    // Cleared only after the loop, because GrantGift reads it for each day.
    isDoubleReward = false;
    LoadData();
    // The doubled claim's receive popup closes the window once claimed.
    if (!doubled && !closing_) StartCoroutine(CloseAfter(1));
}

// Needs a live save, which Claim has checked, and an index from 0 to 4.
void DailyReward::GrantGift(int index, const Gifts& gifts) {
    PlayerData& save = *Save();
    const bool diamonds = gifts.currency == Currency::DIAMOND;
    const int base = gifts.Amount(index + 1, [](int lo, int hi) { return engine::Random::Range(lo, hi); });
    const int amount = isDoubleReward ? base * 2 : base;
    // Added in long long and capped at INT_MAX when saved, so a huge balance cannot wrap to a
    // negative one.
    const long long balance = static_cast<long long>(diamonds ? save.Diamond : save.Gold) + amount;
    UISupport* ui = UISupport::Instance.get();
    if (isDoubleReward && ui) ui->isPassShowCurrency = true;  // the receive popup's icons update the bar
    save.SetIntValue(diamonds ? keys::kPlayerDiamond : keys::kPlayerGold,
                     static_cast<int>(std::min(balance, static_cast<long long>(INT_MAX))));
    AnalyticHelper::Currency_Income(gifts.currency, "daily_reward", amount);
    // The gift is already saved here; without the interface service only its display is skipped.
    if (!ui) return;
    if (isDoubleReward) {
        ui->ShowReceiveCurrency(gifts.currency, amount, index + 1, Currency::NONE, 0, 0);
        return;
    }
    // The icons fly from the day's picture to the header's icon. When either end is not found, the
    // service keeps the position it already had.
    Transform* bar = reward_flight::HeaderBar(gifts.currency);
    Transform* target = bar ? bar->Find("Icon") : nullptr;
    if (iconTrans[index]) ui->sourcePos = reward_flight::AnimationPos(*iconTrans[index]);
    if (target) ui->targetPos = reward_flight::AnimationPos(*target);
    ui->flatEffectCount = index + 1;
    ui->DailyShowReceiveCurrency();
}

// ---- closing

void DailyReward::BtnCloseSub_Click() {
    if (!isOpen()) return;
    SoundManager::Play(SoundKey::CLICK);
    CloseWindow();
}

void DailyReward::CloseWindow() {
    // Several paths may ask for the close: the button, the delayed close, a finished streak or a
    // reward popup. The first one wins, and closing_ stays set until Init opens the window again.
    if (closing_ || !isShown()) return;
    closing_ = true;
    isShowClock = false;
    HideUI();
}

engine::Routine DailyReward::CloseAfter(float seconds) {
    // Init stops this wait, so a window opened again within it is not closed by the earlier claim.
    co_await engine::WaitForSeconds(seconds);
    CloseWindow();
}

// ---- the home scene's connections

void DailyReward::AddToScene() {
    // The prefab is registered first because the next call refers to it by its path.
    RegisterPrefab();
    UIBuild::OnOwnCanvas(kPrefabPath, "DailyRewardCanvas", kSortingOrder);
}

void DailyReward::Open() {
    if (Instance)
        Instance->Init();
    else
        Log("DailyReward: no window in this scene");
}

bool DailyReward::CloseByBackKey() {
    if (!Instance || !Instance->isOpen()) return false;
    // Takes the button's own route, click sound included, whereas CloseIfOpen closes silently.
    Instance->BtnCloseSub_Click();
    return true;
}

void DailyReward::CloseIfOpen() {
    if (Instance && Instance->isOpen()) Instance->CloseWindow();
}
