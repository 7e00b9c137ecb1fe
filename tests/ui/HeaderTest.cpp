#include <string>

#include "UiFixture.h"
#include "data/RemoteCfg.h"

namespace uitest {
namespace {

class Header : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        UILinks& l = UILinks::slots();
        l.gold = [this] { return gold; };
        l.diamond = [] { return 7; };
        l.live = [this] { return live; };
        l.infiniteLive = [this] { return infinite; };
        maxLive = RemoteCfg::GetInt(RemoteKey::MaxLive);
    }
    int gold = 250, live = 3, maxLive = 0;
    bool infinite = false;
};

TEST_F(Header, ValuesAndTheOneShotSkip) {
    ui->ShowCurrency();
    EXPECT_EQ(ui->lbGold->text, "250");
    EXPECT_EQ(ui->lbDiamon->text, "7");
    EXPECT_EQ(ui->lbLive->text, "3/" + std::to_string(maxLive));
    EXPECT_EQ(ui->lbLive->resizeTextMaxSize, 50);
    gold = 350;
    ui->isPassShowCurrency = true;  // a grant with flying icons
    ui->ShowCurrency();
    EXPECT_EQ(ui->lbGold->text, "250") << "the icons bring the new value";
    EXPECT_FALSE(ui->isPassShowCurrency);
    ui->ShowCurrency();
    EXPECT_EQ(ui->lbGold->text, "350");
    infinite = true;
    ui->ShowCurrency();
    EXPECT_EQ(ui->lbLive->text, "∞");
    EXPECT_EQ(ui->lbLive->resizeTextMaxSize, 55);
}

TEST_F(Header, RefillCountdownStates) {
    ASSERT_GT(maxLive, 1);
    auto& cd = ui->lbLiveCountDown->gameObject();
    auto y = [this] { return ui->lbLive->transform().localPosition().y; };

    live = maxLive;  // full, countdown hidden: nothing changes
    ui->ShowLiveCountDown("00:10", false);
    EXPECT_FALSE(cd.activeSelf());
    EXPECT_FLOAT_EQ(y(), 0);

    live = maxLive - 1;
    ui->ShowLiveCountDown("04:59", false);
    EXPECT_TRUE(cd.activeSelf());
    EXPECT_EQ(ui->lbLiveCountDown->text, "04:59");
    EXPECT_FLOAT_EQ(y(), 6.5f);

    live = maxLive;
    ui->ShowLiveCountDown("", false);
    EXPECT_FALSE(cd.activeSelf());
    EXPECT_FLOAT_EQ(y(), 0);

    ui->ShowLiveCountDown("23:59:00", true);  // the 24-hour period
    EXPECT_TRUE(cd.activeSelf());
    EXPECT_EQ(ui->lbLive->text, "∞");
    EXPECT_EQ(ui->lbLive->resizeTextMaxSize, 75);
    EXPECT_FLOAT_EQ(y(), 6.5f);

    ui->ShowLiveCountDown("", true);  // VIP
    EXPECT_FLOAT_EQ(y(), 0);
}

TEST_F(Header, MoreButtonsOpenTheirShop) {
    std::string clicked;
    int currency = -1;
    UILinks::slots().buttonClick = [&clicked](const std::string& n) { clicked = n; };
    UILinks::slots().openCurrencyShop = [&currency](int c) { currency = c; };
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
        c.button->onClick.Invoke();
        EXPECT_EQ(clicked, c.analytics);
        EXPECT_EQ(currency, static_cast<int>(c.currency));
    }
}

TEST_F(Header, IconsByCurrencyWithoutAnAtlasAreNone) {
    EXPECT_EQ(ui->GetIconByCurrency(Currency::GOLD), nullptr);
    EXPECT_EQ(ui->GetIconByCurrency(Currency::SONG), nullptr);
}

}  // namespace
}  // namespace uitest
