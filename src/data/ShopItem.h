#pragma once
// One row of the shop catalogue: what it gives, what it costs and which tab shows it.

#include <optional>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "data/TextParse.h"

class ShopItem {
public:
    int Id = 0;
    std::string Name;
    Currency EarnType = Currency::NONE;
    float Earn = 0;  // an amount, or the skin id for ROAD and BALL
    Currency PriceType = Currency::NONE;
    float Price = 0;
    ::ShopType ShopType = ::ShopType::TREASURE;

    // Builds a row from the fields of one split line; nothing (and why) when it fails.
    static std::optional<ShopItem> FromRow(const std::vector<std::string>& fields,
                                           std::string* error = nullptr);
    std::string ToRow() const;
};

extern const char* const kShopListHeader;

// The list file: header skipped, stops at the first empty line; any bad row fails the list.
inline std::optional<std::vector<ShopItem>> ParseShopList(const std::string& text,
                                                          std::string* error = nullptr) {
    return ParseRows<ShopItem>(text, error);
}
inline std::string WriteShopList(const std::vector<ShopItem>& items) {
    return WriteRows(kShopListHeader, items);
}
