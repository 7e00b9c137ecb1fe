/*
 * Runs the reward window for the boxes touched in a run: Init resets the state, a coroutine draws
 * two rewards a frame later, and step then decides which payout is accepted. The amounts are fixed
 * at the draw, already multiplied by the box count, so the count can drop to 0 before the
 * doubling. Button taps and finished videos meet in OnMisteryOpenAdsDone and OnMisteryX2AdsDone,
 * which grant the currencies. The exits set closing_ before the results go on, so a second exit
 * does nothing. Waiting sequences are started through Track, which lets an exit cancel what is
 * still pending.
 */
#include "ui/MisteryBoxReward.h"

#include <algorithm>
#include <array>
#include <string>

#include "data/AchievementData.h"
#include "data/Balance.h"
#include "data/GSetting.h"
#include "data/LocalizationManager.h"
#include "data/PlayerData.h"
#include "data/RemoteCfg.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/gui/RectTransform.h"
#include "run/GameController.h"
#include "run/InfiniteRun.h"
#include "run/RunLinks.h"
#include "services/AdsManager.h"
#include "services/AnalyticHelper.h"
#include "songs/SoundManager.h"
#include "ui/EndGame.h"
#include "ui/ReceivePopup.h"
#include "ui/RewardFlight.h"
#include "ui/RunScreenSupport.h"
#include "ui/RunScreens.h"
#include "ui/UIBuild.h"
#include "ui/UIParts.h"
#include "ui/UISupport.h"

using engine::Log;
using engine::Transform;
using namespace run_screens;

namespace {

// Without a game controller the count is 0, and both drawn amounts then come out as 0 too.
int Boxes() {
    return GameController::Instance ? GameController::Instance->misteryCount : 0;
}

// The run's box count back to 0.
void RemoveBoxes() {
    // Adding the negated count clears it (3 boxes add -3). A repeat adds 0, so DelayClose can call
    // this again after _ShowSecondStep has done so.
    if (GameController* gc = GameController::Instance.get()) gc->AddMistery(-gc->misteryCount);
}

// The results carry on with their achievement step (it runs once per result).
void ResultsGoOn() {
    if (EndGame::Instance) EndGame::Instance->CheckAchievement();
}

float Progress() {
    return InfiniteRun::Instance ? InfiniteRun::Instance->GetProgress() : 0;
}

std::string NameOf(Currency c) {
    return std::string(EnumName(c));
}

// The box's reward icons sit on the slot's line.
void SetIcon(engine::gui::Image& icon, Currency currency) {
    // When PaintIcon returns false the icon keeps its position; otherwise only y changes, so the
    // horizontal layout of the slot survives.
    if (!receive_popup::PaintIcon(icon, currency, {.gold = 90, .diamond = 100, .live = 100})) return;
    engine::Vector3 p = icon.transform().localPosition();
    icon.transform().SetLocalPosition({p.x, 0, p.z});
}

}  // namespace

// ---- the draw

MisteryBoxReward::DrawRules MisteryBoxReward::DrawRules::FromConfig() {
    auto get = [](RemoteKey key) { return RemoteCfg::GetInt(key); };
    // Rates are cut off at 0 because Draw divides one rate by the sum of two: 50 and -20 would
    // give a cut of 166 instead of a percentage. The minimum and maximum amounts are read as they
    // are, since Amount copes with bad ranges itself.
    auto rate = [&](RemoteKey key) { return std::max(0, get(key)); };
    DrawRules r;
    // Notes can be drawn only while both conditions hold; otherwise Draw skips them whatever
    // rateNote says.
    r.noteEvent = GSetting::isEventNote && AchievementData::GetInt(AchievementType::NOTE_EVENT_EARN) < 3;
    r.rateGold = rate(RemoteKey::MisteryRateGold);
    r.rateDiamond = rate(RemoteKey::MisteryRateDiamond);
    r.rateLive = rate(RemoteKey::MisteryRateLive);
    r.rateNote = rate(RemoteKey::MisteryRateNote);
    r.minGold = get(RemoteKey::MisteryMinGold);
    r.maxGold = get(RemoteKey::MisteryMaxGold);
    r.minDiamond = get(RemoteKey::MisteryMinDiamond);
    r.maxDiamond = get(RemoteKey::MisteryMaxDiamond);
    r.minLive = get(RemoteKey::MisteryMinLive);
    r.maxLive = get(RemoteKey::MisteryMaxLive);
    r.minNote = get(RemoteKey::MisteryMinNote);
    r.maxNote = get(RemoteKey::MisteryMaxNote);
    return r;
}

// Draw asks this only for gold, diamonds and lives, the candidates for the second reward; the
// chance of notes is read from rateNote directly.
int MisteryBoxReward::DrawRules::Rate(Currency currency) const {
    switch (currency) {
        case Currency::GOLD:
            return rateGold;
        case Currency::DIAMOND:
            return rateDiamond;
        case Currency::LIVE:
            return rateLive;
        case Currency::NOTE:
            return rateNote;
        default:
            return 100;
    }
}

// The upper bound is exclusive: lives with min 2 and max 5 give 2, 3 or 4. With an empty range no
// die is rolled, which matters to a caller that passes a scripted dice.
int MisteryBoxReward::DrawRules::Amount(Currency currency, const std::function<int(int, int)>& dice) const {
    int lo = 0, hi = 0;
    switch (currency) {
        case Currency::GOLD:
            lo = minGold, hi = maxGold;
            break;
        case Currency::DIAMOND:
            lo = minDiamond, hi = maxDiamond;
            break;
        case Currency::LIVE:
            lo = minLive, hi = maxLive;
            break;
        case Currency::NOTE:
            lo = minNote, hi = maxNote;
            break;
        default:
            return 1;
    }
    // A configuration with max below min gives min; a negative one gives nothing.
    return std::max(0, hi > lo ? dice(lo, hi) : lo);
}

// Picks two different currencies and rolls an amount for each. It touches no window state and
// takes its chance from dice, so the same rolls give the same rewards. The order of the rolls is
// the first type, its amount, the second type, its amount.
MisteryBoxReward::Rewards MisteryBoxReward::Draw(int boxes, const DrawRules& rules,
                                                 const std::function<int(int, int)>& dice) {
    auto percent = [&dice] { return dice(0, 100); };
    Rewards r;
    // Each test rolls anew, so a rate applies only to what the earlier tests left over. With gold
    // 70, diamond 0, live 20 and no note event, gold wins 70%, lives 20% of the remaining 30%,
    // which is 6%, and the last 24% fall back to gold. Without the event the note roll is not made
    // at all.
    if (rules.noteEvent && percent() < rules.rateNote)
        r.earnType1 = Currency::NOTE;
    else if (percent() < rules.rateGold)
        r.earnType1 = Currency::GOLD;
    else if (percent() < rules.rateDiamond)
        r.earnType1 = Currency::DIAMOND;
    else if (percent() < rules.rateLive)
        r.earnType1 = Currency::LIVE;
    else
        r.earnType1 = Currency::GOLD;
    // One roll is multiplied by the box count rather than rolled per box: a roll of 4 lives with 3
    // boxes gives 12.
    r.earnValue1 = rules.Amount(r.earnType1, dice) * boxes;

    // The second is one of the other two plain currencies (the first two beside notes).
    std::vector<Currency> candidates;
    // Leaving out the first type keeps the two rewards distinct, which ShowEarn(Currency) relies
    // on to find the slot. At least two candidates always remain; after notes there are three, and
    // lives, the third, is not considered.
    for (Currency c : {Currency::GOLD, Currency::DIAMOND, Currency::LIVE})
        if (c != r.earnType1) candidates.push_back(c);
    const int r0 = rules.Rate(candidates[0]), r1 = rules.Rate(candidates[1]);
    // The two rates are scaled to a share of 100 and truncated. Gold 70 against live 20 gives 77,
    // so rolls 0 to 76 pick gold and 77 to 99 pick lives. If both rates are 0 the cut is 0 and the
    // second candidate is taken, without a division by zero.
    const int cut = r0 + r1 > 0 ? static_cast<int>(static_cast<double>(r0) / (r0 + r1) * 100) : 0;
    r.earnType2 = percent() < cut ? candidates[0] : candidates[1];
    r.earnValue2 = rules.Amount(r.earnType2, dice) * boxes;
    return r;
}

// Stores the draw in the window's fields and fills both slots at once, while nothing has been
// granted yet. Later steps pay and report these stored values, so calling it again after the draw
// would change what the player receives.
void MisteryBoxReward::CalculateReward() {
    Rewards r =
        Draw(Boxes(), DrawRules::FromConfig(), [](int lo, int hi) { return engine::Random::Range(lo, hi); });
    earnType1 = r.earnType1;
    earnValue1 = r.earnValue1;
    earnType2 = r.earnType2;
    earnValue2 = r.earnValue2;
    ShowSlot("0", earnType1, earnValue1);
    ShowSlot("1", earnType2, earnValue2);
}

void MisteryBoxReward::ShowSlot(const char* slot, Currency currency, int value) {
    Transform* t = objEarn ? objEarn->Find(slot) : nullptr;
    if (!t) return;
    if (auto* icon = ImageAt(*t, "Icon")) SetIcon(*icon, currency);
    SetText(TextAt(*t, "Value"), "+" + std::to_string(value));
}

// ---- lifecycle

void MisteryBoxReward::Awake() {
    // The first window alive keeps the Instance slot, and Reward reaches only that one.
    if (!Instance) Instance = this;
    SettingWindow();
    if (!window) return;
    Transform& w = *window;
    receive_popup::KeepBackdropDim(w, aniFade.get());
    lbDescription1 = TextAt(w, "Description1");
    lbDescription2 = TextAt(w, "Description2");
    tranBoxNumber = w.Find("BoxNumber");
    if (Transform* box = w.Find("Box")) boxAnimator = box->gameObject().GetComponent<BoxAnimator>();
    btnOpenNow = ButtonAt(w, "BtnOpenNow");
    btnOpenNowAds = ButtonAt(w, "BtnOpenNowAds");
    btnDoubleReward = ButtonAt(w, "BtnDoubleReward");
    objEarn = w.Find("Earn");
    btnCloseSub = ButtonAt(w, "0.BtnClose");
    if (btnOpenNow) btnOpenNow->onClick.AddListener([this] { BtnOpenNow_Click(); });
    if (btnOpenNowAds) btnOpenNowAds->onClick.AddListener([this] { BtnOpenNowAds_Click(); });
    if (btnDoubleReward) btnDoubleReward->onClick.AddListener([this] { BtnDoubleReward_Click(); });
    if (btnCloseSub) btnCloseSub->onClick.AddListener([this] { BtnCloseSub_Click(); });
    w.gameObject().SetActive(false);
}

// Makes the window ready for another run. Pending routines are stopped first, so that one left
// from an earlier opening cannot act on the fresh state.
void MisteryBoxReward::Init() {
    StopRoutines();
    closing_ = false;
    doubled_ = false;
    isClaimFinish = false;
    isRewardMisteryBoxAds = false;
    Show(btnCloseSub, true);
    // At step 0 both payout handlers refuse, so nothing can be granted before the draw has set the
    // amounts.
    step = 0;
    lbBoxNumber = tranBoxNumber ? TextAt(*tranBoxNumber, "Value") : nullptr;
    // Nothing to press before the draw.
    for (auto* b : {&btnOpenNow, &btnOpenNowAds, &btnDoubleReward}) Show(*b, false);
    if (!RunServices::EndGameWindowShown()) {
        Log("MisteryBoxReward: no results showing, the boxes are forfeited");
        RemoveBoxes();
        return;
    }
    Track(_ShowFirstStep());
    if (const Song* song = EndGame::SelectedSong()) AnalyticHelper::MisteryBoxPrompt(*song, Progress());
    ShowUI();
}

// Draws the rewards and sets up the first button. With the preview on, BtnOpenNow reveals the
// rewards first and BtnOpenNowAds appears afterwards as the claim button; with it off,
// BtnOpenNowAds opens the box directly.
engine::Routine MisteryBoxReward::_ShowFirstStep() {
    co_await engine::NextFrame{};
    CalculateReward();
    step = 1;
    const int boxes = Boxes();
    Show(tranBoxNumber, boxes > 1);
    SetText(lbBoxNumber, std::to_string(boxes));
    const bool preview = RemoteCfg::GetBool(RemoteKey::PreviewMisteryBox);
    Log(std::string("PreviewMisteryBox: ") + (preview ? "True" : "False"));
    if (boxAnimator) {
        boxAnimator->SetEnabled(false);
        boxAnimator->Rebind();
    }
    Show(objEarn, false);
    if (preview) {
        Show(btnOpenNow, true);
        Show(btnOpenNowAds, false);
        Show(btnDoubleReward, false);
    } else {
        if (btnOpenNowAds)
            SetText(TextAt(btnOpenNowAds->transform(), "Label"), LocalizationManager::GetString("OpenNow"));
        Show(btnOpenNow, false);
        Show(btnOpenNowAds, true);
        Show(btnDoubleReward, false);
        Show(lbDescription1, true);
        SetText(lbDescription1, "");
        Show(lbDescription2, false);
    }
}

// ---- opening

void MisteryBoxReward::BtnOpenNowAds_Click() {
    // With the video switched off in the configuration, the tap goes straight to the same payout
    // handler, so the guards and the grant are shared.
    if (!ui_parts::Visible(btnOpenNowAds) || step != 1 || closing_) return;
    SoundManager::Play(SoundKey::CLICK);
    if (RemoteCfg::GetBool(RemoteKey::AdsOpenMisteryBox))
        RunScreens::ShowRewardAds(VIDEOREWARD::MISTERY_OPEN);
    else
        OnMisteryOpenAdsDone();
}

void MisteryBoxReward::OnMisteryOpenAdsDone() {
    // A late or second payout finds the box open (or the window gone) and grants nothing.
    if (step != 1 || closing_) {
        Log("MisteryBoxReward: the box is not waiting to open, nothing granted");
        return;
    }
    // Both grants must come before step becomes 2, because SetEarn raises isPassShowCurrency by
    // itself only at step 1.
    SetEarn(earnType1, earnValue1);
    SetEarn(earnType2, earnValue2);
    AchievementData::Raise(AchievementType::OPEN_MYSTERY);
    Show(btnOpenNowAds, false);
    step = 2;
    Track(_ShowSecondStep());
}

// Runs after the grant. Without doubling it flies the icons and closes by itself; with doubling it
// stops at the double button and leaves the exit to the close button or to FinishDoubleReward.
engine::Routine MisteryBoxReward::_ShowSecondStep() {
    isClaimFinish = true;
    if (const Song* song = EndGame::SelectedSong())
        AnalyticHelper::MisteryBoxOpen(*song, Progress(), NameOf(earnType1), earnValue1, NameOf(earnType2),
                                       earnValue2);
    // The rewards are already paid, so the count is cleared before the first wait and an early
    // close cannot leave boxes behind.
    RemoveBoxes();
    const bool doubling = RemoteCfg::GetBool(RemoteKey::DoubleMisteryBox);
    const bool preview = RemoteCfg::GetBool(RemoteKey::PreviewMisteryBox);
    if (!doubling) {
        Show(objEarn, true);
        // A close tap during this half second stops this routine, and BtnCloseSub_Click then flies
        // the icons and lets the results go on instead, so neither happens twice.
        co_await engine::WaitForSeconds(0.5f);
        ShowEarn(earnType1);
        ShowEarn(earnType2);
        RemoveBoxes();
        // The window closes by itself now: the close button would only fly the icons again.
        closing_ = true;
        Show(btnCloseSub, false);
        ResultsGoOn();
        co_await engine::WaitForSeconds(1);
        HideUI();
    } else if (!preview) {
        engine::Routine opening = ShowEarn();
        co_await std::move(opening);
        Show(btnDoubleReward, true);
    } else {
        Show(btnDoubleReward, true);  // the preview already opened the box
    }
}

engine::Routine MisteryBoxReward::ShowEarn() {
    if (boxAnimator) {
        boxAnimator->SetEnabled(false);
        boxAnimator->Rebind();
    }
    engine::Ref<Transform> box = boxAnimator ? &boxAnimator->transform() : nullptr;
    auto shake = [&box] {
        if (box && UISupport::Instance) UISupport::Instance->Shake(*box, 0.5f);
    };
    shake();
    co_await engine::WaitForSeconds(1);
    shake();
    co_await engine::WaitForSeconds(0.6f);
    // Sets the box upright after the shaking, before the opening animation plays.
    if (box) box->SetLocalRotation(engine::Quaternion::Identity());
    co_await engine::WaitForSeconds(0.5f);
    Show(tranBoxNumber, false);
    if (boxAnimator) {
        boxAnimator->SetEnabled(true);
        boxAnimator->Play(BoxAnimator::kOpenState);
    }
    SoundManager::Play(SoundKey::MISTERY_OPEN);
    Show(objEarn, true);
    Show(lbDescription1, false);
    Show(lbDescription2, true);
    SetText(lbDescription2, "");
}

void MisteryBoxReward::BtnOpenNow_Click() {
    if (!ui_parts::Visible(btnOpenNow) || step != 1 || closing_ ||
        !RemoteCfg::GetBool(RemoteKey::PreviewMisteryBox))
        return;
    SoundManager::Play(SoundKey::CLICK);
    if (const Song* song = EndGame::SelectedSong())
        AnalyticHelper::MisteryBoxPreview(*song, Progress(), NameOf(earnType1), earnValue1, NameOf(earnType2),
                                          earnValue2);
    // Hiding the button is what stops a second tap, since step stays 1 here: the preview grants
    // nothing, and the claim button still needs step 1.
    Show(btnOpenNow, false);
    Track(_OpenNow());
}

engine::Routine MisteryBoxReward::_OpenNow() {
    engine::Routine opening = ShowEarn();
    co_await std::move(opening);
    if (btnOpenNowAds)
        SetText(TextAt(btnOpenNowAds->transform(), "Label"), LocalizationManager::GetString("CLAIM"));
    Show(btnOpenNowAds, true);
}

// ---- granting and doubling

void MisteryBoxReward::SetEarn(Currency currency, int value) {
    if (balance::IsCounted(currency)) {
        if (!Save()) return;
        if (step == 1 && UISupport::Instance) UISupport::Instance->isPassShowCurrency = true;
        balance::Add(currency, value);
        AnalyticHelper::Currency_Income(currency, "mistery", value);
    } else if (currency == Currency::NOTE) {
        AchievementData::SetInt(AchievementType::NOTE_EVENT,
                                AchievementData::GetInt(AchievementType::NOTE_EVENT) + value);
        AnalyticHelper::Currency_Income(currency, "mistery", value);
    }
}

void MisteryBoxReward::BtnDoubleReward_Click() {
    if (!ui_parts::Visible(btnDoubleReward) || doubled_ || closing_) return;
    SoundManager::Play(SoundKey::CLICK);
    RunScreens::ShowRewardAds(VIDEOREWARD::MISTERY_X2);
}

void MisteryBoxReward::OnMisteryX2AdsDone() {
    // Paid once: the button goes, so a closed receive popup cannot lead to a second payout.
    if (step != 2 || doubled_ || closing_) {
        Log("MisteryBoxReward: no doubling waiting, nothing granted");
        return;
    }
    doubled_ = true;
    Show(btnDoubleReward, false);
    if (const Song* song = EndGame::SelectedSong())
        AnalyticHelper::MisteryBoxDouble(*song, Progress(), NameOf(earnType1), earnValue1, NameOf(earnType2),
                                         earnValue2);
    for (auto [type, value] : {std::pair{earnType1, earnValue1}, std::pair{earnType2, earnValue2}}) {
        // Raised by hand before each grant, because step is 2 here and SetEarn leaves the flag
        // alone.
        if (UISupport::Instance) UISupport::Instance->isPassShowCurrency = true;
        SetEarn(type, value);
    }
    // The popup shows the total of both payouts: 60 gold from the opening and 60 from this video
    // appear as 120.
    if (UISupport::Instance)
        UISupport::Instance->ShowReceiveCurrency(earnType1, 2 * earnValue1, 3, earnType2, 2 * earnValue2, 3);
}

void MisteryBoxReward::FinishDoubleReward() {
    if (closing_) return;
    closing_ = true;
    StopRoutines();
    ResultsGoOn();
    HideUI();
}

// Finds the slot by comparing with earnType1, which is unambiguous because Draw never gives the
// same currency twice. It only animates; the balance was changed earlier by SetEarn.
void MisteryBoxReward::ShowEarn(Currency currency) {
    Transform* icon = objEarn ? objEarn->Find(currency == earnType1 ? "0/Icon" : "1/Icon") : nullptr;
    Transform* bar = reward_flight::HeaderBar(currency);
    Transform* target = bar ? bar->Find("Icon") : nullptr;
    if (!icon || !target) return;  // notes and other currencies fly nothing
    sourcePos = reward_flight::AnimationPos(*icon);
    targetPos = reward_flight::AnimationPos(*target);
    reward_flight::FlyToHeader(currency, sourcePos);
}

// ---- closing

void MisteryBoxReward::BtnCloseSub_Click() {
    if (closing_) return;
    closing_ = true;
    SoundManager::Play(SoundKey::CLICK);
    // Must come before Track(DelayClose()), or the delayed close would be cancelled together with
    // the old routines.
    StopRoutines();
    // Only a granted box flies its icons. Closing a preview that was revealed but not claimed
    // takes the other branch and pays nothing.
    if (isClaimFinish) {
        Show(btnCloseSub, false);
        ShowEarn(earnType1);
        ShowEarn(earnType2);
        Track(DelayClose());
    } else {
        RemoveBoxes();  // unopened boxes are forfeited
        ResultsGoOn();
        HideUI();
    }
}

engine::Routine MisteryBoxReward::DelayClose() {
    // Gives the icons a second to fly before the window hides.
    co_await engine::WaitForSeconds(1);
    RemoveBoxes();
    ResultsGoOn();
    HideUI();
}

void MisteryBoxReward::ShowButtonByStep() {
    if (step == 1) Show(btnOpenNowAds, true);
    if (step == 2) Show(btnDoubleReward, true);
}

// Moves on to the opened state without paying; the grants are made in OnMisteryOpenAdsDone.
void MisteryBoxReward::ShowSecondStep() {
    step = 2;
    Track(_ShowSecondStep());
}

void MisteryBoxReward::Track(engine::Routine routine) {
    // Drops handles that are no longer live, so the list does not grow with each routine started.
    std::erase_if(routines_, [](const engine::RoutineHandle& h) { return !h; });
    routines_.push_back(StartCoroutine(std::move(routine)));
}

void MisteryBoxReward::StopRoutines() {
    for (auto& h : routines_)
        if (h) StopCoroutine(h);
    routines_.clear();
}

// ---- video payouts and the game scene's connections

bool MisteryBoxReward::Reward(VIDEOREWARD type) {
    // A true result means the window accepted a box video, even if the handler then found the
    // wrong step and granted nothing. The isRewardMisteryBoxAds flag stays set after closing,
    // until the next Init, so PaidByVideo can still be asked then.
    MisteryBoxReward* box = Instance.get();
    if (!box || !box->isShown() || box->closing_) return false;
    box->isRewardMisteryBoxAds = true;
    if (type == VIDEOREWARD::MISTERY_OPEN)
        box->OnMisteryOpenAdsDone();
    else if (type == VIDEOREWARD::MISTERY_X2)
        box->OnMisteryX2AdsDone();
    else
        return false;
    return true;
}

void MisteryBoxReward::Connect() {
    RegisterPrefab();
    // Over the results, under the interface service's header and popups.
    UIBuild::OnOwnCanvas(kPrefabPath, "MisteryBoxCanvas", 60);
}
