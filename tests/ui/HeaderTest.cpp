/*
 * Checks the currency header of the interface service: the gold, diamond and lives labels, the
 * refill countdown, the buttons that open the shop, and the icon lookup. The fixture gives each
 * test the same fresh save; a test changes it through the save pointer and then calls a Show
 * method, which brings the labels up to date. Changing the save alone leaves the labels as they
 * were.
 */
#include <string>

#include <memory>

#include "ScreensPresent.h"
#include "UiFixture.h"
#include "data/RemoteCfg.h"
#include "engine/gui/RectTransform.h"
#include "ui/PremiumShop.h"

namespace uitest {
namespace {

class Header : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        save = &screens_test::FreshSave();
        save->Gold = 250;
        save->Diamond = 7;
        save->Live = 3;
        maxLive = RemoteCfg::GetInt(RemoteKey::MaxLive);
    }
    PlayerData* save = nullptr;
    int maxLive = 0;
};

TEST_F(Header, ValuesAndTheOneShotSkip) {
    ui->ShowCurrency();
    EXPECT_EQ(ui->lbGold->text, "250");
    EXPECT_EQ(ui->lbDiamon->text, "7");
    EXPECT_EQ(ui->lbLive->text, "3/" + std::to_string(maxLive));
    EXPECT_EQ(ui->lbLive->resizeTextMaxSize, 50);
    save->Gold = 350;
    // One-shot flag: the next ShowCurrency clears it and leaves the labels alone, so gold still
    // reads 250 while the save holds 350. The call after that writes 350.
    ui->isPassShowCurrency = true;  // a grant with flying icons
    ui->ShowCurrency();
    EXPECT_EQ(ui->lbGold->text, "250") << "the icons bring the new value";
    EXPECT_FALSE(ui->isPassShowCurrency);
    ui->ShowCurrency();
    EXPECT_EQ(ui->lbGold->text, "350");
    save->IsVIP = true;
    ui->ShowCurrency();
    EXPECT_EQ(ui->lbLive->text, "∞");
    EXPECT_EQ(ui->lbLive->resizeTextMaxSize, 55);
}

TEST_F(Header, RefillCountdownStates) {
    ASSERT_GT(maxLive, 1);
    auto& cd = ui->lbLiveCountDown->gameObject();
    // Read anew at each check: the lives label sits at 6.5 while a countdown text shows and at 0
    // otherwise.
    auto y = [this] { return ui->lbLive->transform().localPosition().y; };

    save->Live = maxLive;  // full, countdown hidden: nothing changes
    ui->ShowLiveCountDown("00:10", false);
    EXPECT_FALSE(cd.activeSelf());
    EXPECT_FLOAT_EQ(y(), 0);

    save->Live = maxLive - 1;
    ui->ShowLiveCountDown("04:59", false);
    EXPECT_TRUE(cd.activeSelf());
    EXPECT_EQ(ui->lbLiveCountDown->text, "04:59");
    EXPECT_FLOAT_EQ(y(), 6.5f);

    save->Live = maxLive;
    ui->ShowLiveCountDown("", false);
    EXPECT_FALSE(cd.activeSelf());
    EXPECT_FLOAT_EQ(y(), 0);

    // Lives are still full here, yet the countdown shows, because the second argument overrides
    // the full-lives case that hid it above.
    ui->ShowLiveCountDown("23:59:00", true);  // the 24-hour period
    EXPECT_TRUE(cd.activeSelf());
    EXPECT_EQ(ui->lbLive->text, "∞");
    EXPECT_EQ(ui->lbLive->resizeTextMaxSize, 75);
    EXPECT_FLOAT_EQ(y(), 6.5f);

    ui->ShowLiveCountDown("", true);  // VIP
    EXPECT_FLOAT_EQ(y(), 0);
}

TEST_F(Header, MoreButtonsOpenTheirShop) {
    auto sink = std::make_shared<engine::sdk::RecordingSink>();
    engine::sdk::ScopedAnalyticsSink sinkScope(sink);
    PremiumShop::AddToScene();
    Step();
    struct Case {
        engine::gui::Button* button;
        const char* analytics;
        Currency currency;
    };
    const Case cases[] = {{ui->btnMoreGold.get(), "more_gold", Currency::GOLD},
                          {ui->btnMoreDiamon.get(), "more_diamond", Currency::DIAMOND},
                          {ui->btnMoreLive.get(), "more_live", Currency::LIVE}};
    for (const Case& c : cases) {
        ASSERT_NE(c.button, nullptr) << c.analytics;
        // Events and shops of the previous case must go first, or the exact one-element
        // comparisons below would also see those.
        sink->Clear();
        screens_test::CloseShop();
        c.button->onClick.Invoke();
        EXPECT_EQ(screens_test::EventTexts(*sink, "button_click", "name"),
                  std::vector<std::string>{c.analytics});
        EXPECT_EQ(screens_test::ShopsShown(), std::vector<int>{static_cast<int>(c.currency)});
    }
}

TEST_F(Header, IconsByCurrencyWithoutAnAtlasAreNone) {
    EXPECT_EQ(ui->GetIconByCurrency(Currency::GOLD), nullptr);
    EXPECT_EQ(ui->GetIconByCurrency(Currency::SONG), nullptr);
}

}  // namespace
}  // namespace uitest
