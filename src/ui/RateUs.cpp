/*
 * Decides when to ask for a store rating and handles the answer. The integer stored under
 * kRateLaterKey carries the state between runs: 0 is not answered yet, 1 is postponed once, and
 * other values stop the asking. CheckAndOpenRate reads it together with the play count and score,
 * and the three answer buttons write it. Init hides the header while the popup is up, so each way
 * out has to show it again.
 */
#include "ui/RateUs.h"

#include "data/AchievementData.h"
#include "data/LocalizationManager.h"
#include "data/RemoteCfg.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/AnalyticHelper.h"
#include "songs/SoundManager.h"
#include "ui/UIBuild.h"
#include "ui/UIParts.h"
#include "ui/UISupport.h"

// The play count may equal its limit, but the score has to be above its own. The limit for a
// second request is separate: with limits of 100 and 300, a score of 200 opens the popup at r 0
// but not at r 1.
void RateUs::CheckAndOpenRate() {
    const int r = engine::PlayerPrefs::GetInt(kRateLaterKey, 0);
    const int plays = AchievementData::GetInt(AchievementType::PLAY_COUNT);
    const int score = AchievementData::GetInt(AchievementType::GET_SCORE);
    if ((r != 0 && r != 1) || plays < RemoteCfg::GetInt(RemoteKey::RateAtPlayCount)) return;
    const bool open = (r == 0 && score > RemoteCfg::GetInt(RemoteKey::RateAtScore)) ||
                      (r == 1 && score > RemoteCfg::GetInt(RemoteKey::RateAtSecondScore));
    // Opening writes nothing to the stored state; only an answer does.
    if (open && UISupport::Instance) UISupport::Instance->ShowPopup(UISupport::POPUP_RATE_US, 0);
}

// Meant to run once per popup. Listeners add up, so after a second call one press of "Later" would
// run RateLater twice and take the counter from 0 straight to 2.
void RateUs::Init() {
    if (!instance) instance = this;
    SettingWindow();
    if (window) {
        btnRateNow = ui_parts::ComponentAt<engine::gui::Button>(window.get(), "BtnYes");
        btnRateLater = ui_parts::ComponentAt<engine::gui::Button>(window.get(), "BtnNo");
        btnDontAsk = ui_parts::ComponentAt<engine::gui::Button>(window.get(), "DontAsk");
        if (engine::Transform* m = window->Find("Message"))
            lbMessage = m->gameObject().GetComponent<engine::gui::Text>();
    }
    if (lbMessage)
        lbMessage->text = LocalizationManager::GetString("RATE_US_TEXT_1") + "\n" +
                          LocalizationManager::GetString("RATE_US_TEXT_2");
    if (btnRateNow) btnRateNow->onClick.AddListener([this] { Rate(); });
    if (btnRateLater) btnRateLater->onClick.AddListener([this] { RateLater(); });
    if (btnDontAsk) btnDontAsk->onClick.AddListener([this] { DontAsk(); });
    // The close button (the base Close) brings the header back too.
    if (btnClose) btnClose->onClick.AddListener([] { UISupport::SetHeaderShown(true); });
    UISupport::SetHeaderShown(false);
    ShowPopup();
}

void RateUs::Leave() {
    UISupport::SetHeaderShown(true);
    Close();
}

// The achievement and the end of the asking depend on the press alone; whether a rating was given
// in the store is not known here.
void RateUs::Rate() {
    SoundManager::Play(SoundKey::CLICK);
    Open_RateUs();
    // 99 is neither 0 nor 1, so CheckAndOpenRate returns early from now on.
    engine::PlayerPrefs::SetInt(kRateLaterKey, 99);
    AchievementData::SetInt(AchievementType::RATE_FIVE_STAR, 1);
    AnalyticHelper::Button_Click("rate_us");
    Leave();
}

void RateUs::RateLater() {
    SoundManager::Play(SoundKey::CLICK);
    // The first press takes 0 to 1, which switches to the second score limit. The next takes 1 to
    // 2, which CheckAndOpenRate no longer accepts.
    engine::PlayerPrefs::SetInt(kRateLaterKey, engine::PlayerPrefs::GetInt(kRateLaterKey, 0) + 1);
    Leave();
}

void RateUs::DontAsk() {
    SoundManager::Play(SoundKey::CLICK);
    engine::PlayerPrefs::SetInt(kRateLaterKey, 99);
    Leave();
}

void RateUs::Open_RateUs() {
    const std::string url = GetAppUrl();
    // An empty address opens nothing, and Rate carries on with its other steps.
    if (!url.empty()) engine::platform::UrlOpener::Open(url);
}

std::string RateUs::GetAppUrl() {
    return UISupport::GetAppUrl();
}

// Init finds the children by these names; a renamed button would leave its reference null and get
// no listener.
void RateUs::RegisterPrefab() {
    UISupport::RegisterPopup<RateUs>(UISupport::POPUP_RATE_US, [](engine::GameObject& root) {
        UIBuild::PopupRoot(root);
        auto& window = UIBuild::Panel(root, "Window", {920, 820}, UIBuild::kPanel, "popup_bg");
        UIBuild::Label(window.gameObject(), "Message", {800, 300}, 54)
            .transform()
            .SetLocalPosition({0, 180, 0});
        UIBuild::ButtonBox(window.gameObject(), "BtnYes", {700, 140}, "btn_yes", "Rate now")
            .transform()
            .SetLocalPosition({0, -60, 0});
        UIBuild::ButtonBox(window.gameObject(), "BtnNo", {330, 130}, "btn_no", "Later")
            .transform()
            .SetLocalPosition({-185, -250, 0});
        UIBuild::ButtonBox(window.gameObject(), "DontAsk", {330, 130}, "btn_no", "Never")
            .transform()
            .SetLocalPosition({185, -250, 0});
        UIBuild::ButtonBox(window.gameObject(), "0.BtnClose", {120, 120}, "btn_close", "X")
            .transform()
            .SetLocalPosition({380, 330, 0});
        root.AddComponent<RateUs>().animate = PopUpAnimate::SLIDEDOWN;
    });
}
