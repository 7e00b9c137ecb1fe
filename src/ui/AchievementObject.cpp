/*
 * Lays out one pooled row from itemInfor and handles its two buttons. Init finds the parts, fits
 * the name and asks the claim helpers whether the achievement is unlocked and received; the
 * answers choose between the done mark, a claimable reward and a locked one. ShowReward draws the
 * last two. The click handlers change the achievement's state first and refresh the list
 * afterwards, which can run Init on this same row again. The row must have its itemInfor and its
 * position before Init, since Init reads both.
 */
#include "ui/AchievementObject.h"

#include <string>

#include "data/AchievementData.h"
#include "data/LocalizedText.h"
#include "data/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/AnalyticHelper.h"
#include "songs/SoundManager.h"
#include "ui/AchievementUI.h"
#include "ui/AchievementUIClaim.h"
#include "ui/CurrencyLook.h"
#include "ui/HomeController.h"
#include "ui/RateUs.h"
#include "ui/RewardFlight.h"
#include "ui/ShopLook.h"
#include "ui/UIParts.h"
#include "ui/UISupport.h"
#include "ui/WindowLook.h"

using engine::gui::Button;
using engine::gui::Image;
using engine::gui::Text;
using window_look::ChildOf;
using window_look::Show;

namespace {

constexpr engine::Color kNameColor{1, 1, 1, 1};
constexpr engine::Color kRateNameColor{0, 1, 1, 1};  // the rating row stands out

}  // namespace

std::shared_ptr<engine::gui::Sprite> AchievementObject::GetSprite(Currency currency) {
    const std::string name = currency_look::kAchievementRowIcons.For(currency);
    return name.empty() ? nullptr : window_look::UISprite(name);
}

bool AchievementObject::IsSpecialReward(Currency currency) {
    return currency == Currency::ROAD || currency == Currency::SONG || currency == Currency::BALL;
}

// Copying a row carries over none of these references, so Init looks the parts up again before it
// uses them. The paths are relative to this row, which keeps one copy from touching the parts of
// another.
void AchievementObject::FindChildren() {
    const engine::Transform* t = &transform();
    sprIcon = ChildOf<Image>(t, "Icon");
    lbName = ChildOf<Text>(t, "Name");
    sprEarnType = ChildOf<Image>(t, "Earn/Icon");
    lbEarnValue = ChildOf<Text>(t, "Earn/Value");
    sprEarnTypeLock = ChildOf<Image>(t, "EarnLock/Icon");
    lbEarnValueLock = ChildOf<Text>(t, "EarnLock/Value");
    sprEarnSpecial = ChildOf<Image>(t, "EarnSpecial");
    sprEarnSpecialLock = ChildOf<Image>(t, "EarnSpecialLock");
    btnClaim = ChildOf<Button>(t, "BtnClaim");
    engine::Transform* done = t->Find("Done");
    objDone = done ? &done->gameObject() : nullptr;
    lbLockStatus = ChildOf<Text>(t, "LbLockStatus");
    btnSpecial = ChildOf<Button>(t, "BtnSpecial");
}

void AchievementObject::Init() {
    FindChildren();
    const Achievement& a = itemInfor;
    const bool rating = a.Condition == AchievementType::RATE_FIVE_STAR;
    Show(btnSpecial, rating);
    if (lbName) {
        lbName->color = rating ? kRateNameColor : kNameColor;
        // The name runs up to the claim column, short of the rating button where there is one.
        if (auto* rt = lbName->rectTransform()) {
            // An ordinary row gets a name 520 wide centred at -40; the rating row gets 380 centred
            // at -110. Both start at -300, and the height and the vertical position stay as they
            // were.
            const float left = -300, right = rating ? 80 : 220;
            rt->sizeDelta = {right - left, rt->sizeDelta.y};
            const engine::Vector3 p = rt->localPosition();
            rt->SetLocalPosition({(left + right) / 2, p.y, p.z});
        }
    }
    // Init runs again each time the row is reused. Adding the listeners again would make one tap
    // run its handler several times.
    if (!isLoaded) {
        isLoaded = true;
        if (btnClaim) btnClaim->onClick.AddListener([this] { BtnClaim_Click(); });
        if (btnSpecial) btnSpecial->onClick.AddListener([this] { BtnSpecial_Click(); });
    }

    // The name follows the language; a row without the binding shows the text of now.
    if (lbName) {
        if (auto* localized = lbName->gameObject().GetComponent<LocalizedText>())
            localized->ChangeKey(achievement_claim::NameKey(a));
        else
            lbName->text = LocalizationManager::GetString(achievement_claim::NameKey(a));
    }
    window_look::Paint(sprIcon.get(), window_look::UISprite(AchievementData::GetSpriteName(a.Condition)));

    const bool unlocked = achievement_claim::IsUnlocked(a.Id);
    const bool claimed = achievement_claim::IsReceived(a.Id);
    if (unlocked && claimed) {
        Show(btnClaim, false);
        if (objDone) objDone->SetActive(true);
        for (auto* group : {"Earn", "EarnLock"})
            if (engine::Transform* g = transform().Find(group)) g->gameObject().SetActive(false);
        Show(sprEarnSpecial, false);
        Show(sprEarnSpecialLock, false);
    } else {
        // The row may last have shown a claimed achievement, so the done mark is switched off
        // explicitly here rather than assumed hidden.
        if (objDone) objDone->SetActive(false);
        Show(btnClaim, unlocked);
        // The list receives the row's height cut to an int. BtnClaim_Click makes the same
        // conversion, so the value it hands to AfterClaim equals this entry as long as the row has
        // not moved.
        if (unlocked)
            if (AchievementUI* list = AchievementUI::Instance.get())
                list->claimList.push_back(static_cast<int>(transform().localPosition().y));
        ShowReward(unlocked);
    }
    // A counter of 7 against a ConditionValue of 10 reads "7/10". The text is set in all three
    // states, claimed rows included.
    ui_parts::SetText(lbLockStatus, std::to_string(AchievementData::GetInt(a.Condition)) + "/" +
                                        std::to_string(a.ConditionValue));
}

// The claimable and the locked reward have separate parts, and a special reward has another pair.
// Each path sets the visibility of all four, because a reused row may still show what its previous
// achievement needed.
void AchievementObject::ShowReward(bool claimable) {
    const Achievement& a = itemInfor;
    engine::Transform* earn = transform().Find("Earn");
    engine::Transform* earnLock = transform().Find("EarnLock");
    if (IsSpecialReward(a.EarnType)) {
        for (auto* g : {earn, earnLock})
            if (g) g->gameObject().SetActive(false);
        // A locked BALL reward, for example, hides both amount groups, shows sprEarnSpecialLock
        // and paints that picture alone.
        const engine::Ref<Image>& shown = claimable ? sprEarnSpecial : sprEarnSpecialLock;
        Show(sprEarnSpecial, claimable);
        Show(sprEarnSpecialLock, !claimable);
        window_look::Paint(shown.get(), GetSprite(a.EarnType));
        return;
    }
    Show(sprEarnSpecial, false);
    Show(sprEarnSpecialLock, false);
    if (earn) earn->gameObject().SetActive(claimable);
    if (earnLock) earnLock->gameObject().SetActive(!claimable);
    // The icon and the amount must come from the group just switched on; writing to the other one
    // would change hidden parts.
    const engine::Ref<Image>& icon = claimable ? sprEarnType : sprEarnTypeLock;
    // A reward type without an icon keeps its amount and hides the picture.
    auto sprite = GetSprite(a.EarnType);
    Show(icon, sprite != nullptr);
    window_look::Paint(icon.get(), sprite);
    ui_parts::SetText(claimable ? lbEarnValue : lbEarnValueLock, "+" + std::to_string(a.Earn));
}

void AchievementObject::BtnClaim_Click() {
    SoundManager::Play(SoundKey::CLICK);
    AnalyticHelper::Button_Click("achievement_claim");
    const Achievement a = itemInfor;  // LoadContent below re-lays this row out
    const engine::Ref<Image>& source = IsSpecialReward(a.EarnType) ? sprEarnSpecial : sprEarnType;
    engine::Vector3 from{};
    // The flight's starting point is taken while the reward picture is still in place, because the
    // refresh after the claim can hide or move it. Without a picture it stays at the zero vector.
    if (source) from = reward_flight::AnimationPos(source->transform());
    // When the claim is refused, the list and the home screen stay as they are; the click sound
    // and the analytics event have already gone out.
    if (!achievement_claim::Claim(a, achievement_claim::Flight::ONE_ICON, from)) return;

    // The height is read before AfterClaim, as the list may place this row elsewhere during that
    // call.
    const int y = static_cast<int>(transform().localPosition().y);
    if (AchievementUI* list = AchievementUI::Instance.get()) list->AfterClaim(y);
    if (HomeController::Present()) HomeController::Instance->CheckHasAchivementClaim();
}

void AchievementObject::BtnSpecial_Click() {
    // Init wires this button on every row and shows it just for the rating achievement, so the
    // handler checks the condition itself.
    if (itemInfor.Condition != AchievementType::RATE_FIVE_STAR) return;
    const std::string url = UISupport::GetAppUrl();
    if (!url.empty()) engine::platform::UrlOpener::Open(url);
    engine::PlayerPrefs::SetInt(RateUs::kRateLaterKey, 99);
    // The counter is written before LoadContent, so that the rows laid out again read the new
    // value.
    AchievementData::SetInt(AchievementType::RATE_FIVE_STAR, 1);
    AnalyticHelper::Button_Click("rate_us");
    if (AchievementUI* list = AchievementUI::Instance.get()) list->LoadContent(false);
}
