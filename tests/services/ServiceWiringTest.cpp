// The services' links as the composition root fills them: none left empty, and an emptied one
// named by the check and by the call that finds it empty.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GSetting.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/Wiring.h"
#include "services/AdsManager.h"
#include "services/AnalyticHelper.h"
#include "services/PromoManager.h"

namespace {

std::vector<std::string> Missing() {
    links::LinkCheck check;
    CheckServiceLinks(check);
    return check.missing();
}

TEST(ServiceWiring, TheRootFillsEveryLinkAndAnEmptiedOneIsNamed) {
    ConnectServiceLinks();
    EXPECT_EQ(Missing(), std::vector<std::string>{});

    // A paid shop row with its link empty: reported by name (once), nothing granted.
    AdsLinks::slots().payFinish = nullptr;
    engine::World world;
    AdsManager& ads = AdsManager::Create();
    GSetting::IsActiveAds = false;
    ShopItem row;
    row.EarnType = Currency::GOLD;
    row.Earn = 5;
    engine::LogCapture log;
    ads.ShowRewardAds(VIDEOREWARD::BUY_ITEM, nullptr, true, &row);
    EXPECT_TRUE(log.Contains("link not connected: AdsLinks.payFinish"));

    PromoLinks::slots().buildDialog = nullptr;
    EXPECT_EQ(Missing(), (std::vector<std::string>{"AdsLinks.payFinish", "PromoLinks.buildDialog"}));

    ConnectServiceLinks();
    EXPECT_EQ(Missing(), std::vector<std::string>{});
}

}  // namespace
