/*
 * Turns one shop row into an item and back, in the column order of kShopListHeader. Reading ends
 * at the first problem found and hands back a reason instead of a half-filled item; fields past
 * the seventh are ignored.
 */
#include "data/ShopItem.h"

#include <algorithm>

#include "data/TextParse.h"

const char* const kShopListHeader = "Id,Name,EarnType,Earn,PriceType,Price,ShopType";

std::optional<ShopItem> ShopItem::FromRow(const std::vector<std::string>& f, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<ShopItem> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (f.size() < 7) return fail("shop row with fewer than 7 fields");
    ShopItem item;
    auto id = ParseInt(f[0]);
    if (!id) return fail("bad Id in shop row: " + f[0]);
    item.Id = *id;
    item.Name = f[1];
    auto earnType = ParseEnum<Currency>(f[2]);
    auto earn = ParseFloat(f[3]);
    auto priceType = ParseEnum<Currency>(f[4]);
    auto price = ParseFloat(f[5]);
    // The member ShopType hides the enum of the same name inside the class, so the enum needs the
    // leading colons.
    auto shopType = ParseEnum<::ShopType>(f[6]);
    if (!earnType || !earn || !priceType || !price || !shopType)
        return fail("bad value in shop row " + std::to_string(item.Id));
    item.EarnType = *earnType;
    item.Earn = *earn;
    item.PriceType = *priceType;
    item.Price = *price;
    item.ShopType = *shopType;
    return item;
}

std::string ShopItem::ToRow() const {
    // A comma in the name would shift the columns after it, so "Red,big" is written as "Red big".
    std::string name = RowSafe(Name);
    return std::to_string(Id) + "," + name + "," + std::string(EnumName(EarnType)) + "," + FormatG7(Earn) +
           "," + std::string(EnumName(PriceType)) + "," + FormatG7(Price) + "," +
           std::string(EnumName(ShopType));
}
