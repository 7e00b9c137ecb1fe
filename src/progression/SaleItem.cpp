/*
 * Reads sale and offer entries from JSON, checking each member's presence and type. The small
 * readers throw a runtime_error that names the key, and the item constructors let it through, so a
 * bad entry yields no object.
 */
#include "progression/SaleItem.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/PlayerData.h"

namespace {

// The result refers into object, so it is valid only as long as that JSON value lives.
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

int Truncated(const nlohmann::json& object, const char* key) {
    // Fractions are cut toward zero: 19.9 becomes 19 and -0.5 becomes 0.
    double value = std::trunc(Number(object, key));
    // Converting a double outside the range of int is undefined, so the test must come before the
    // cast.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw std::runtime_error(std::string("sale \"") + key + "\" is out of range");
    return static_cast<int>(value);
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
        // Rethrown as a runtime_error with the key, so a bad date reports like other bad members.
        throw std::runtime_error(std::string("sale \"") + key + "\": " + e.what());
    }
}

}  // namespace

// The cast selects the plain SaleItem copy; without it this constructor would delegate to itself.
// EndCheck starts at 0 whatever the source held.
SaleItem::SaleItem(const GlobalSaleItem& item) : SaleItem(static_cast<const SaleItem&>(item)) {
    EndCheck = 0;
}

SaleItem::SaleItem(const SpecialOfferItem& item) : SaleItem(static_cast<const SaleItem&>(item)) {
    EndCheck = 0;
}

// Members are set as they are read, so a throw leaves the later ones untouched; both callers are
// constructors, which then abandon the object.
void SaleItem::ReadPack(const nlohmann::json& object) {
    PackName = Text(object, "PackName");
    SalePercent = Truncated(object, "SalePercent");
    PriceOld = static_cast<float>(Number(object, "PriceOld"));
    PriceIdOld = Text(object, "PriceIdOld");
    PriceNew = static_cast<float>(Number(object, "PriceNew"));
    PriceIdNew = Text(object, "PriceIdNew");
    EarnType = CurrencyOf(object, "EarnType");
    Earn = Truncated(object, "Earn");
    BonusType = CurrencyOf(object, "BonusType");
    Bonus = Truncated(object, "Bonus");
    Hours = Truncated(object, "Hours");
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
