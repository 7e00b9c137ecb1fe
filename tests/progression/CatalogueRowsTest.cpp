#include <gtest/gtest.h>

#include "data/Achievement.h"
#include "data/ShopItem.h"
#include "data/TextParse.h"

namespace {

TEST(ShopItem, RowsParseAndRefuseAsTheFileFormatSays) {
    auto ok = ShopItem::FromRow(Split("12,Red Ball,BALL,3,GOLD,250.5,BALL", ','));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->Id, 12);
    EXPECT_EQ(ok->EarnType, Currency::BALL);
    EXPECT_EQ(ok->Earn, 3);
    EXPECT_FLOAT_EQ(ok->Price, 250.5f);
    EXPECT_EQ(ok->ShopType, ShopType::BALL);
    EXPECT_EQ(ok->ToRow(), "12,Red Ball,BALL,3,GOLD,250.5,BALL");

    // The first entry is accepted and tested apart, so the loop below starts at 1. The others have
    // an id that is no number, a currency in lower case, an amount in words, an unknown shop type
    // and a missing last field.
    const char* bad[] = {
        "12,Red,BALL,3,GOLD,250,BALL,extra is fine",  // not bad: more fields are ignored
        "x,Red,BALL,3,GOLD,250,BALL",
        "1,Red,ball,3,GOLD,250,BALL",
        "1,Red,BALL,three,GOLD,250,BALL",
        "1,Red,BALL,3,GOLD,250,DIAMOND",
        "1,Red,BALL,3,GOLD,250",
    };
    EXPECT_TRUE(ShopItem::FromRow(Split(bad[0], ',')));
    for (size_t i = 1; i < std::size(bad); ++i) {
        std::string error;
        EXPECT_FALSE(ShopItem::FromRow(Split(bad[i], ','), &error)) << bad[i];
        EXPECT_FALSE(error.empty());
    }
}

TEST(ShopItem, ListRoundTripWritesAmountsInShortForm) {
    ShopItem a;
    a.Id = 1;
    a.Name = "100 Golds";
    a.EarnType = Currency::GOLD;
    a.Earn = 100;
    a.PriceType = Currency::ADS;
    a.Price = 1;
    std::string text = WriteShopList({a});
    // ShopType was not set, so TREASURE is its default, and the price is written as 1 without
    // decimals.
    EXPECT_EQ(text, "Id,Name,EarnType,Earn,PriceType,Price,ShopType\n1,100 Golds,GOLD,100,ADS,1,TREASURE\n");
    auto back = ParseShopList(text);
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)[0].ToRow(), a.ToRow());
}

TEST(Achievement, RowsParseAndRefuse) {
    auto a = Achievement::FromRow(Split("3,Play ten,PLAY_COUNT,10,GOLD,50", ','));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Condition, AchievementType::PLAY_COUNT);
    EXPECT_EQ(a->ToRow(), "3,Play ten,PLAY_COUNT,10,GOLD,50");
    for (const char* bad : {"3,Play,PLAY_COUNT,10,GOLD", "3,Play,play_count,10,GOLD,50",
                            "3,Play,PLAY_COUNT,1.5,GOLD,50", "3,Play,PLAY_COUNT,10,GOLD,lots"})
        EXPECT_FALSE(Achievement::FromRow(Split(bad, ','))) << bad;
    // The incomplete row stands after the blank line, where reading has already ended, so it does
    // not spoil the list.
    auto list = ParseAchievementList(
        "Id,Name,Condition,ConditionValue,EarnType,Earn\n1,A,THREE_STAR,1,GOLD,5\n\n2,B,x\n");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 1u) << "reading stops at the first empty line";
}

}  // namespace
