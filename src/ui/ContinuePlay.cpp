/*
 * Runs the popup that offers to continue a failed run for a video or for diamonds while a
 * countdown runs. Init picks the look, the price and the buttons; FixedUpdate counts down and
 * opens the results at zero. A paid video, a diamond payment, a decline or the end of the count
 * each set closing_, so the first one wins and later ones are ignored. isContinueClick and
 * isShowNotice only hold the count and can be taken back. The revive itself runs on the
 * GameController, because the popup is closing by then.
 */
#include "ui/ContinuePlay.h"

#include <algorithm>
#include <cmath>

#include "data/AchievementData.h"
#include "data/ContinuePrices.h"
#include "data/GSetting.h"
#include "data/GameTime.h"
#include "data/PlayerData.h"
#include "data/RemoteCfg.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gui/RectTransform.h"
#include "run/GameController.h"
#include "run/InfiniteRun.h"
#include "services/AdsManager.h"
#include "services/AnalyticHelper.h"
#include "songs/SoundManager.h"
#include "ui/EndGame.h"
#include "ui/NoticeMessage.h"
#include "ui/PremiumShop.h"
#include "ui/RunScreenSupport.h"
#include "ui/RunScreens.h"
#include "ui/UISupport.h"

using engine::Log;
using engine::Transform;
using namespace run_screens;

namespace {
constexpr engine::Vector3 kVideoAlone{0, -395, 0};

// The analytics event is sent before the wait, while the run still has its values; a
// continuePlayCount of 0 is reported as revive 1. The controller is looked up again after the
// wait, as it may have gone in between.
engine::Routine Revive(float wait) {
    if (GameController* gc = GameController::Instance.get()) {
        const Song* song = EndGame::SelectedSong();
        float progress = InfiniteRun::Instance ? InfiniteRun::Instance->GetProgress() : 0;
        AnalyticHelper::Song_Revive(song ? *song : Song{}, progress, gc->totalScore,
                                    gc->continuePlayCount + 1);
    }
    co_await engine::WaitForSeconds(wait);
    AchievementData::Raise(AchievementType::REVIVE);
    if (GameController::Instance) GameController::Instance->ContinuePlay();
}
// A revive button does nothing once the count is over, the results were asked for, or a revive
// or decline is already under way. A video still pending leaves the other buttons usable: a
// video closed without its reward shows no notice.
bool RevivesRefused(const ContinuePlay& popup) {
    return popup.countTime == 0 || popup.closing() ||
           (GameController::Instance && GameController::Instance->isShowEndGame);
}
}  // namespace

// The result is at least 1, which FixedUpdate needs: it divides by the wait time, and a count that
// starts at 0 would refuse every revive.
int ContinuePlay::WaitTime() {
    int wait = RemoteCfg::GetInt(RemoteKey::ContinueWaitTime);
    if (wait >= 1) return wait;
    Log("ContinueWaitTime " + std::to_string(wait) + " is too short; 1 s serves");
    return 1;
}

// The first matching rule decides, so the order matters. c is the number of revives already made:
// with StartShowContinueOnlyDiamond at 3, c = 0 and 1 pass on to the later rules and c = 2 or more
// offers diamonds only. A price of 0 leads to the video alone only when that rule has not matched.
ContinuePlay::Offer ContinuePlay::OfferFor(int c, int price) {
    if (RemoteCfg::GetBool(RemoteKey::ShowContinueWithoutDiamond)) return {true, false};
    if (c >= RemoteCfg::GetInt(RemoteKey::StartShowContinueOnlyDiamond) - 1) return {false, true};
    if (RemoteCfg::GetBool(RemoteKey::ActiveShowContinueOnlyAdsBeforeShowContinueOnlyDiamond) || price == 0)
        return {true, false};
    return {true, true};
}

void ContinuePlay::Init() {
    if (!instance) instance = this;
    hasBtnClose = false;
    if (!bgContinue) bgContinue = UISprite("bg_continue");

    // The entrance follows the background: full screen fades in, a dim backdrop slides down.
    bool fullScreen = RemoteCfg::GetBool(RemoteKey::FullScreenContinueBG);
    animate = fullScreen ? PopUpAnimate::FADEIN : PopUpAnimate::SLIDEDOWN;
    SettingWindow();
    if (!window) return;
    Transform& w = *window;
    if (background) {
        if (fullScreen) {
            background->sprite = bgContinue;
            background->type = engine::gui::Image::Type::Simple;
            // Without its picture the full-screen background stays a dark panel, not a white sheet.
            background->color =
                bgContinue ? engine::Color::White() : engine::Color(0.07f, 0.08f, 0.16f, 0.97f);
        } else {
            background->sprite = UISprite("white");
            background->type = engine::gui::Image::Type::Sliced;
            background->color = engine::Color(0, 0, 0, 0.9f);
        }
    }
    if (engine::GameObject* backdrop = ObjectAt(w, "Background")) backdrop->SetActive(!fullScreen);

    objStyle1 = ObjectAt(w, "Style1");
    objStyle2 = ObjectAt(w, "Style2");
    objStyle3 = ObjectAt(w, "Style3");
    btnAds = ButtonAt(w, "BtnAds");
    btnDiamond = ButtonAt(w, "BtnDiamond");
    btnNothanks = ButtonAt(w, "BtnNoThanks");
    int style = RemoteCfg::GetInt(RemoteKey::ContinueStyle);
    // Any value other than 2 or 3 gives style 1, so an unknown setting still shows a countdown
    // style.
    objStyle = style == 2 ? objStyle2 : style == 3 ? objStyle3 : objStyle1;
    for (auto* s : {&objStyle1, &objStyle2, &objStyle3}) Show(*s, *s == objStyle);
    if (style == 3 && btnAds) {
        Transform& b = btnAds->transform();
        for (const char* part : {"bg_1", "bg_2"})
            if (auto* go = ObjectAt(b, part)) go->SetActive(false);
        if (auto* icon = ImageAt(b, "icon")) {
            icon->color = engine::Color(0, 1, 1, 1);
            if (auto* rt = icon->rectTransform()) rt->sizeDelta = {100, 100};
            icon->transform().SetLocalPosition({-205, -2, 0});
        }
        if (auto* lb = TextAt(b, "lb")) lb->fontSize = 115;
    }

    // The number exists only under "Style1". In the other styles it is written to a hidden object,
    // and the ring taken from objStyle shows the time.
    lbCountDown = TextAt(w, "Style1/CountDown");
    objStar = ObjectAt(w, "Stars");
    objMistery = ObjectAt(w, "Mistery");
    lbDescription = TextAt(w, "Description");
    for (int i = 0; i < 3; ++i) stars[i] = ImageAt(w, ("Stars/ShineStars/" + std::to_string(i)).c_str());
    lbDiamon = TextAt(w, "Currency/Diamon/Value");
    lbGold = TextAt(w, "Currency/Gold/Value");
    if (btnAds) btnAds->onClick.AddListener([this] { BtnAds_Click(); });
    if (btnDiamond) btnDiamond->onClick.AddListener([this] { BtnDiamon_Click(); });
    if (btnNothanks) btnNothanks->onClick.AddListener([this] { BtnNoThanks_Click(); });
    Show(btnNothanks, false);
    StartCoroutine(AutoShowNoThanks());

    int c = GameController::Instance ? GameController::Instance->continuePlayCount : 0;
    std::vector<int> prices = ContinuePrices::Get();
    // Past the end of the list the last price stays: with three prices, c = 5 uses index 2. The
    // list must hold at least one price, since an empty one gives the clamp an upper bound of -1.
    continuePrice = prices[static_cast<size_t>(std::clamp(c, 0, static_cast<int>(prices.size()) - 1))];
    if (btnDiamond) SetText(TextAt(btnDiamond->transform(), "value"), "x" + std::to_string(continuePrice));

    if (objStyle) circle = ImageAt(objStyle->transform(), "Circle1");
    // The wait is kept for the popup's lifetime, so the ring and a restarted count use the same
    // length even if the remote value changes.
    waitTime_ = WaitTime();
    countTime = waitTime_;
    timer = totalTimer = 0;
    if (circle) circle->fillAmount = 0;
    SetText(lbCountDown, std::to_string(countTime));

    Offer offer = OfferFor(c, continuePrice);
    Show(btnAds, offer.video);
    Show(btnDiamond, offer.diamond);
    if (offer.video && !offer.diamond && btnAds) btnAds->transform().SetLocalPosition(kVideoAlone);

    isContinueClick = false;
    ShowPopup();
}

void ContinuePlay::FixedUpdate() {
    // This test has to come before the one below: the click on the video button set
    // isContinueClick, which would end the step there and leave the count held for good.
    if (waitingForVideo_ && VideoClosedUnpaid()) {
        waitingForVideo_ = false;
        isContinueClick = false;
        Log("ContinuePlay: the video closed without its reward; the countdown runs on");
    }
    if (countTime <= 0 || isShowNotice || isContinueClick || closing_) return;
    float dt = engine::Time::fixedDeltaTime();
    // timer measures the current second and totalTimer the whole wait. With a wait of 5 s, a
    // totalTimer of 2 fills the ring to 0.4.
    timer += dt;
    totalTimer += dt;
    if (circle) circle->fillAmount = std::min(totalTimer / static_cast<float>(waitTime_), 1.0f);
    // Adding up fixed steps can end a hair below 1; the tolerance keeps that rounding from making
    // a second one step longer.
    if (timer >= 1 - 1e-4f) {
        countTime -= 1;
        timer = 0;
        SetText(lbCountDown, std::to_string(countTime));
    }
    // Reached with 0 only in the step that ends the count, since later steps return at the top.
    if (countTime == 0 && GameController::Instance && EndGame::Instance) OpenResults();
}

// Serves both the decline button and the end of the count. isShowEndGame is set before the results
// open, and RevivesRefused reads it, so a late tap cannot revive a run whose results are up.
void ContinuePlay::OpenResults() {
    if (closing_) return;
    closing_ = true;
    isContinueClick = true;
    SubClose();
    if (GameController::Instance) GameController::Instance->isShowEndGame = true;
    if (EndGame::Instance) EndGame::Instance->Init();
}

// The label is made transparent before the button appears, so it does not flash. t grows by 2 per
// second, so the fade takes half a second and stops at an opacity of 0.3.
engine::Routine ContinuePlay::AutoShowNoThanks() {
    co_await engine::WaitForSeconds(RemoteCfg::GetFloat(RemoteKey::DelayShowNothanks));
    engine::Ref<engine::gui::Text> label = btnNothanks ? TextAt(btnNothanks->transform(), "Lb") : nullptr;
    if (label) label->color = engine::Color(1, 1, 1, 0);
    Show(btnNothanks, true);
    for (float t = 0; t < 1;) {
        t += 2 * engine::Time::deltaTime();
        if (label) label->color.a = 0.3f * std::min(t, 1.0f);
        co_await engine::NextFrame();
    }
}

// Gives the player the full wait again, used when a video is started and when the window is hidden
// for the shop.
void ContinuePlay::RestartCountdown() {
    countTime = waitTime_;
    timer = totalTimer = 0;
    if (circle) circle->fillAmount = 0;
    SetText(lbCountDown, std::to_string(countTime));
}

// The sound and the click event come before the checks, so refused taps are counted too. Setting
// isContinueClick holds the countdown while the video is pending.
void ContinuePlay::BtnAds_Click() {
    SoundManager::Play(SoundKey::CLICK);
    Click("game_continue_ads");
    if (RevivesRefused(*this) || isContinueClick) return;  // one video at a time
    isContinueClick = true;
    waitingForVideo_ = true;
    RestartCountdown();
    RunScreens::ShowRewardAds(VIDEOREWARD::CONTINUE);
}

// Polled by FixedUpdate while a video is pending. Without a GameTime it cannot tell that the video
// is over, so it answers false and the popup goes on waiting.
bool ContinuePlay::VideoClosedUnpaid() const {
    // The session clock stops while a rewarded video shows and runs again when it is over. A
    // paid video has closed the popup by then; an unavailable or failed one shows a notice,
    // whose close lets the countdown run on.
    if (closing_ || !GameTime::Instance || !GameTime::Instance->isCount) return false;
    if (AdsManager::instance && AdsManager::instance->waitingForVideo()) return false;
    return !NoticeMessage::instance;
}

void ContinuePlay::BtnDiamon_Click() {
    SoundManager::Play(SoundKey::BUY);
    Click("game_continue_diamond");
    if (RevivesRefused(*this) || isShowNotice) return;
    // With no run to continue, the popup closes and the home scene loads without taking any
    // diamonds.
    if (!GameController::Instance) {
        closing_ = true;
        Close();
        LoadLevel(UISupport::SCENE_HOME);
        return;
    }
    PlayerData* save = Save();
    int diamonds = save ? save->Diamond : 0;
    // With 3 diamonds and a price of 5 the shop opens, and isShowNotice holds the count meanwhile.
    // If there is no shop, nothing is hidden and the count goes on.
    if (diamonds < continuePrice) {
        if (!PremiumShop::Instance) {
            Log("ContinuePlay: " + std::to_string(diamonds) + " diamonds, no shop to buy more");
            return;
        }
        isShowNotice = true;
        OpenCurrencyShop(static_cast<int>(Currency::DIAMOND));
        HideWindow();
        return;
    }
    isContinueClick = true;
    // Set before the diamonds are taken, so a second tap is refused and cannot pay twice. From 8
    // diamonds at a price of 5, 3 are saved.
    closing_ = true;
    save->SetIntValue("PlayerDiamond", diamonds - continuePrice);
    SubClose();
    StartRevive();
}

void ContinuePlay::BtnNoThanks_Click() {
    if (closing_) return;
    OpenResults();
}

void ContinuePlay::OnAdsDone() {
    // A video may still be pending when the diamond button is used; its reward then arrives here
    // after the revive has begun and is dropped.
    if (closing_) return;
    closing_ = true;
    isContinueClick = true;
    if (EndGame::Instance) EndGame::Instance->showAdsCount += 1;
    StartRevive();
    SubClose();
}

void ContinuePlay::OnVideoNoticeClosed() {
    waitingForVideo_ = false;
    // The count resumes from the full wait set at the click, unless the popup is already on its
    // way out.
    if (!closing_) isContinueClick = false;
}

void ContinuePlay::StartRevive() {
    // The wait matches the popup's closing animation, so the run resumes once the popup is out of
    // the way; 0.3 s serves when no instance is set.
    float wait = instance ? instance->moveTime : 0.3f;
    if (GameController* gc = GameController::Instance.get())
        gc->StartCoroutine(Revive(wait));
    else
        Log("ContinuePlay: no run to revive");
}

void ContinuePlay::SubClose() {
    Show(btnAds, false);
    Show(objStyle, false);
    Close();
}

// Only the window object is switched off, and ShowWindow later starts its routine on this
// component to switch it on again. isShowNotice is left as it is, and the count stays held while
// it is set.
void ContinuePlay::HideWindow() {
    RestartCountdown();
    if (window) window->gameObject().SetActive(false);
}

void ContinuePlay::ShowWindow(float sec) {
    StartCoroutine(_ShowWindow(sec));
}

engine::Routine ContinuePlay::_ShowWindow(float sec) {
    co_await engine::WaitForSeconds(sec);
    if (window) window->gameObject().SetActive(true);
}
