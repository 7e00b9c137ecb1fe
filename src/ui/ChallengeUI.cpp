/*
 * Runs the window of the day's challenge, from a finished run to the paid reward. CheckChallenge
 * raises the reached cap after a run, Init opens the window, and LoadData lays it out from the
 * stored progress, where Earn counts the claimed caps and Cap the reached ones. A claim pays
 * first, then moves Earn up through Commit, then lays the window out again; a doubled claim or a
 * locked song waits for a video to report back. Progress is read through Current and written
 * through Commit. Leave ends each visit, and closing_ keeps late clicks and events from acting
 * after it.
 */
#include "ui/ChallengeUI.h"

#include <algorithm>
#include <limits>
#include <string>

#include "data/AchievementData.h"
#include "data/Balance.h"
#include "data/GSetting.h"
#include "data/LocalizationManager.h"
#include "data/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "run/FlatEffect.h"
#include "services/AdsManager.h"
#include "services/AnalyticHelper.h"
#include "songs/SoundManager.h"
#include "ui/HomeController.h"
#include "ui/RewardFlight.h"
#include "ui/RunScreenSupport.h"
#include "ui/UISupport.h"
#include "ui/UITween.h"

using engine::Log;
using engine::Transform;
using namespace run_screens;

namespace {

// The current challenge with its progress kept in range (a hand-edited save may hold anything).
std::optional<Challenge> Current() {
    // Returns a copy, so a caller's changes count only once they are passed to Commit.
    if (!GSetting::CurrentChallenge) return std::nullopt;
    Challenge c = *GSetting::CurrentChallenge;
    // Cap is clamped first because it is the upper limit for Earn: a stored Cap of 7 with Earn 5
    // becomes 3 and 3, and Cap -1 with Earn 2 becomes 0 and 0.
    c.Cap = std::clamp(c.Cap, 0, 3);
    c.Earn = std::clamp(c.Earn, 0, c.Cap);
    return c;
}

bool AtHome() {
    return HomeController::Present();
}

// Called before each single payment, not once per claim, so the flag is raised again for every
// currency.
void SkipHeaderRefresh() {
    if (UISupport::Instance) UISupport::Instance->isPassShowCurrency = true;
}

}  // namespace

// ---- lifecycle

void ChallengeUI::Awake() {
    if (!Instance) Instance = this;
    SettingWindow();
    if (!window) return;
    // The dim backdrop stays put while the rest fades.
    auto* backdrop = window->gameObject().GetComponent<engine::gui::Image>();
    // Only the backdrop's entry leaves the fade list; the image itself stays on the window.
    if (aniFade && backdrop) std::erase(aniFade->listImage, backdrop);
    FindParts();
    if (btnStartNow) btnStartNow->onClick.AddListener([this] { BtnStartNow_Click(); });
    if (btnClaim) btnClaim->onClick.AddListener([this] { BtnClaim_Click(); });
    if (btnDoubleRewards) btnDoubleRewards->onClick.AddListener([this] { BtnDoubleRewards_Click(); });
    if (btnCloseSub) btnCloseSub->onClick.AddListener([this] { BtnCloseSub_Click(); });
    window->gameObject().SetActive(false);
}

void ChallengeUI::FindParts() {
    Transform& w = *window;
    lbDescription = TextAt(w, "Description");
    lbSongName = TextAt(w, "SongName");
    if (Transform* fill = w.Find("Progress/Fill"))
        sprFill = fill->gameObject().GetComponent<engine::gui::Image>();
    // Arrays here are indexed 0 to 2, while Cap, Earn and the reward numbers count caps from 1 to
    // 3, so cap k uses index k - 1. A cap missing from the window leaves its entries empty.
    for (int i = 0; i < 3; ++i) {
        Transform* cap = w.Find("Progress/Cap" + std::to_string(i));
        if (!cap) continue;
        lbScores[i] = TextAt(*cap, "Score");
        sprPoints[i] = ImageAt(*cap, "Point");
        sprEarnStatus[i] = ImageAt(*cap, "Reward/Icon");
        if (Transform* glow = cap->Find("Reward/Glow"))
            aniEarnStatus[i] = glow->gameObject().GetComponent<ChallengeCapAnimator>();
        lbEarnValues[i] = TextAt(*cap, "Reward/Earn/Value");
        objEarn[i] = ObjectAt(*cap, "Reward/Earn");
        objDone[i] = ObjectAt(*cap, "Reward/Done");
    }
    btnStartNow = ButtonAt(w, "BtnStartNow");
    btnClaim = ButtonAt(w, "BtnClaim");
    btnDoubleRewards = ButtonAt(w, "BtnDoubleRewards");
    // The two labels are children of the start button, so they can be looked up only once it is
    // found.
    if (btnStartNow) {
        objNoAds = ObjectAt(btnStartNow->transform(), "NoAds");
        objAds = ObjectAt(btnStartNow->transform(), "Ads");
    }
    btnCloseSub = ButtonAt(w, "0.BtnClose");
}

void ChallengeUI::Init() {
    // Both checks come before any state is touched: a call that cannot open leaves a window
    // already showing, and its running routines, as they are.
    const auto challenge = Current();
    if (!challenge) {
        Log("ChallengeUI: no challenge today");
        return;
    }
    if (!FindSong(challenge->Path)) {
        Log("ChallengeUI: the song list has no " + challenge->Path);
        return;
    }
    Stop(animations_);
    Stop(grants_);
    // The button handlers refuse to act while this is set, so it must be cleared for a window
    // opened again.
    closing_ = false;
    isWaitAdsUnlock = false;
    engine::GameObject* overlay = FlatEffect::SnowDrop();
    // Remembers that the overlay was on, so that Leave turns it back on only if this window turned
    // it off.
    isNeedActiveEffectWhenClose = overlay && overlay->activeSelf();
    if (isNeedActiveEffectWhenClose) overlay->SetActive(false);
    earnType1 = earnType2 = Currency::NONE;
    earnValue1 = earnValue2 = 0;
    GSetting::IsShowChallengeFirstLoginDay = false;

    const ChallengeCaps caps = ChallengeCaps::For(challenge->Target(currSong));
    cap1 = caps.cap1, cap2 = caps.cap2, cap3 = caps.cap3;
    for (int i = 0; i < 3; ++i) SetText(lbScores[i], std::to_string(caps[i]));
    SetText(lbSongName, currSong.Name);
    const ChallengeRewards rewards = ChallengeRewards::FromConfig();
    SetText(lbEarnValues[0], std::to_string(rewards.reward1));
    SetText(lbEarnValues[1], std::to_string(rewards.reward2));
    // The third cap can pay several currencies, shown as one text: amounts 100 and 5 become "100 +
    // 5".
    std::string bundle;
    for (const auto& [type, amount] : rewards.ForCap(3))
        bundle += (bundle.empty() ? "" : " + ") + std::to_string(amount);
    SetText(lbEarnValues[2], bundle);

    LoadData();
    // Has to follow LoadData, which decides whether the start button shows at all. The video label
    // is for a locked song, the plain one for an unlocked song.
    if (btnStartNow && btnStartNow->gameObject().activeSelf()) {
        const bool locked = !IsUnlocked(currSong.Path);
        Show(objAds, locked);
        Show(objNoAds, !locked);
    }
    ShowUI();
}

bool ChallengeUI::FindSong(const std::string& path) {
    auto song = std::find_if(GSetting::ListSong.begin(), GSetting::ListSong.end(),
                             [&](const Song& s) { return s.Path == path; });
    if (song == GSetting::ListSong.end()) return false;
    // Copied only on a match, so a failed search keeps the previous song.
    currSong = *song;
    return true;
}

void ChallengeUI::Commit(const Challenge& challenge) {
    // The live challenge is updated even without a save; then the progress lasts only as long as
    // the static value does.
    GSetting::CurrentChallenge = challenge;
    PlayerData* save = PlayerData::Instance.get();
    if (!save) {
        Log("ChallengeUI: no save, the challenge progress is not kept");
        return;
    }
    auto record = std::find_if(save->ListChallenged.begin(), save->ListChallenged.end(),
                               [&](const Challenge& c) { return c.Path == challenge.Path; });
    // Records are matched by song path. A known song has only its progress fields overwritten; a
    // new one is added whole.
    if (record == save->ListChallenged.end()) {
        save->ListChallenged.push_back(challenge);
    } else {
        record->Cap = challenge.Cap;
        record->Earn = challenge.Earn;
        record->IsDone = challenge.IsDone;
    }
    save->SaveChallenged();
    // A challenge with every cap claimed is no longer offered at home.
    HomeController* home = HomeController::Instance.get();
    // Reaching the third cap is not enough to hide the button: the rewards must be claimed too, or
    // the way to them would be gone.
    if (home && home->btnChallenge && challenge.Cap == 3 && challenge.Earn == 3)
        home->btnChallenge->gameObject().SetActive(false);
}

// ---- layout

void ChallengeUI::LoadData() {
    // Old cap animations must end before the reset, or they would go on showing parts of the
    // former layout. Claim flights are in the other list and keep running, so a claim can lay the
    // window out again at once.
    Stop(animations_);
    if (sprFill) sprFill->fillAmount = 0;
    for (int i = 0; i < 3; ++i) {
        Show(sprPoints[i], false);
        Show(sprEarnStatus[i], false);
        if (auto& ani = aniEarnStatus[i]) {
            ani->Rebind();
            ani->gameObject().SetActive(false);
        }
        Show(objEarn[i], false);
        Show(objDone[i], false);
    }
    const bool home = AtHome();
    const Challenge c = Current().value_or(Challenge{});
    // The start layout is for home with no cap reached. Over the results the progress layout is
    // used even at Cap 0.
    if (c.Cap > 0 || !home) {
        SetText(lbDescription, LocalizationManager::GetString("ChallengeWin"));
        if (c.Cap == 3 && c.Earn == 3) {
            for (auto* b : {&btnStartNow, &btnClaim, &btnDoubleRewards}) Show(*b, false);
            for (int i = 0; i < 3; ++i) {
                Show(objDone[i], true);
                Show(sprEarnStatus[i], true);
                Show(sprPoints[i], true);
            }
        } else {
            // Cap 2 with Earn 2 leaves nothing to claim, so at home the song can be started again
            // for the last cap. Cap 3 with Earn 1 offers both claims instead. Cap 3 with Earn 3
            // was handled above.
            const bool nothingToClaim = c.Cap <= 2 && c.Cap == c.Earn;
            Show(btnClaim, !nothingToClaim);
            Show(btnDoubleRewards, !nothingToClaim);
            Show(btnStartNow, nothingToClaim && home);
            for (int i = 0; i < 3; ++i) {
                const bool claimed = i < c.Earn;
                Show(objDone[i], claimed);
                Show(sprEarnStatus[i], claimed);
                Show(sprPoints[i], claimed);
                Show(objEarn[i], !claimed);
            }
        }
        // The three caps stand at 0, half and the full length of the bar, so Earn 0 or 1 gives 0,
        // 2 gives 0.5 and 3 gives 1.
        if (sprFill) sprFill->fillAmount = static_cast<float>(std::max(c.Earn - 1, 0)) * 0.5f;
        // Caps reached but not claimed are revealed one after another. With Earn 1 and Cap 3,
        // index 1 starts after 0.5 s and index 2 after 1.2 s.
        for (int i = c.Earn; i < c.Cap; ++i)
            Track(animations_, StartCoroutine(AnimateCap(i, 0.5f + 0.7f * static_cast<float>(i - c.Earn))));
    } else {
        SetText(lbDescription, LocalizationManager::GetString("ChallengeStart"));
        Show(btnStartNow, true);
        Show(btnClaim, false);
        Show(btnDoubleRewards, false);
        for (auto& earn : objEarn) Show(earn, true);
    }
    Show(btnCloseSub, home);
}

engine::Routine ChallengeUI::AnimateCap(int i, float delay) {
    co_await engine::WaitForSeconds(delay);
    // The first cap stands at the bar's start, so it needs no growth. The start value is read only
    // now, after the delay: caps begin 0.7 s apart and a growth takes 0.5 s, so the previous cap's
    // growth is over.
    if (i > 0 && sprFill) {
        engine::Ref<engine::gui::Image> fill = sprFill;
        const float from = fill->fillAmount, to = static_cast<float>(i) * 0.5f;
        engine::Routine grow = UITween::Run(0.5f, [fill, from, to](float t) {
            if (fill) fill->fillAmount = UITween::Lerp(from, to, t);
        });
        co_await std::move(grow);
    }
    Show(sprPoints[i], true);
    // Over the results each revealed cap sounds; at home only the last one does.
    if (!AtHome() || i == 2) SoundManager::Play(SoundKey::CHALLENGE_COMPLETE);
    if (auto& ani = aniEarnStatus[i]) {
        // LoadData left the glow inactive, so it is switched on before its state is played.
        ani->gameObject().SetActive(true);
        ani->Play(ChallengeCapAnimator::kCapState);
    }
    co_await engine::WaitForSeconds(0.5f);
    Show(objEarn[i], true);
    Show(sprEarnStatus[i], true);
}

// ---- a run's result

void ChallengeUI::CheckChallenge(int score, bool isResult) {
    auto challenge = Current();
    if (!challenge) return;
    const int selected = GSetting::SelectedId;
    // The selected id may point outside the song list, in which case the run is ignored.
    if (selected < 0 || selected >= static_cast<int>(GSetting::ListSong.size())) return;
    const Song& song = GSetting::ListSong[static_cast<std::size_t>(selected)];
    if (song.Path != challenge->Path) return;
    currSong = song;
    const ChallengeCaps caps = ChallengeCaps::For(challenge->Target(song));
    cap1 = caps.cap1, cap2 = caps.cap2, cap3 = caps.cap3;
    // A weaker run keeps the earlier progress: with Cap 2 stored, a run that reaches only cap 1
    // leaves it at 2.
    challenge->Cap = std::max(challenge->Cap, caps.Reached(score));
    // Done means that every cap is reached; the rewards may still be unclaimed.
    if (challenge->Cap == 3) challenge->IsDone = true;
    Commit(*challenge);
    if (isResult && challenge->Cap != challenge->Earn)
        AnalyticHelper::ChallengeResult(song.Name, challenge->Cap);
}

// ---- start

void ChallengeUI::BtnStartNow_Click() {
    if (closing_) return;
    AnalyticHelper::ChallengePlayClick();
    Click("challenge_start");
    SoundManager::Play(SoundKey::CLICK);
    if (IsUnlocked(currSong.Path)) {
        PlayChallengeSong();
        return;
    }
    // Set before the video is asked for, because OnUnlockLevelDone ignores a finished video that
    // this window is not waiting for.
    isWaitAdsUnlock = true;
    AskVideo(VIDEOREWARD::UNLOCK_SONG);
}

void ChallengeUI::OnUnlockLevelDone() {
    Log("OnUnlockLevelDone");
    if (!isWaitAdsUnlock || closing_) return;
    // Cleared first, so a repeated event cannot unlock and start the song twice.
    isWaitAdsUnlock = false;
    PlayerData* save = Save();
    if (!save) return;
    save->UnlockLevel(currSong.Path);
    AchievementData::Raise(AchievementType::UNLOCK_SONG_BY_ADS);
    AnalyticHelper::Item_Buy(currSong.Name, "SONG", 0, Currency::ADS);
    PlayChallengeSong();
}

void ChallengeUI::PlayChallengeSong() {
    if (HomeController* home = HomeController::Instance.get())
        home->PlaySong(currSong.Path, true);
    else
        Log("ChallengeUI: no home screen to start " + currSong.Path);
    // The window goes even when there is no home screen to start the song.
    Leave();
}

// Nothing is paid or unlocked here. The window goes on only when OnUnlockLevelDone or
// OnDoubleRewardsAdsDone is called.
void ChallengeUI::AskVideo(VIDEOREWARD reward) {
    if (AdsManager::instance)
        AdsManager::instance->ShowRewardAds(reward, nullptr, true, nullptr);
    else
        Log("ChallengeUI: no video service");
}

// ---- claiming

void ChallengeUI::SetEarn(Currency currency, int value) {
    // Income is reported only when the balance accepted the amount.
    if (!balance::Add(currency, value)) return;
    AnalyticHelper::Currency_Income(currency, "challenge", value);
}

void ChallengeUI::BtnClaim_Click() {
    auto challenge = Current();
    if (closing_ || !challenge || challenge->Earn >= challenge->Cap) {
        Log("ChallengeUI: nothing to claim");
        return;
    }
    Click("challenge_claim");
    // Must come before Commit: EarnRewards reads the stored Earn and Cap again, and once Earn
    // equals Cap it would find no cap left to pay.
    EarnRewards();
    challenge->Earn = challenge->Cap;
    Commit(*challenge);
    LoadData();
}

void ChallengeUI::EarnRewards() {
    const auto challenge = Current();
    if (!challenge) return;
    const ChallengeRewards rewards = ChallengeRewards::FromConfig();
    int grants = 0;
    bool popup = false;
    // Pays the caps after Earn up to Cap: Earn 1 and Cap 3 pay caps 2 and 3.
    for (int k = challenge->Earn + 1; k <= challenge->Cap; ++k) {
        // Paid now, so a window closed before its icons fly loses nothing.
        const auto paid = rewards.ForCap(k);
        for (const auto& [type, amount] : paid) {
            SkipHeaderRefresh();
            SetEarn(type, amount);
        }
        // Only the visible part is delayed: for three caps the delays are 0, 0.75 and 1.5 s.
        Track(grants_, StartCoroutine(Grant(k, kGrantGap * static_cast<float>(grants), paid)));
        ++grants;
        // The same conditions under which Grant opens the receive popup, so the window is left to
        // that popup only when one will be asked for.
        popup = popup || (k == 3 && !paid.empty() && UISupport::Instance);
    }
    // The receive popup's claim closes the window; without one it closes by itself.
    if (!popup) Track(grants_, StartCoroutine(CloseAfter(kGrantGap * static_cast<float>(grants + 1))));
}

// The amounts are taken by value because the routine uses them after its delay, when the caller's
// list no longer exists.
engine::Routine ChallengeUI::Grant(int k, float delay, std::vector<CurrencyAmount> paid) {
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    SoundManager::Play(SoundKey::BUY);
    if (k < 3) {
        if (auto& icon = sprEarnStatus[k - 1])
            reward_flight::FlyToHeader(Currency::GOLD, reward_flight::AnimationPos(icon->transform()));
        co_return;
    }
    if (paid.empty() || !UISupport::Instance) co_return;
    // A bundle of one currency passes a default amount as the second.
    const CurrencyAmount second = paid.size() > 1 ? paid[1] : CurrencyAmount{};
    UISupport::Instance->ShowReceiveCurrency(paid[0].type, paid[0].amount, 3, second.type, second.amount, 2);
}

void ChallengeUI::BtnDoubleRewards_Click() {
    if (closing_) return;
    Click("challenge_double");
    AskVideo(VIDEOREWARD::X2_CHALLENGE);
}

void ChallengeUI::OnDoubleRewardsAdsDone() {
    auto challenge = Current();
    // Checked again because the caps may have been claimed since the video was asked for. A
    // repeated event also ends here, since the first one moved Earn up to Cap.
    if (closing_ || !challenge || challenge->Earn >= challenge->Cap) {
        Log("ChallengeUI: nothing to double, nothing granted");
        return;
    }
    AnalyticHelper::ChallengeDoubleClick();
    // As with the plain claim, payment comes before Commit, while the stored Earn still marks the
    // unpaid caps.
    EarnRewardsDouble(2);
    challenge->Earn = challenge->Cap;
    Commit(*challenge);
    LoadData();
}

void ChallengeUI::EarnRewardsDouble(int multi) {
    const auto challenge = Current();
    if (!challenge) return;
    // Summed per currency: every unclaimed cap pays, whatever the bundle's currencies.
    const auto sum = ChallengeRewards::FromConfig().Sum(challenge->Earn, challenge->Cap, multi);
    // Currencies that are not in the sum are reset to NONE and 0, so the popup cannot show amounts
    // of an earlier claim.
    earnType1 = sum.size() > 0 ? sum[0].type : Currency::NONE;
    earnValue1 = sum.size() > 0 ? sum[0].amount : 0;
    earnType2 = sum.size() > 1 ? sum[1].type : Currency::NONE;
    earnValue2 = sum.size() > 1 ? sum[1].amount : 0;
    for (const auto& [type, amount] : sum) {
        SkipHeaderRefresh();
        SetEarn(type, amount);
    }
    // With nothing to show, the window stays open.
    if (sum.empty()) return;
    // The popup shows two amounts; a third currency flies to the header from the bundle's icon.
    for (std::size_t j = 2; j < sum.size(); ++j)
        if (auto& icon = sprEarnStatus[2])
            reward_flight::FlyToHeader(sum[j].type, reward_flight::AnimationPos(icon->transform()));
    // If the popup is missing or does not open, nothing else would close the window, so it closes
    // by itself after one gap.
    if (!UISupport::Instance ||
        !UISupport::Instance->ShowReceiveCurrency(earnType1, earnValue1, 2, earnType2, earnValue2, 2))
        Track(grants_, StartCoroutine(CloseAfter(kGrantGap)));
}

// ---- closing

engine::Routine ChallengeUI::CloseAfter(float delay) {
    co_await engine::WaitForSeconds(delay);
    Leave();
}

void ChallengeUI::BtnCloseSub_Click() {
    if (closing_) return;
    SoundManager::Play(SoundKey::CLICK);
    Leave();
}

void ChallengeUI::Leave() {
    if (closing_) return;
    // Set before anything is stopped or closed, so a second call returns at once and the overlay
    // is restored only once.
    closing_ = true;
    isWaitAdsUnlock = false;
    Stop(animations_);
    Stop(grants_);
    if (engine::GameObject* snow = FlatEffect::SnowDrop(); isNeedActiveEffectWhenClose && snow)
        snow->SetActive(true);
    isNeedActiveEffectWhenClose = false;
    Close();
}

void ChallengeUI::Track(std::vector<engine::RoutineHandle>& list, engine::RoutineHandle handle) {
    // Drops handles that no longer hold a routine, so the list does not grow with each claim or
    // layout.
    std::erase_if(list, [](const engine::RoutineHandle& h) { return !h; });
    list.push_back(std::move(handle));
}

void ChallengeUI::Stop(std::vector<engine::RoutineHandle>& list) {
    for (auto& h : list)
        if (h) StopCoroutine(h);
    list.clear();
}
