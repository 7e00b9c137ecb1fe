// The home screen: arrival, the day's popups, the sale and challenge buttons, the claim
// reminder, the tab bar and the version check. The song list is in HomeSongList.cpp.
#include "ui/HomeController.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "data/AchievementData.h"
#include "data/GSetting.h"
#include "data/PlayerData.h"
#include "data/RemoteCfg.h"
#include "data/UIRectExtensions.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/AnalyticHelper.h"
#include "services/LeaderBoardManager.h"
#include "songs/SoundManager.h"
#include "songs/SuperpoweredSDK.h"
#include "ui/AchievementUI.h"
#include "ui/ChallengeUI.h"
#include "ui/DailyReward.h"
#include "ui/HomeStyle.h"
#include "ui/LeaderboardUI.h"
#include "ui/PremiumShop.h"
#include "ui/RateUs.h"
#include "ui/SaleShop.h"
#include "ui/ShopManager.h"
#include "ui/UIParts.h"
#include "ui/UISupport.h"
#include "ui/View3DBall.h"

using engine::Log;
using engine::gui::Button;
using ui_parts::SetLocalY;
using ui_parts::Show;

namespace {

constexpr float kLetgoIdleSeconds = 3;

// Two to four dot-separated decimal numbers, or nothing.
std::optional<std::vector<long>> ParseVersion(const std::string& text) {
    // Splits at each dot and reads the pieces with from_chars, which skips no spaces and takes no
    // plus sign. "1.10.3" gives {1, 10, 3}.
    std::vector<long> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = text.find('.', start);
        std::string piece = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        long value = 0;
        auto [end, err] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // The end check turns away pieces with trailing text such as "3b", and err covers a number
        // too large for long. An empty piece comes from an empty text, a doubled dot or a dot at
        // the end; in the last case start equals the text's length, which substr still accepts.
        if (piece.empty() || err != std::errc{} || end != piece.data() + piece.size() || value < 0)
            return std::nullopt;
        parts.push_back(value);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    // "7" has one part and "1.2.3.4.5" has five, so both give nothing.
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    return parts;
}

}  // namespace

void HomeController::Awake() {
    if (!Instance) Instance = this;
}

void HomeController::OnDestroy() {
    // Loaded assets that nothing uses are released with the scene; the engine keeps no cache
    // that outlives its users, so there is nothing more to do here.
}

// Runs the arrival steps in a fixed order. The visit count is raised first because the delayed
// popups compare it with 1, 2 and 3. The panels and currentCenter are set before the shop tab may
// be opened in step 14, since SwitchTab works out the tab it leaves from currentCenter.
void HomeController::Start() {
    // 1
    engine::Application::SetTargetFrameRate(45);
    // 2
    const int visits = AchievementData::GetInt(AchievementType::LOAD_HOME_IN_DAY) + 1;
    // Stored before LoadDailyReward starts. The daily reward opens by itself at count 1, the sale
    // at 2 and the challenge at 3, so one arrival opens at most one of these three.
    AchievementData::SetInt(AchievementType::LOAD_HOME_IN_DAY, visits);
    Log("LOAD_HOME_IN_DAY " + std::to_string(visits));
    // 3
    if (Background && Background->rectTransform()) {
        auto& rt = *Background->rectTransform();
        // The limit is 16:9. Up to it the width stretches with the parent and the height is fixed;
        // above it the two axes change roles. A sizeDelta of 0 on a stretched axis means exactly
        // the parent's size. With a ratio of 1.5 and a ScreenHeight of 1000, the fixed height is
        // 1500.
        if (GSetting::ScreenRatio <= 1.7777778f) {
            UIRectExtensions::SetAnchor(rt, AnchorPresets::HorStretchMiddle);
            rt.sizeDelta = {0, GSetting::ScreenRatio * GSetting::ScreenHeight};
        } else {
            UIRectExtensions::SetAnchor(rt, AnchorPresets::VertStretchCenter);
            rt.sizeDelta = {GSetting::ScreenRatio * GSetting::ScreenWidth, 0};
        }
        // Before start-up has measured the screen the ratio is 0: cover the canvas instead.
        if (!(GSetting::ScreenRatio > 0)) {
            // A ratio of 0 has taken the first branch above and left a height of 0, so anchors and
            // size are both replaced here. Written as "not greater than 0", the test also catches
            // a NaN.
            UIRectExtensions::SetAnchor(rt, AnchorPresets::StretchAll);
            rt.sizeDelta = {0, 0};
        }
    }
    // 4
    if (UISupport::Instance) {
        if (UISupport::Instance->header) UISupport::Instance->header->gameObject().SetActive(true);
        UISupport::Instance->LoadLevelDone();
    }
    // 5
    WireButtons();
    // 6
    isAniLetgoRun = true;
    // 7
    if (btnHome) SetButton(*btnHome);
    // The scene's own panel positions are overwritten: home in the centre, the other two waiting
    // at RightPos. currentCenter below has to name the panel placed in the centre, or the first
    // tab switch would start from the wrong tab.
    if (homeTrans) homeTrans->SetLocalPosition({0, 0, 0});
    if (shopTrans) shopTrans->SetLocalPosition(GSetting::RightPos);
    if (settingTrans) settingTrans->SetLocalPosition(GSetting::RightPos);
    currentCenter = homeTrans;
    // 8
    if (levelScroll) {
        if (engine::Transform* v = levelScroll->transform().Find("Viewport")) {
            // The cast gives null when the found transform is not a RectTransform, so viewPort and
            // contents can stay empty even though the object exists.
            viewPort = dynamic_cast<engine::gui::RectTransform*>(v);
            if (engine::Transform* c = v->Find("Content")) {
                contents = dynamic_cast<engine::gui::RectTransform*>(c);
                headItem = c->Find("Head");
            }
        }
    }
    CreateSongPool();
    // 9
    if (GSetting::IsActiveNoteEvent && !GSetting::isEventNote && PlayerData::Instance)
        PlayerData::Instance->LoadNoteEvent();
    // The event's button shows only while an event runs.
    Show(btnNoteEvent, GSetting::isEventNote);
    // 10
    StartCoroutine(LoadDailyReward());
    // 11
    const bool cd = RemoteCfg::GetBool(RemoteKey::ActiveHomeMusicCD);
    // Just one of the two quick-play buttons shows, chosen by the configuration. WireButtons gives
    // both the same handler, so the choice changes the look and the layout below but not what a
    // tap does.
    Show(btnLetgo, !cd);
    Show(btnCD, cd);
    if (lastSongName) SetLocalY(&lastSongName->transform(), cd ? -390 : 60);
    if (objGroupBtn) SetLocalY(&objGroupBtn->transform(), cd ? -110 : 0);
    // 12
    LoadSong(true);
    if (levelScroll) {
        // The listener is added after LoadSong(true), so a scroll change raised during that first
        // load does not reach ScrollMoved.
        engine::Ref<HomeController> self(this);
        levelScroll->onValueChanged.AddListener([self](engine::Vector2 delta) {
            if (self) self->ScrollMoved(delta);
        });
    }
    // 13
    if (SuperpoweredSDK::Instance && SuperpoweredSDK::Instance->IsPlaying())
        SuperpoweredSDK::Instance->PauseMusic();
    LoadLastSong();
    if (UISupport::Instance) UISupport::Instance->ShowCurrency();
    // 14
    if (GSetting::IsNeedShowTreasureShop) BtnShop_Click();
    // 15
    CheckHasAchivementClaim();
    // Comes after the claim check, so the reminder's state is already set when achievements are
    // allowed to show.
    if (AchievementData::Instance) AchievementData::Instance->SetCanShow(true);
    // 16
    RateUs::CheckAndOpenRate();
    // 17
    CheckLoggedIn();
    // 18
    if (btnSale) {
        // btnSale is not among the buttons of WireButtons; its listener is added here. The button
        // itself is shown or hidden later, when LoadSale has run.
        engine::Ref<HomeController> self(this);
        btnSale->onClick.AddListener([self] {
            if (self) self->BtnSale_Click();
        });
    }
    // 19
    if (RemoteCfg::GetInt(RemoteKey::ForceUpdate) != 0 && GSetting::IsCanShowForceUpdate && IsNewVersion()) {
        // Cleared before the popup is shown, so a later arrival at home does not show it again
        // unless other code sets the flag.
        GSetting::IsCanShowForceUpdate = false;
        if (UISupport::Instance) UISupport::Instance->ShowPopup(UISupport::POPUP_FORCE_UPDATE, 0);
    }
    // 20
    Log("ActiveDirectContinue " + std::to_string(RemoteCfg::GetInt(RemoteKey::ActiveDirectContinue)));
    // 21: the answer may come after the scene is gone, so it holds a weak handle.
    engine::Ref<HomeController> self(this);
    LeaderBoardManager::Instance().GetUserRank(
        [self](int rank) {
            if (self) self->ShowRank(rank);
        },
        LeaderBoardManager::OverallLeaderboardId);
}

// A rank of 0 or less is shown as "9999"; rank 12 is shown as "12". The badge around the label is
// switched on in both cases, so it appears once an answer has come.
void HomeController::ShowRank(int rank) {
    if (!lbRank) return;
    lbRank->text = rank <= 0 ? "9999" : std::to_string(rank);
    if (engine::Transform* badge = lbRank->transform().parent()) badge->gameObject().SetActive(true);
}

void HomeController::WireButtons() {
    engine::Ref<HomeController> self(this);
    // The listener keeps the member function pointer and a handle that is tested at the click, so
    // a click after the controller is gone does nothing. A button the scene lacks is skipped.
    auto wire = [&self](engine::Ref<Button>& b, void (HomeController::*handler)()) {
        if (!b) return;
        b->onClick.AddListener([self, handler] {
            if (self) (self.get()->*handler)();
        });
    };
    wire(btnPlay, &HomeController::BtnPlay_Click);
    wire(btnLetgo, &HomeController::BtnLetgo_Click);
    wire(btnCD, &HomeController::BtnLetgo_Click);
    wire(btnFreeItem, &HomeController::BtnFreeItem_Click);
    wire(btnFreeItemLoggedIn, &HomeController::BtnFreeItem_Click);
    wire(btnAchievement, &HomeController::BtnAchievement_Click);
    wire(btnAchievementLoggedIn, &HomeController::BtnAchievement_Click);
    wire(btnChallenge, &HomeController::BtnChallenge_Click);
    wire(btnNoteEvent, &HomeController::BtnNoteEvent_Click);
    wire(btnLeaderboard, &HomeController::BtnLeaderboard_Click);
    wire(btnHome, &HomeController::BtnHome_Click);
    wire(btnShop, &HomeController::BtnShop_Click);
    wire(btnSettings, &HomeController::BtnSettings_Click);
}

void HomeController::Update() {
    // 1: the idle timer only keeps time; nothing on screen follows it.
    if (!isAniLetgoRun) isAniLetgoRun = true;
    // 2
    if (isLoadLastSong && SuperpoweredSDK::Instance && SuperpoweredSDK::Instance->IsReady()) {
        // Cleared before playing, so the music starts once and not on each frame. Until the player
        // is ready the flag stays set and the test repeats every frame.
        isLoadLastSong = false;
        SuperpoweredSDK::Instance->SmoothPlay(0.5f);
    }
    const float dt = engine::Time::deltaTime();
    // 3
    if (hasAchievementClaim) {
        achievementClaimTimer += dt;
        if (achievementClaimTimer >= 3) {
            // Set to 0 rather than reduced by 3, so one very long frame gives a single shake and
            // not several in a row. While nothing waits to be claimed the timer stands still and
            // keeps its value.
            achievementClaimTimer = 0;
            ShakeAchievementButton();
        }
    }
    // 4
    if (btnSale && btnSale->gameObject().activeSelf() && GSetting::saleItem) {
        // The countdown text is refreshed about once a second. It runs only while the button is
        // active, so hiding the button at zero also ends this step until LoadSale shows it again.
        saleTimer += dt;
        if (saleTimer >= 1) {
            saleTimer = 0;
            // The text itself is the end signal: this exact zero string hides the button, so it
            // must stay the same as what GetSaleTimeString returns at the end. Without player data
            // the sale counts as over.
            const std::string left =
                PlayerData::Instance ? PlayerData::Instance->GetSaleTimeString(false) : "00 : 00 : 00";
            if (left == "00 : 00 : 00")
                btnSale->gameObject().SetActive(false);
            else if (lbSaleTime)
                lbSaleTime->text = left;
        }
    }
}

// Counts the unlocked ids that are not among the received ones: unlocked {1, 2, 5} with received
// {2} shows "2". It does not change hasAchievementClaim; the reminder goes on until
// CheckHasAchivementClaim runs again and finds nothing waiting.
void HomeController::ShakeAchievementButton() {
    if (PlayerData* p = PlayerData::Instance.get(); p && achievementCount) {
        long waiting =
            std::count_if(p->UnlockedAchievement.begin(), p->UnlockedAchievement.end(), [p](int id) {
                return std::find(p->ReceivedAchievement.begin(), p->ReceivedAchievement.end(), id) ==
                       p->ReceivedAchievement.end();
            });
        achievementCount->text = std::to_string(waiting);
    }
    if (btnAchievement && UISupport::Instance) UISupport::Instance->Shake(btnAchievement->transform(), 0.5f);
}

// ---------------------------------------------------------------- buttons

void HomeController::BtnFreeItem_Click() {
    SoundManager::Play(SoundKey::CLICK);
    AnalyticHelper::Button_Click("home_free_item");
    PremiumShop::Open(ShopType::FREE, Currency::NONE);
}

void HomeController::BtnAchievement_Click() {
    SoundManager::Play(SoundKey::CLICK);
    AnalyticHelper::Button_Click("home_achievement");
    AchievementUI::Open();
}

void HomeController::BtnChallenge_Click() {
    SoundManager::Play(SoundKey::CLICK);
    AnalyticHelper::ChallengeClick();
    AnalyticHelper::Button_Click("home_challenge");
    ChallengeUI::Open();
}

void HomeController::BtnNoteEvent_Click() {
    SoundManager::Play(SoundKey::CLICK);
    if (UISupport::Instance) UISupport::Instance->ShowPopup(UISupport::POPUP_NOTE_EVENT_UI, 0);
}

// saleType is set by LoadSale together with saleItem and is not cleared when the item is dropped,
// so it means something only while a sale is chosen.
void HomeController::BtnSale_Click() {
    SoundManager::Play(SoundKey::CLICK);
    if (GSetting::saleType == SaleType::SPECIAL_OFFER)
        AnalyticHelper::BtnSpecialOffer();
    else
        AnalyticHelper::BtnGlobalSale();
    SaleShop::Open();
}

void HomeController::BtnLeaderboard_Click() {
    LeaderBoardManager::Instance().ShowLeaderBoard(LeaderBoardManager::OverallLeaderboardId);
}

// ---------------------------------------------------------------- tabs

bool HomeController::BackSteps() {
    // The steps do not stop at the first success: a single press can close the daily reward,
    // return to the home tab and close the windows below. The result only tells whether any of
    // them acted.
    bool acted = DailyReward::CloseByBackKey();
    if (HomeController* home = Instance.get(); home && home->currentCenter != home->homeTrans) {
        home->BtnHome_Click();
        acted = true;
    }
    for (auto* step :
         {&AchievementUI::CloseByBackKey, &ChallengeUI::CloseByBackKey, &LeaderboardUI::CloseByBackKey})
        if (step()) acted = true;
    return acted;
}

void HomeController::BtnHome_Click() {
    SwitchTab(Tab::Home, "home_home");
}

void HomeController::BtnShop_Click() {
    SwitchTab(Tab::Shop, "home_shop");
}

void HomeController::BtnSettings_Click() {
    SwitchTab(Tab::Settings, "home_setting");
}

// The null tests come first because an empty currentCenter would equal an empty shopTrans. With no
// panel known the answer is Home.
HomeController::Tab HomeController::CenterTab() const {
    if (currentCenter && currentCenter == shopTrans) return Tab::Shop;
    if (currentCenter && currentCenter == settingTrans) return Tab::Settings;
    return Tab::Home;
}

// Other code comes here too: Start through BtnShop_Click and BackSteps through BtnHome_Click.
// Those switches therefore also play the click and are logged like a tap.
void HomeController::SwitchTab(Tab to, const char* analyticsName) {
    SoundManager::Play(SoundKey::CLICK);
    AnalyticHelper::Button_Click(analyticsName);
    // A tap during a switch is dropped here, but its sound and its analytics event have already
    // gone out.
    if (isMoving) return;
    isMoving = true;
    const engine::Ref<Button>& button = to == Tab::Home ? btnHome : to == Tab::Shop ? btnShop : btnSettings;
    // Painted before the same-tab test, so Start's first look and a tap on the current tab both
    // leave the bar matching the chosen button.
    if (button) SetButton(*button);
    const Tab from = CenterTab();
    if (from == to) {
        // This path starts no EndMoving, so the lock has to be released here; otherwise later tab
        // switches would be ignored.
        isMoving = false;
        return;
    }
    // The shop is reloaded before its panel comes to the centre. The tab being left was read from
    // currentCenter above, which must happen before currentCenter is changed below.
    if (to == Tab::Shop && ShopManager::Instance) ShopManager::Instance->ReloadCurrShop();
    PlaceForTab(to, from);
    currentCenter = to == Tab::Home ? homeTrans : to == Tab::Shop ? shopTrans : settingTrans;
    if (to != Tab::Shop) {
        if (View3DBall::Instance) View3DBall::Instance->Hide3DBall();
    } else if (ShopManager::Instance) {
        ShopManager::Instance->CheckShow3DBall();
    }
    StartCoroutine(EndMoving());
}

// Sets positions at once, with no animation. Where a hidden panel rests depends on the route: home
// to shop leaves home and settings at RightPos, while shop to settings leaves home and shop at
// LeftPos. Missing panels are skipped.
void HomeController::PlaceForTab(Tab to, Tab from) {
    auto place = [](engine::Ref<engine::Transform>& t, engine::Vector3 p) {
        if (t) t->SetLocalPosition(p);
    };
    const engine::Vector3 left = GSetting::LeftPos, right = GSetting::RightPos, centre{0, 0, 0};
    engine::Ref<engine::Transform>& target = to == Tab::Home   ? homeTrans
                                             : to == Tab::Shop ? shopTrans
                                                               : settingTrans;
    engine::Ref<engine::Transform>& old = from == Tab::Home   ? homeTrans
                                          : from == Tab::Shop ? shopTrans
                                                              : settingTrans;
    // Panels to the left of the new one go left, the rest right (home, shop, settings order),
    // and the new panel comes to the centre.
    if (to == Tab::Shop) {
        place(shopTrans, left);
        place(from == Tab::Home ? settingTrans : homeTrans, right);
        place(old, right);
    } else if (to == Tab::Home) {
        if (from == Tab::Shop) {
            place(homeTrans, right);
            place(settingTrans, right);
            place(old, left);
        } else {
            place(homeTrans, left);
            place(shopTrans, right);
            place(old, right);
        }
    } else {
        if (from == Tab::Home) {
            place(settingTrans, right);
            place(shopTrans, right);
        } else {
            place(settingTrans, right);
            place(homeTrans, left);
        }
        place(old, left);
    }
    // Must come last: the branches above first give the target a side position, and this line
    // replaces it.
    place(target, centre);
}

// Holds the isMoving lock until the next frame, so two tab buttons pressed in the same frame cause
// one switch.
engine::Routine HomeController::EndMoving() {
    co_await engine::NextFrame{};
    isMoving = false;
}

void HomeController::SetButton(const Button& button) {
    // The sprite names for one selected tab. Tab faces and divider lines are looked up in uiAtlas,
    // the icons in the shared atlas, so either set can be missing without the other.
    struct Look {
        const char *home, *shop, *settings, *homeIcon, *shopIcon, *settingsIcon, *line1, *line2;
    };
    static constexpr Look kHome{
        "btn_home_left_click", "btn_home_center",       "btn_home_right", "icon_music_active",
        "icon_shop_deactive",  "icon_setting_deactive", "line_3",         "line_2"};
    static constexpr Look kShop{
        "btn_home_left",    "btn_home_center_click", "btn_home_right", "icon_music_deactive",
        "icon_shop_active", "icon_setting_deactive", "line_3",         "line_4"};
    static constexpr Look kSettings{"btn_home_left",
                                    "btn_home_center",
                                    "btn_home_right_click",
                                    "icon_music_deactive",
                                    "icon_shop_deactive",
                                    "icon_setting_active",
                                    "line_1",
                                    "line_4"};
    // The tab is recognised by the button's address. A button that is neither the shop nor the
    // settings button gives the home look.
    const bool shop = btnShop && &button == btnShop.get();
    const bool settings = btnSettings && &button == btnSettings.get();
    const Look& look = shop ? kShop : settings ? kSettings : kHome;

    auto* shared = home_style::SharedAtlas();
    const engine::Color tabOn{0.20f, 0.22f, 0.36f, 1}, tabOff = home_style::kBar;
    const engine::Color iconOn = home_style::kGold, iconOff = home_style::kTextDim;
    struct TabLook {
        const engine::Ref<Button>& button;
        const char* tab;
        const char* icon;
        bool selected;
    };
    const TabLook tabs[] = {{btnHome, look.home, look.homeIcon, !shop && !settings},
                            {btnShop, look.shop, look.shopIcon, shop},
                            {btnSettings, look.settings, look.settingsIcon, settings}};
    // Without the art the selected tab shows by colour alone.
    for (const TabLook& t : tabs) {
        if (!t.button) continue;
        if (auto* face = t.button->gameObject().GetComponent<engine::gui::Image>()) {
            if (auto s = home_style::SpriteOf(uiAtlas.get(), t.tab)) {
                face->sprite = s;
                // The colour tints the sprite, so it goes back to white in case an earlier call
                // painted the fallback colour.
                face->color = engine::Color::White();
            } else {
                face->color = t.selected ? tabOn : tabOff;
            }
        }
        if (engine::Transform* icon = t.button->transform().Find("Icon"))
            if (auto* img = icon->gameObject().GetComponent<engine::gui::Image>())
                home_style::PaintIcon(*img, home_style::SpriteOf(shared, t.icon),
                                      t.selected ? iconOn : iconOff);
        if (engine::Transform* label = t.button->transform().Find("Label"))
            if (auto* text = label->gameObject().GetComponent<engine::gui::Text>())
                text->color = t.selected ? iconOn : iconOff;
    }
    for (auto [line, sprite] :
         {std::pair{sprLine1.get(), look.line1}, std::pair{sprLine2.get(), look.line2}}) {
        // A divider keeps its present picture when the atlas or the sprite is missing. After a
        // change it takes the new sprite's native size, as the line pictures need not be equally
        // large.
        if (!line) continue;
        if (auto s = uiAtlas ? uiAtlas->GetSprite(sprite) : nullptr) {
            line->sprite = s;
            line->SetNativeSize();
        }
    }
}

// ---------------------------------------------------------------- the day's popups

engine::Routine HomeController::LoadDailyReward() {
    // Start has finished by the time this resumes, so the song rows were loaded before the sale
    // and the challenge are chosen. Player data is read after the wait, not before.
    co_await engine::WaitForSeconds(0.5f);
    PlayerData* p = PlayerData::Instance.get();
    const int received = p ? p->DailyGiftReceived : 0, unlocked = p ? p->DailyGiftUnlocked : 0;
    Log("Received: " + std::to_string(received) + " Unlocked: " + std::to_string(unlocked));
    if (received < unlocked && AchievementData::GetInt(AchievementType::LOAD_HOME_IN_DAY) == 1)
        DailyReward::Open();
    LoadSale();
    LoadChallenge();
}

// Chooses at most one sale into GSetting::saleItem, which Update and the sale button rely on. A
// running global sale comes first; a special offer for the current login day is tried only when no
// usable global sale remains.
void HomeController::LoadSale(bool autoOpen) {
    GSetting::saleItem.reset();
    Log("GlobalSale: " + std::to_string(GSetting::ListGlobalSale.size()));
    Log("SpecialOffer: " + std::to_string(GSetting::ListSpecialOffer.size()));
    PlayerData* p = PlayerData::Instance.get();
    const double now = PlayerData::Now();
    for (const GlobalSaleItem& sale : GSetting::ListGlobalSale) {
        // Both bounds are exclusive, and the first running sale in list order wins. If the filter
        // then drops it, later global sales are not tried.
        if (sale.StartTime < now && now < sale.EndTime) {
            Log("GlobalSaleItem");
            GSetting::saleType = SaleType::GLOBAL_SALE;
            SaleItem item(sale);
            item.EndCheck = sale.EndTime;
            GSetting::saleItem = item;
            break;
        }
    }
    // Drops a sale the player has no use for: unlimited lives while such a period still runs, or
    // VIP for a VIP. It runs once after the global choice, so that a special offer can take the
    // free place, and again on that offer.
    auto filter = [p, now] {
        if (GSetting::saleItem && GSetting::saleItem->EarnType == Currency::LIVE24H && p &&
            now < p->Infinite24hLive)
            GSetting::saleItem.reset();
        if (GSetting::saleItem && GSetting::saleItem->EarnType == Currency::VIP && p && p->IsVIP)
            GSetting::saleItem.reset();
    };
    filter();
    const int loginDay = AchievementData::GetInt(AchievementType::LOGIN_DAY);
    if (!GSetting::saleItem) {
        Log("currLoginDay " + std::to_string(loginDay));
        const double firstLogin = p ? p->FirstLoginTimeInDay : 0;
        for (const SpecialOfferItem& offer : GSetting::ListSpecialOffer) {
            if (offer.LoginDay != loginDay) continue;
            Log("SpecialOfferItem");
            GSetting::saleType = SaleType::SPECIAL_OFFER;
            SaleItem item(offer);
            // Hours counts from the day's first login, in seconds here: an offer of 2 hours ends
            // 7200 seconds after firstLogin.
            item.EndCheck = firstLogin + offer.Hours * 3600.0;
            GSetting::saleItem = item;
            break;
        }
        Log(save_text::DateTimeText(PlayerData::UTimeToDTime(firstLogin)));
        // Only a special offer can reach this test. With Hours at 2, an offer seen 2.5 hours after
        // the first login is dropped, while one at exactly 2 hours stays. Other offers for the
        // same login day are not tried after that.
        if (GSetting::saleItem && (now - firstLogin) / 3600 > GSetting::saleItem->Hours) {
            GSetting::saleItem.reset();
            Log("Set Null");
        }
    }
    filter();
    if (!GSetting::saleItem) {
        Show(btnSale, false);
        return;
    }
    Log(GSetting::saleItem->PackName);
    // Filled in now because Update first refreshes the label after up to a second, and the button
    // would show old text until then.
    if (lbSaleTime && p) lbSaleTime->text = p->GetSaleTimeString(false);
    Show(btnSale, true);
    if (autoOpen && RemoteCfg::GetBool(RemoteKey::SaleAutoShow) &&
        loginDay >= RemoteCfg::GetInt(RemoteKey::SaleAutoShowDay) &&
        AchievementData::GetInt(AchievementType::LOAD_HOME_IN_DAY) == 2)
        SaleShop::Open();
}

void HomeController::LoadChallenge() {
    const int active = AchievementData::GetInt(AchievementType::ACTIVE_CHALLENGE);
    Log("LoadChallenge " + std::to_string(active));
    // Leaves before anything is changed: the button and CurrentChallenge keep their state when
    // challenges are off or a note event runs.
    if (active != 1 || GSetting::isEventNote) return;
    Log("LoadChallenge");
    GSetting::CurrentChallenge =
        PlayerData::Instance ? PlayerData::Instance->GetCurrChallenge() : std::nullopt;
    if (!GSetting::CurrentChallenge) {
        Log("Null");
        Show(btnChallenge, false);
        return;
    }
    const Challenge& challenge = *GSetting::CurrentChallenge;
    Log("Not Null  - " + challenge.Path);
    const bool known = std::any_of(GSetting::ListSong.begin(), GSetting::ListSong.end(),
                                   [&](const Song& s) { return s.Path == challenge.Path; });
    // A challenge whose song is not in ListSong opens no window and leaves the button as it was.
    if (!known) return;
    if (RemoteCfg::GetBool(RemoteKey::ChallengeAutoShow) &&
        AchievementData::GetInt(AchievementType::LOAD_HOME_IN_DAY) == 3 && challenge.Earn <= 2) {
        Log(challenge.Path);
        ChallengeUI::Open();
    }
    Log("1111");
    // The button goes away only when all three of three are earned: Cap 3 with Earn 2 still shows
    // it.
    Show(btnChallenge, !(challenge.Cap == 3 && challenge.Earn == 3));
    // The rows were loaded before CurrentChallenge was chosen, so their badges have to be brought
    // up to date now.
    RefreshChallengeBadges();
}

// Uses the same test as the count in ShakeAchievementButton, so dot and number agree when the
// lists have not changed. Without player data there is no claim and the dot is hidden.
void HomeController::CheckHasAchivementClaim() {
    hasAchievementClaim = false;
    if (PlayerData* p = PlayerData::Instance.get())
        hasAchievementClaim =
            std::any_of(p->UnlockedAchievement.begin(), p->UnlockedAchievement.end(), [p](int id) {
                return std::find(p->ReceivedAchievement.begin(), p->ReceivedAchievement.end(), id) ==
                       p->ReceivedAchievement.end();
            });
    Show(achievementClaimDot, hasAchievementClaim);
}

// Asks for no login state: objHead is shown and objHeadLoggedIn hidden on every call.
void HomeController::CheckLoggedIn() {
    Show(objHead, true);
    Show(objHeadLoggedIn, false);
}

bool HomeController::IsNewVersion() {
    // A missing LastVersion becomes an empty text, which does not parse, so without a configured
    // version there is no update popup.
    return IsNewVersion(RemoteCfg::GetString(RemoteKey::LastVersion).value_or(""),
                        engine::Application::version());
}

bool HomeController::IsNewVersion(const std::string& lastVersion, const std::string& appVersion) {
    auto last = ParseVersion(lastVersion), own = ParseVersion(appVersion);
    if (!last || !own) return false;
    // Missing trailing parts count as 0, so "1.2" and "1.2.0" are the same version.
    last->resize(4, 0);
    own->resize(4, 0);
    // Vectors compare part by part from the left, as numbers: "1.10" is newer than "1.9" because
    // 10 is greater than 9, where comparing the texts would say the opposite. Equal versions give
    // false.
    return *last > *own;
}
