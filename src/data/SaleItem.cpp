/*
 * Turns one JSON sale entry into a typed pack, or throws std::runtime_error at the first bad key.
 * The small readers build on each other: Member finds the key, Text and Number check its type, and
 * the others narrow or convert the result. The two JSON constructors read their own timing keys
 * first, then ReadPack fills the shared fields, so a throw means no object is made.
 */
#include "data/SaleItem.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "data/PlayerData.h"

namespace {

const nlohmann::json& Member(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) throw std::runtime_error("sale entry is not an object");
    auto it = object.find(key);
    if (it == object.end()) throw std::runtime_error(std::string("sale entry without \"") + key + "\"");
    return *it;
}

std::string Text(const nlohmann::json& object, const char* key) {
    const auto& value = Member(object, key);
    if (!value.is_string()) throw std::runtime_error(std::string("sale \"") + key + "\" is not a text");
    return value.get<std::string>();
}

double Number(const nlohmann::json& object, const char* key) {
    const auto& value = Member(object, key);
    if (!value.is_number()) throw std::runtime_error(std::string("sale \"") + key + "\" is not a number");
    return value.get<double>();
}

// Drops the fraction before the range check, so 2147483647.9 passes as 2147483647. The check must
// come before the cast, since casting an out-of-range double to int is undefined behaviour.
// Negative values pass.
int Truncated(const nlohmann::json& object, const char* key) {
    double value = std::trunc(Number(object, key));
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw std::runtime_error(std::string("sale \"") + key + "\" is out of range");
    return static_cast<int>(value);
}

// Prices and amounts below zero mean a broken list, not a pack to show.
double NotNegative(double value, const char* key) {
    if (value < 0) throw std::runtime_error(std::string("sale \"") + key + "\" is negative");
    return value;
}

float Price(const nlohmann::json& object, const char* key) {
    double value = NotNegative(Number(object, key), key);
    if (value > std::numeric_limits<float>::max())
        throw std::runtime_error(std::string("sale \"") + key + "\" is out of range");
    return static_cast<float>(value);
}

// The sign is tested after truncation: -0.5 becomes 0 and passes, -1.5 becomes -1 and throws.
// Price tests the raw number, so -0.5 throws there.
int Amount(const nlohmann::json& object, const char* key) {
    return static_cast<int>(NotNegative(Truncated(object, key), key));
}

Currency CurrencyOf(const nlohmann::json& object, const char* key) {
    std::string name = Text(object, key);
    auto currency = ParseEnum<Currency>(name);
    if (!currency) throw std::runtime_error(std::string("sale \"") + key + "\": no currency " + name);
    return *currency;
}

double LocalTime(const nlohmann::json& object, const char* key) {
    try {
        return PlayerData::DTimeToUTime(save_text::ParseIsoDateTime(Text(object, key)));
    } catch (const save_text::SaveTextError& e) {
        // Rethrown as std::runtime_error so that a malformed date names its key, as the other
        // readers' errors do.
        throw std::runtime_error(std::string("sale \"") + key + "\": " + e.what());
    }
}

}  // namespace

// The cast selects the base copy constructor; without it this constructor would delegate to
// itself. The copy leaves out StartTime and EndTime, and EndCheck is cleared whatever the source
// held.
SaleItem::SaleItem(const GlobalSaleItem& item) : SaleItem(static_cast<const SaleItem&>(item)) {
    EndCheck = 0;
}

SaleItem::SaleItem(const SpecialOfferItem& item) : SaleItem(static_cast<const SaleItem&>(item)) {
    EndCheck = 0;
}

void SaleItem::ReadPack(const nlohmann::json& object) {
    PackName = Text(object, "PackName");
    SalePercent = Truncated(object, "SalePercent");
    PriceOld = Price(object, "PriceOld");
    PriceIdOld = Text(object, "PriceIdOld");
    PriceNew = Price(object, "PriceNew");
    PriceIdNew = Text(object, "PriceIdNew");
    EarnType = CurrencyOf(object, "EarnType");
    Earn = Amount(object, "Earn");
    BonusType = CurrencyOf(object, "BonusType");
    Bonus = Amount(object, "Bonus");
    Hours = Amount(object, "Hours");
}

GlobalSaleItem::GlobalSaleItem(const nlohmann::json& object) {
    StartTime = LocalTime(object, "StartTime");
    EndTime = LocalTime(object, "EndTime");
    ReadPack(object);
}

SpecialOfferItem::SpecialOfferItem(const nlohmann::json& object) {
    LoginDay = Truncated(object, "LoginDay");
    ReadPack(object);
}
