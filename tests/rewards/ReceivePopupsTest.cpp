// The receive popups: what they show against the balances, what the claim flies and closes,
// and the selection of a won road or ball.
#include <string>
#include <vector>

#include "RewardsFixture.h"
#include "data/LocalizationManager.h"
#include "data/PlayerDataHooks.h"
#include "data/PlayerDataKeys.h"
#include "data/PrefabSupport.h"
#include "game/Wiring.h"
#include "run/RotateObject.h"
#include "songs/SongsHooks.h"
#include "data/ShopItem.h"
#include "engine/gui/Canvas.h"
#include "services/AdsManager.h"
#include "ui/AchievementUnlock.h"
#include "ui/ChallengeUI.h"
#include "ui/DailyReward.h"
#include "ui/ReceiveCurrency.h"
#include "ui/ReceiveSpecial.h"
#include "ui/RunScreenSupport.h"
#include "ui/ShopManager.h"
#include "ui/UIBuild.h"

namespace rewards_test {
namespace {

using run_screens::TextAt;

std::string TextOf(ReceiveCurrency& p, const char* path) {
    auto* t = TextAt(*p.window, path);
    return t ? t->text : "<none>";
}

// Adds to the reward world the windows that lie beneath a receive popup, so that a claim has
// something to close.
class ReceivePopups : public RewardWorld {
protected:
    ReceivePopups() {
        // The windows a claim may close: the daily reward (opened by each case) and the
        // challenge (never opened).
        world.BeginBuild();
        engine::GameObject::Create("AdsManager").AddComponent<AdsManager>();
        DailyReward::AddToScene();
        ChallengeUI::AddToScene();
        world.EndBuild();
        Steps(1);
    }
    // The ad links sit behind a static accessor and outlive the fixture, so they go back to their
    // defaults before the next test.
    ~ReceivePopups() override { AdsLinks::slots() = AdsLinks{}; }
    // The ASSERT here ends only this helper: a calling test goes on after a failed opening, with
    // the failure recorded.
    void OpenDaily() {
        DailyReward::Open();
        StepSeconds(0.5);
        ASSERT_TRUE(DailyOpen());
    }
    // A window that has no instance counts as closed.
    static bool DailyOpen() { return DailyReward::Instance && DailyReward::Instance->isOpen(); }
    static bool ChallengeShown() { return ChallengeUI::Instance && ChallengeUI::Instance->isShown(); }
};

// The balances already hold the gain, so each bar must show balance minus amount: 140 - 40 = 100
// gold, or 140 - 150 = -10, which is not clamped at zero. Lives show the maximum only in the case
// below it: 13 - 10 gives "3/9", while 13 stays "13". The counts don't multiply the amounts; they
// set the number of icons, 3 + 2 = 5 for gold and lives. Notes fly none, whatever their count.
TEST_F(ReceivePopups, BarsShowTheBalanceBeforeTheGainAndTheClaimFliesEachIcon) {
    struct Case {
        const char* what;
        Currency type1;
        int earn1, count1;
        Currency type2;
        int earn2, count2;
        const char *gold, *diamond, *live;
        std::size_t icons;
    };
    // Balances after the caller's grant: 140 gold, 12 diamonds, 13 lives (MaxLive 9).
    const Case cases[] = {
        {"a doubled daily reward", Currency::GOLD, 40, 5, Currency::NONE, 0, 0, "100", "12", "13", 5},
        {"gold and lives", Currency::GOLD, 150, 3, Currency::LIVE, 10, 2, "-10", "12", "3/9", 5},
        {"diamonds", Currency::DIAMOND, 2, 3, Currency::NONE, 0, 0, "140", "10", "13", 3},
        {"event notes", Currency::NOTE, 4, 3, Currency::NONE, 0, 0, "140", "12", "13", 0},
    };
    // The cases share one world, so each pass has to end with the popup and the daily reward
    // closed before the next begins.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Balances(140, 12, 13);
        // Watch only appends, so icons from the case before would be counted again without this.
        flown.clear();
        ReceiveCurrency* p = ui->ShowReceiveCurrency(c.type1, c.earn1, c.count1, c.type2, c.earn2, c.count2);
        ASSERT_NE(p, nullptr);
        // The raw pointer is of no use once the popup has closed; the Ref is what can be tested
        // for that at the end of the pass.
        engine::Ref<ReceiveCurrency> popup = p;
        EXPECT_EQ(TextOf(*p, "Gold/Value"), c.gold);
        EXPECT_EQ(TextOf(*p, "Diamond/Value"), c.diamond);
        EXPECT_EQ(TextOf(*p, "Live/Value"), c.live);
        EXPECT_EQ(TextOf(*p, "Earn1/Value"), std::to_string(c.earn1));
        // A single amount stands in the middle at x = 0 with the second one hidden; a pair moves
        // the first to x = -100. The height is the same in both layouts.
        const bool two = c.type2 != Currency::NONE;
        EXPECT_EQ(p->transEarn2->gameObject().activeSelf(), two);
        EXPECT_EQ(p->transEarn1->localPosition().x, two ? -100 : 0);
        EXPECT_EQ(p->transEarn1->localPosition().y, -100);
        if (c.type1 == Currency::NOTE) {
            auto* icon = run_screens::ImageAt(*p->transEarn1, "Icon");
            EXPECT_EQ(icon->rectTransform()->sizeDelta.x, 150);
        }
        EXPECT_EQ(p->transEarn1->localScale().x, 0) << "the amounts grow in after the entrance";
        StepSeconds(0.7);
        EXPECT_EQ(p->transEarn1->localScale().x, 1);

        OpenDaily();
        p->btnClaim->onClick.Invoke();
        // No step lies between the two presses, so the claim has to block a repeat at once and not
        // when the popup closes. A repeat would show as extra icons in the count below.
        p->btnClaim->onClick.Invoke();  // a second press does nothing
        // 0.7 s is 35 frames of 0.02 s, and the 0.1 s watched further down adds 5. The checks at
        // 0.70 s and 0.80 s thus bracket the closing at 0.75 s. Five icons 0.1 s apart need only
        // 0.4 s from first to last, so they fit in the first stretch.
        Watch(0.7);
        EXPECT_EQ(flown.size(), c.icons);
        if (!two && c.icons > 1) {  // one amount: its icons leave 0.1 s apart
            // The tolerance is one 0.02 s frame plus a little for float rounding.
            EXPECT_NEAR(flown[1] - flown[0], 0.1, 0.021);
        }
        EXPECT_TRUE(DailyOpen()) << "the windows beneath close 0.75 s after the claim";
        Watch(0.1);
        EXPECT_FALSE(DailyOpen());
        EXPECT_FALSE(ChallengeShown()) << "a window that is not showing is left alone";
        StepSeconds(0.5);
        EXPECT_FALSE(popup) << "the popup closes after the windows beneath";
        // A second grant would show here: 180 gold in the first case instead of 140.
        EXPECT_EQ(Stored("PlayerGold"), 140) << "the popup grants nothing";
        EXPECT_EQ(Stored("PlayerLive"), 13);
        StepSeconds(1.5);  // the last icons land
        if (c.type1 == Currency::GOLD) {
            EXPECT_EQ(ui->lbGold->text, "140") << "the header shows the balance once they land";
        }
    }
}

// The 1.5 s watched is twice the 0.75 s after which a claim closes the windows beneath, so a claim
// set off by the close button would be seen.
TEST_F(ReceivePopups, ClosingWithoutClaimingFliesNothingAndLeavesTheWindowsBeneath) {
    Balances(140, 0, 5);
    OpenDaily();
    engine::Ref<ReceiveCurrency> popup = ui->ShowReceiveCurrency(Currency::GOLD, 40, 5, Currency::NONE, 0, 0);
    StepSeconds(0.7);
    popup->btnClose->onClick.Invoke();
    Watch(1.5);
    EXPECT_FALSE(popup);
    EXPECT_TRUE(flown.empty());
    EXPECT_TRUE(DailyOpen());
}

class ReceiveSpecials : public RewardWorld {
protected:
    ReceiveSpecials() {
        // The home's shop panel, with a ball and a road of id 3, owned (unlocked while no home
        // shows, so without a popup).
        save->UnlockBall(3);
        save->UnlockRoad(3);
        // The links and the home flag come after the two unlocks above. With them in place a first
        // unlock opens a popup, as the ball 5 test relies on.
        ConnectDataLinks();  // the save reaches the popup as in the game
        PlayerDataHooks::slots().isHomePresent = [] { return true; };  // no home scene here
        // Earn, not Id, holds the number of the ball or road: road 3 is the row with Id 15. Both
        // types have a number 3, so only the type tells them apart.
        GSetting::ListShopItem = *ParseShopList(
            "Id,Name,EarnType,Earn,PriceType,Price,ShopType\n"
            "1,Classic,BALL,1,NONE,0,BALL\n3,Third,BALL,3,GOLD,100,BALL\n"
            "13,Asphalt,ROAD,1,NONE,0,ROAD\n15,Desert,ROAD,3,ADS,1,ROAD\n");
        world.BeginBuild();
        auto& canvas = engine::GameObject::CreateWith<engine::gui::RectTransform>("Canvas");
        canvas.AddComponent<engine::gui::Canvas>();
        shop = &ShopManager::BuildPanel(UIBuild::Stretch(canvas, "Shop").gameObject());
        world.EndBuild();
        Steps(1);
    }
    // The shop list and the hook tables are static, so they are emptied here or the next test
    // would start with this one's home flag and links.
    ~ReceiveSpecials() override {
        GSetting::ListShopItem.clear();
        PlayerDataHooks::slots() = {};
        SongsHooks::slots() = {};
        AchievementData::hooks() = {};
    }
    bool HeaderShown() const { return ui->header->gameObject().activeSelf(); }
    // The shop tab of a road or ball shows it as the one in use.
    bool MarkedSelected(Currency type) const {
        const bool ball = type == Currency::BALL;
        const auto& select = ball ? shop->btnBallSelect : shop->btnRoadSelect;
        const auto& selected = ball ? shop->objBallSelected : shop->objRoadSelected;
        // Both halves are needed: the select button gone and the in-use mark showing.
        return !select->gameObject().activeSelf() && selected->activeSelf();
    }
    ShopManager* shop = nullptr;
};

// The sprite number follows a different rule for each type: road 3 shows "road_buy_2", one below
// its id, while ball 3 shows "ball_3".
TEST_F(ReceiveSpecials, AWonRoadOrBallIsShownAndSelectedForGood) {
    struct Case {
        Currency type;
        int id;
        const char* sprite;
        const char* key;
    };
    for (const Case& c :
         {Case{Currency::ROAD, 3, "road_buy_2", "CurrRoad"}, Case{Currency::BALL, 3, "ball_3", "CurrBall"}}) {
        SCOPED_TRACE(c.sprite);
        // The shop has the tile in view, not marked in use.
        (c.type == Currency::BALL ? shop->selectedBallId : shop->selectedRoadId) = c.id;
        // Both tabs are reset, not just the one under test. The road pass leaves the road marked,
        // and the ball pass expects the other type to be unmarked.
        shop->btnBallSelect->gameObject().SetActive(true);
        shop->btnRoadSelect->gameObject().SetActive(true);
        shop->objBallSelected->SetActive(false);
        shop->objRoadSelected->SetActive(false);
        engine::Ref<ReceiveSpecial> popup = ui->ShowReceiveSpecial(c.type, c.id);
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->earnSprite, c.sprite);
        EXPECT_FALSE(HeaderShown()) << "the header is hidden while the popup shows";
        EXPECT_EQ(TextAt(popup->btnSelect->transform(), "Lb")->text,
                  LocalizationManager::GetString("SELECT"));
        StepSeconds(0.7);
        popup->btnSelect->onClick.Invoke();
        popup->btnSelect->onClick.Invoke();
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, 0), c.id) << "the choice survives the session";
        EXPECT_TRUE(MarkedSelected(c.type));
        EXPECT_FALSE(MarkedSelected(c.type == Currency::BALL ? Currency::ROAD : Currency::BALL));
        // Checked with no step since the press: the header returns at once, while the popup itself
        // takes up to 0.5 s to go.
        EXPECT_TRUE(HeaderShown());
        StepSeconds(0.5);
        EXPECT_FALSE(popup);
    }
}

// The save opens this popup itself, within the unlock call, so the test reaches it through the
// static instance. Ball 5 has no row in the shop list and is shown all the same.
TEST_F(ReceiveSpecials, TheSaveShowsABallOnlyTheFirstTimeItIsUnlocked) {
    save->UnlockBall(5);
    ASSERT_TRUE(ReceiveSpecial::instance);
    engine::Ref<ReceiveSpecial> first = ReceiveSpecial::instance;
    EXPECT_EQ(first->EarnType, Currency::BALL);
    EXPECT_EQ(first->EarnId, 5);
    first->btnCloseSub->onClick.Invoke();
    StepSeconds(0.5);
    EXPECT_FALSE(first);
    EXPECT_TRUE(HeaderShown());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrBall", 0), 0) << "closing selects nothing";
    // Counted after the first popup has gone, so its removal can't hide a new one.
    std::size_t before = PopupCount();
    save->UnlockBall(5);
    EXPECT_EQ(PopupCount(), before) << "a ball already owned shows no popup";
}

// The 7 passed in is a level, not a position in the list. Two songs share that level and the first
// song has another, so only picking the first match gives b.mp3.
TEST_F(ReceiveSpecials, AWonSongPlaysTheFirstSongOfItsLevelOnce) {
    GSetting::ListSong = {results_test::MakeSong("a.mp3"), results_test::MakeSong("b.mp3"),
                          results_test::MakeSong("c.mp3")};
    GSetting::ListSong[0].Level = 1;
    GSetting::ListSong[1].Level = 7;
    GSetting::ListSong[2].Level = 7;
    engine::Ref<ReceiveSpecial> popup = ui->ShowReceiveSpecial(Currency::SONG, 7);
    EXPECT_EQ(popup->earnSprite, "icon_earn_song");
    EXPECT_EQ(TextAt(popup->btnSelect->transform(), "Lb")->text, LocalizationManager::GetString("PLAY"));
    popup->btnSelect->onClick.Invoke();
    // Without a home screen the start is only logged: the first song of the level, once.
    EXPECT_EQ(log.Count("ReceiveSpecial: no home screen to play b.mp3"), 1) << "one song, one life";
    EXPECT_FALSE(log.Contains("to play c.mp3"));
}

// Three loads in turn: with no model, with a model, and again over an existing copy. The model has
// to survive the second load, since the third copies it again.
TEST_F(ReceiveSpecials, LoadBallKeepsOneSpinningCopyOfTheBallModel) {
    engine::Ref<ReceiveSpecial> popup = ui->ShowReceiveSpecial(Currency::BALL, 3);
    ASSERT_TRUE(popup);
    popup->LoadBall(3);
    EXPECT_FALSE(popup->ball) << "no model to copy: nothing shown, nothing broken";

    auto& support = engine::GameObject::Create("PrefabSupport").AddComponent<PrefabSupport>();
    support.ballPrefab = &engine::GameObject::Create("BallModel");
    popup->LoadBall(3);
    engine::Ref<engine::GameObject> first = popup->ball;
    popup->LoadBall(3);
    // The step gives the replaced copy time to be destroyed before its Ref is tested.
    Steps(1);
    EXPECT_FALSE(first) << "the earlier copy is replaced";
    ASSERT_TRUE(popup->ball);
    EXPECT_EQ(&popup->ball->transform().parent()->gameObject(), &popup->transEffect->gameObject());
    EXPECT_EQ(popup->ball->transform().localScale().x, 100);
    EXPECT_EQ(popup->ball->layer(), 8);
    auto* spin = popup->ball->GetComponent<RotateObject>();
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->rotateSpeed, 300);
    EXPECT_EQ(spin->rotateType, RotateType::LEFT);
}

// Runs on the plain reward world, since this popup needs neither the windows beneath nor the shop.
// The static instance is set while the popup is open and has to be empty again after closing.
TEST_F(RewardWorld, TheAchievementPopupOpensThroughTheFactory) {
    ui->ShowPopup(UISupport::POPUP_ACHIEVEMENT_UNLOCK, 0);
    Steps(2);
    ASSERT_TRUE(AchievementUnlock::instance);
    EXPECT_EQ(AchievementUnlock::instance->transform().localScale().x, 1);
    StepSeconds(0.5);
    AchievementUnlock::instance->btnClose->onClick.Invoke();
    StepSeconds(0.5);
    EXPECT_FALSE(AchievementUnlock::instance);
}

}  // namespace
}  // namespace rewards_test
