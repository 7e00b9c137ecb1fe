// The home's tabbed shop: tab changes, what the ball and road tabs offer for each skin, unlocks
// for currency or a video and selections (all saved), and the treasure tab's layout.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "data/AchievementData.h"
#include "data/PlayerData.h"
#include "game/Wiring.h"
#include "ui/BallShopObject.h"
#include "ui/RoadShopObject.h"
#include "ui/ShopManager.h"
#include "ui/ShopTile.h"
#include "ui/UIBuild.h"

namespace shop_test {
namespace {

// A ShopWorld with the tabbed panel built on its canvas and skin 1 of both kinds owned and in use.
// The skins are saved before BuildPanel because the panel makes its tiles while it is built, and
// some tests use them without loading a tab again.
class TabbedShop : public ShopWorld {
protected:
    TabbedShop() {
        ConnectServiceLinks();
        save->UnlockBall(1);
        save->UnlockRoad(1);
        save->SetCurrBall(1);
        save->SetCurrRoad(1);
        auto& panel = UIBuild::Stretch(*canvas, "Shop");
        manager = &ShopManager::BuildPanel(panel.gameObject());
        Steps(1);
    }
    // The ad links are static, so they are cleared here rather than left for the next test.
    ~TabbedShop() override { AdsLinks::slots() = AdsLinks{}; }
    // Finds a tile by skin number, which is the Earn column of the catalogue and not its Id. The
    // two agree for these balls but not for roads: road 3 is catalogue row 15.
    BallShopObject* Ball(int id) const {
        for (auto& t : manager->allBallItem)
            if (t && t->itemId == id) return t.get();
        return nullptr;
    }
    RoadShopObject* Road(int id) const {
        for (auto& t : manager->allRoadItem)
            if (t && t->itemId == id) return t.get();
        return nullptr;
    }
    // A null reference reads as off, the same as an inactive object.
    static bool On(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }

    ShopManager* manager = nullptr;
};

TEST_F(TabbedShop, TabsSlideOneAtATimeAndTheirOwnPressOnlyReports) {
    EXPECT_EQ(manager->CenterTab(), ShopType::TREASURE);
    EXPECT_FALSE(manager->ballShopTrans->gameObject().activeSelf());
    manager->btnTreasure->onClick.Invoke();
    EXPECT_FALSE(manager->isMoving) << "the tab in the middle";

    // The new tab counts as the centre one from the press on, before any panel has moved; isMoving
    // then blocks further presses until the slide ends.
    manager->btnRoad->onClick.Invoke();  // leftwards: Road comes from the left
    EXPECT_EQ(manager->CenterTab(), ShopType::ROAD);
    EXPECT_TRUE(manager->isMoving);
    manager->btnBall->onClick.Invoke();  // within 0.3 s: ignored
    EXPECT_EQ(manager->CenterTab(), ShopType::ROAD);
    Steps(1);
    // One frame in, Road is still left of the middle on its way to 0 and Treasure has begun to
    // leave to the right.
    EXPECT_LT(manager->roadShopTrans->localPosition().x, 0);
    EXPECT_GT(manager->treasureShopTrans->localPosition().x, 0);
    StepSeconds(0.3);
    EXPECT_FALSE(manager->isMoving);
    EXPECT_EQ(manager->roadShopTrans->localPosition().x, 0);
    EXPECT_FALSE(manager->treasureShopTrans->gameObject().activeSelf());

    // ShowShop presses the tab after a delay of 0.2 s, so nothing has changed at 0.1 s. By 0.6 s
    // both the delay and the 0.3 s slide are over.
    manager->ShowShop(ShopType::BALL);
    StepSeconds(0.1);
    EXPECT_EQ(manager->CenterTab(), ShopType::ROAD) << "the press comes 0.2 s later";
    StepSeconds(0.5);
    EXPECT_EQ(manager->CenterTab(), ShopType::BALL);
    // The tab in the middle carries btn_bg_6 and the others btn_bg_8.
    EXPECT_EQ(SpriteName(manager->btnBall->gameObject().GetComponent<engine::gui::Image>()), "btn_bg_6");
    EXPECT_EQ(SpriteName(manager->btnRoad->gameObject().GetComponent<engine::gui::Image>()), "btn_bg_8");
}

TEST_F(TabbedShop, EachBallShowsWhatItCanDo) {
    save->UnlockBall(2);
    struct Case {
        int id;
        bool unlock, video, select, selected, note;
        const char* icon;
        const char* price;
    };
    // Exactly one of the five flags is set in each row: a skin offers one thing at a time. Icon
    // and price matter only where the unlock button shows.
    const Case cases[] = {
        {1, false, false, false, true, false, "", ""},                 // unlocked and in use
        {2, false, false, true, false, false, "", ""},                 // unlocked, not in use
        {4, false, true, false, false, false, "", ""},                 // locked, for a video
        {7, false, false, false, false, true, "", ""},                 // by an achievement only
        {10, true, false, false, false, false, "icon_diamond", "30"},  // locked, for diamonds
    };
    // The tiles were made before ball 2 was unlocked, so the tab is loaded again to show it as
    // owned.
    manager->LoadBallShop();
    ASSERT_EQ(manager->allBallItem.size(), 5u);
    EXPECT_EQ(manager->selectedBallId, 1) << "the ball in use is selected on a rebuild";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Ball(c.id)->btnSelect->onClick.Invoke();
        EXPECT_EQ(manager->selectedBallId, c.id);
        EXPECT_EQ(Shown(manager->btnBallUnlock), c.unlock);
        EXPECT_EQ(Shown(manager->btnBallUnlockAds), c.video);
        EXPECT_EQ(Shown(manager->btnBallSelect), c.select);
        EXPECT_EQ(On(manager->objBallSelected), c.selected);
        EXPECT_EQ(Shown(manager->ballDescription), c.note);
        // Balls 1 and 2 are owned here, which leaves 4, 7 and 10 with a lock. Selecting a tile
        // does not change its lock.
        EXPECT_EQ(Ball(c.id)->lockObj->activeSelf(), c.id >= 4);
        if (c.unlock) {
            EXPECT_EQ(SpriteName(manager->btnBallUnlock->transform()
                                     .Find("Icon")
                                     ->gameObject()
                                     .GetComponent<engine::gui::Image>()),
                      c.icon);
            EXPECT_EQ(TextIn(*manager->btnBallUnlock, "Value"), c.price);
        }
        if (c.note) {
            EXPECT_EQ(manager->ballDescription->text, "UNLOCK_BY_ACHI");
        }
    }
}

TEST_F(TabbedShop, ABallBoughtForItsPriceAndSelectedIsSaved) {
    Ball(2)->btnSelect->onClick.Invoke();  // Ruby, 100 gold
    // One gold short of Ruby's price. The press must open the gold shop and leave the ball locked.
    Balances(99, 0, 0);
    manager->btnBallUnlock->onClick.Invoke();
    EXPECT_EQ(ShopsShown(), std::vector<int>{static_cast<int>(Currency::GOLD)});
    EXPECT_TRUE(Ball(2)->isLock);

    // Exactly the price is enough, and it leaves a stored balance of 0.
    save->SetIntValue("PlayerGold", 100);
    manager->btnBallUnlock->onClick.Invoke();
    EXPECT_EQ(Stored("PlayerGold"), 0);
    const auto owned = PlayerData::GetUnlockedBall();
    EXPECT_NE(std::find(owned.begin(), owned.end(), 2), owned.end());
    EXPECT_EQ(AchievementData::GetInt(AchievementType::BUY_BALL), 1);
    EXPECT_TRUE(Shown(manager->btnBallSelect)) << "select is offered at once";
    EXPECT_FALSE(On(manager->objBallSelected));
    // Invoke runs the handler whatever the button shows, so the handler itself has to notice that
    // the ball is owned. The achievement count staying at 1 proves there was no second unlock.
    manager->btnBallUnlock->onClick.Invoke();  // already owned: nothing more is charged
    EXPECT_EQ(AchievementData::GetInt(AchievementType::BUY_BALL), 1);

    manager->btnBallSelect->onClick.Invoke();
    EXPECT_EQ(PlayerData::GetCurrBall(), 2);
    EXPECT_TRUE(On(manager->objBallSelected));
    // A rebuild takes its selection from the saved ball in use, so this shows that the choice
    // reached the save.
    manager->LoadBallShop();
    EXPECT_EQ(manager->selectedBallId, 2);
}

TEST_F(TabbedShop, ARoadWonByAVideoIsUnlockedOnceAndItsSelectionSaved) {
    ASSERT_EQ(manager->allRoadItem.size(), 4u);
    // Each tile takes 250 of the list's width and 60 is added once, so four roads give 1060.
    EXPECT_EQ(manager->roadList->sizeDelta.x, 4 * 250 + 60);
    Road(3)->btnSelect->onClick.Invoke();  // Desert, one video
    // The preview picture's number is one below the road's: road 3 shows road_buy_2.
    EXPECT_EQ(SpriteName(manager->demoRoadItem.get()), "road_buy_2");
    EXPECT_TRUE(Shown(manager->btnRoadUnlockAds));
    manager->btnRoadUnlockAds->onClick.Invoke();  // the ads switch is off: it pays at once
    const auto owned = PlayerData::GetUnlockedRoad();
    EXPECT_NE(std::find(owned.begin(), owned.end(), 3), owned.end());
    EXPECT_EQ(AchievementData::GetInt(AchievementType::BUY_ROAD), 1);
    manager->btnRoadUnlockAds->onClick.Invoke();
    // The reward callback can be reached without a press, so it is called directly as well.
    // Neither the second press nor this call may count the road again.
    manager->OnRoadUnlockAdsDone();  // a late second reward
    EXPECT_EQ(AchievementData::GetInt(AchievementType::BUY_ROAD), 1);
    manager->btnRoadSelect->onClick.Invoke();
    EXPECT_EQ(PlayerData::GetCurrRoad(), 3);

    Road(5)->btnSelect->onClick.Invoke();  // Rainbow: achievement only
    EXPECT_TRUE(Shown(manager->roadDescription));
    EXPECT_FALSE(Shown(manager->btnRoadUnlock));
    // The lock over the preview is a sibling of the picture, so it is found through their common
    // parent.
    EXPECT_TRUE(manager->demoRoadItem->transform().parent()->Find("Lock")->gameObject().activeSelf());
}

// Places the rows in catalogue order and puts each title above the first row of its group. The
// test loads the tab again after every change to the catalogue or the diamond switch, because the
// layout is worked out during the load.
TEST_F(TabbedShop, TheTreasureTabGroupsRowsUnderTheirTitles) {
    SetConfig(RemoteKey::ActiveDiamond, RemoteValue(1));
    manager->LoadTreasureShop();
    // Twelve rows have type TREASURE. VIP is not among the built rows; its price goes to a label
    // of its own.
    EXPECT_EQ(manager->allShopItem.size(), 11u) << "every treasure row but VIP";
    EXPECT_TRUE(manager->titleDiamond->gameObject().activeSelf());
    EXPECT_GT(manager->titleDiamond->localPosition().y, manager->titleGold->localPosition().y);
    EXPECT_GT(manager->titleGold->localPosition().y, manager->titleLive->localPosition().y);
    EXPECT_EQ(manager->lbVIPPrice->text, "$7.99");

    SetConfig(RemoteKey::ActiveDiamond, RemoteValue(0));
    manager->LoadTreasureShop();
    // Turning diamonds off removes the four rows 18 to 21, so 11 becomes 7: four gold rows, then
    // 27, 28 and 31.
    EXPECT_EQ(manager->allShopItem.size(), 7u);
    EXPECT_FALSE(manager->titleDiamond->gameObject().activeSelf());
    EXPECT_GT(manager->titleGold->localPosition().y,
              manager->allShopItem.front()->transform().localPosition().y);

    EXPECT_TRUE(manager->titleLive->gameObject().activeSelf());
    // Index 3 is the last gold row and index 4 the first lives row, so the lives title has to lie
    // between them.
    EXPECT_GT(manager->titleLive->localPosition().y, manager->allShopItem[4]->transform().localPosition().y);
    EXPECT_LT(manager->titleLive->localPosition().y, manager->allShopItem[3]->transform().localPosition().y);

    // A title the layout never places is hidden, not left over the rows where the template put it.
    struct Case {
        bool diamonds;
        Currency dropped;
        bool diamondTitle, goldTitle, liveTitle;
    };
    // The gold and lives titles depend on which rows come before them, not only on their own rows
    // being present. With LIVE dropped, row 31 (LIVE24H) still follows the gold rows, yet it does
    // not bring up the lives title.
    const Case cases[] = {
        {true, Currency::DIAMOND, false, false, true},  // gold rows first: no row follows a diamond
        {false, Currency::LIVE, false, true, false},
        {true, Currency::GOLD, true, false, false},  // lives then follow diamonds
    };
    // A copy, because each case erases rows from the shared list and the next one must start from
    // the full catalogue.
    const auto catalogue = GSetting::ListShopItem;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.dropped));
        GSetting::ListShopItem = catalogue;
        std::erase_if(GSetting::ListShopItem, [&](const ShopItem& r) { return r.EarnType == c.dropped; });
        SetConfig(RemoteKey::ActiveDiamond, RemoteValue(c.diamonds ? 1 : 0));
        manager->LoadTreasureShop();
        EXPECT_EQ(manager->titleDiamond->gameObject().activeSelf(), c.diamondTitle);
        EXPECT_EQ(manager->titleGold->gameObject().activeSelf(), c.goldTitle);
        EXPECT_EQ(manager->titleLive->gameObject().activeSelf(), c.liveTitle);
    }
    GSetting::ListShopItem = catalogue;
    SetConfig(RemoteKey::ActiveDiamond, RemoteValue(0));
    manager->LoadTreasureShop();

    // The VIP row is not one of the seven, so their number is unchanged. The load only logs that
    // it found no VIP row and still builds the rest.
    std::erase_if(GSetting::ListShopItem, [](const ShopItem& r) { return r.EarnType == Currency::VIP; });
    manager->LoadTreasureShop();
    EXPECT_EQ(manager->allShopItem.size(), 7u) << "the rows built stay";
    EXPECT_TRUE(log.Contains("no VIP row"));
}

// What selecting a tile offers, for both kinds of tile. The cases run in one sequence, so each
// also shows that nothing of the case before it is left showing.
TEST_F(TabbedShop, SelectingATileOffersWhatItsSkinNeeds) {
    // The catalogue has no skin priced in lives, so this road is added to cover that icon. Its
    // skin number is 6 and its catalogue Id 40.
    GSetting::ListShopItem.push_back(*ShopItem::FromRow({"40", "Lava", "ROAD", "6", "LIVE", "3", "ROAD"}));
    save->UnlockBall(2);
    save->UnlockRoad(2);
    const float ratio = GSetting::WidthRatio;
    GSetting::WidthRatio = 0.8f;  // the ball tab's parts sit at -680 / 0.8
    // The fixture's tiles date from before the added road, the two unlocks and the new ratio, so
    // both tabs are loaded again.
    manager->LoadBallShop();
    manager->LoadRoadShop();
    enum Offer { kInUse, kSelect, kVideo, kNote, kPrice };
    struct Case {
        Currency kind;
        int id;
        Offer offer;
        const char* icon;
        const char* price;
    };
    // No two neighbouring cases have the same offer, so each selection has to hide what the one
    // before it showed.
    const Case cases[] = {
        {Currency::BALL, 7, kNote, "", ""},
        {Currency::BALL, 1, kInUse, "", ""},
        {Currency::BALL, 10, kPrice, "icon_diamond", "30"},
        {Currency::BALL, 4, kVideo, "", ""},
        {Currency::BALL, 2, kSelect, "", ""},
        {Currency::ROAD, 5, kNote, "", ""},
        {Currency::ROAD, 1, kInUse, "", ""},
        {Currency::ROAD, 6, kPrice, "icon_live", "3"},
        {Currency::ROAD, 3, kVideo, "", ""},
        {Currency::ROAD, 2, kSelect, "", ""},
    };
    for (const Case& c : cases) {
        const bool ball = c.kind == Currency::BALL;
        SCOPED_TRACE((ball ? "ball " : "road ") + std::to_string(c.id));
        // The cast gives both branches a common type. Ball and road tiles are unrelated pointer
        // types, and only through their base ShopTile can the conditional choose between them.
        ShopTile* tile = ball ? static_cast<ShopTile*>(Ball(c.id)) : Road(c.id);
        ASSERT_NE(tile, nullptr);
        tile->btnSelect->onClick.Invoke();
        EXPECT_EQ(ball ? manager->selectedBallId : manager->selectedRoadId, c.id);
        const auto& unlock = ball ? manager->btnBallUnlock : manager->btnRoadUnlock;
        const auto& video = ball ? manager->btnBallUnlockAds : manager->btnRoadUnlockAds;
        const auto& select = ball ? manager->btnBallSelect : manager->btnRoadSelect;
        const auto& marker = ball ? manager->objBallSelected : manager->objRoadSelected;
        const auto& note = ball ? manager->ballDescription : manager->roadDescription;
        EXPECT_EQ(On(marker), c.offer == kInUse);
        EXPECT_EQ(Shown(select), c.offer == kSelect);
        EXPECT_EQ(Shown(video), c.offer == kVideo);
        EXPECT_EQ(Shown(note), c.offer == kNote);
        EXPECT_EQ(Shown(unlock), c.offer == kPrice);
        // A skin is locked unless it is in use or ready to be selected, so a video, a note or a
        // price all go with a lock.
        const bool locked = c.offer != kInUse && c.offer != kSelect;
        EXPECT_EQ(tile->isLock, locked);
        EXPECT_EQ(tile->lockObj->activeSelf(), locked);
        EXPECT_FLOAT_EQ(tile->imgItem->color.a, locked ? 0.5f : 1);
        // Only a ball's border dims with its picture; a road's preview dims and locks instead.
        if (ball) {
            EXPECT_FLOAT_EQ(tile->imgBorder->color.a, locked ? 0.5f : 1);
        } else {
            EXPECT_FLOAT_EQ(tile->imgBorder->color.a, 1);
            EXPECT_FLOAT_EQ(manager->demoRoadItem->color.a, locked ? 0.5f : 1);
            EXPECT_EQ(manager->demoRoadItem->transform().parent()->Find("Lock")->gameObject().activeSelf(),
                      locked);
        }
        // For balls this is -680 / 0.8 = -850, which is compared with a small tolerance because
        // the division is not exact in floats. For roads it is -385.
        const float y = ball ? -850.0f : -385.0f;
        engine::Transform* shown = c.offer == kInUse    ? &marker->transform()
                                   : c.offer == kSelect ? &select->transform()
                                   : c.offer == kVideo  ? &video->transform()
                                   : c.offer == kNote   ? &note->transform()
                                                        : &unlock->transform();
        EXPECT_NEAR(shown->localPosition().y, y, 0.01f);
        if (c.offer == kNote) {
            EXPECT_EQ(note->text, "UNLOCK_BY_ACHI");
        }
        if (c.offer == kPrice) {
            EXPECT_EQ(
                SpriteName(unlock->transform().Find("Icon")->gameObject().GetComponent<engine::gui::Image>()),
                c.icon);
            EXPECT_EQ(TextIn(*unlock, "Value"), c.price);
        }
    }
    GSetting::WidthRatio = ratio;
}

// The panels stand in the order Ball, Road, Treasure. Those before the centre tab wait at the left
// position and those after it at the right, so with Road in the middle Ball ends left and Treasure
// right.
TEST_F(TabbedShop, PlacingATabAtOnceLinesThePanelsUpAroundIt) {
    const float l = GSetting::LeftPos.x, r = GSetting::RightPos.x;
    struct Case {
        ShopType tab;
        float ball, road, treasure;  // where each panel ends
    };
    const Case cases[] = {
        {ShopType::ROAD, l, 0, r},
        {ShopType::BALL, 0, r, r},
        {ShopType::TREASURE, l, l, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tab));
        manager->SetBaseTransform(c.tab);
        EXPECT_EQ(manager->CenterTab(), c.tab);
        const engine::Transform* panels[] = {manager->ballShopTrans.get(), manager->roadShopTrans.get(),
                                             manager->treasureShopTrans.get()};
        const float xs[] = {c.ball, c.road, c.treasure};
        const engine::gui::Button* tabs[] = {manager->btnBall.get(), manager->btnRoad.get(),
                                             manager->btnTreasure.get()};
        for (int i = 0; i < 3; ++i) {
            // Positions are compared exactly, as the panels are placed and not slid. Only the one
            // at 0 is active, and the tab pictures follow the same test.
            EXPECT_EQ(panels[i]->localPosition().x, xs[i]) << i;
            EXPECT_EQ(panels[i]->gameObject().activeSelf(), xs[i] == 0) << i;
            EXPECT_EQ(SpriteName(tabs[i]->gameObject().GetComponent<engine::gui::Image>()),
                      xs[i] == 0 ? "btn_bg_6" : "btn_bg_8")
                << i;
        }
    }
    // The last case left Treasure in the middle, so an ignored call must leave it there.
    manager->SetBaseTransform(ShopType::NONE);
    EXPECT_EQ(manager->CenterTab(), ShopType::TREASURE) << "no tab for that type: nothing moves";

    manager->btnRoad->onClick.Invoke();
    Steps(2);  // mid-slide
    // ResetValue stops the slide to Road halfway and puts Ball in the middle, with the other two
    // panels at the right, as in the BALL case above.
    manager->ResetValue();
    EXPECT_FALSE(manager->isMoving) << "a tab can be pressed again at once";
    // Half a second is longer than a whole slide, so one that was still running would have moved a
    // panel by now.
    StepSeconds(0.5);
    EXPECT_EQ(manager->CenterTab(), ShopType::BALL);
    EXPECT_EQ(manager->ballShopTrans->localPosition().x, 0) << "the stopped slides move nothing more";
    EXPECT_EQ(manager->roadShopTrans->localPosition().x, r);
    EXPECT_EQ(manager->treasureShopTrans->localPosition().x, r);
    EXPECT_TRUE(manager->ballShopTrans->gameObject().activeSelf());
    manager->btnTreasure->onClick.Invoke();
    EXPECT_EQ(manager->CenterTab(), ShopType::TREASURE);
}

}  // namespace
}  // namespace shop_test
