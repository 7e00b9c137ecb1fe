#pragma once
// Real-money packs offered at home: global sales (between two dates) and special offers (on
// one login day, for some hours). Both come from JSON lists in the configuration; the sale on
// show is always a plain SaleItem copied from one of them.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "data/Enums.h"

class GlobalSaleItem;
class SpecialOfferItem;

class SaleItem {
public:
    std::string PackName;  // also the pack's analytics name
    int SalePercent = 0;
    float PriceOld = 0;      // dollars
    std::string PriceIdOld;  // store product id, carried only
    float PriceNew = 0;      // dollars
    std::string PriceIdNew;  // store product id, carried only
    Currency EarnType = Currency::NONE;
    int Earn = 0;
    Currency BonusType = Currency::NONE;  // NONE: no bonus
    int Bonus = 0;                        // amount, or the skin id for ROAD and BALL
    int Hours = 0;                        // how long a special offer lasts
    double EndCheck = 0;  // end of the offer, local-clock seconds; set when the sale is chosen

    SaleItem() = default;
    // The pack's eleven fields from PackName to Hours; EndCheck starts at 0.
    explicit SaleItem(const GlobalSaleItem& item);
    explicit SaleItem(const SpecialOfferItem& item);

protected:
    // Reads the shared keys of one JSON object; throws std::runtime_error naming the bad key
    // (missing, of the wrong type, or a negative price, amount or duration).
    void ReadPack(const nlohmann::json& object);
};

class GlobalSaleItem : public SaleItem {
public:
    double StartTime = 0;  // local-clock seconds; the sale runs while StartTime < now < EndTime
    double EndTime = 0;

    GlobalSaleItem() = default;
    // Every key must be there with its type; "StartTime"/"EndTime" are ISO 8601 texts whose
    // clock reading counts as local time (the offset is dropped). Throws std::runtime_error.
    explicit GlobalSaleItem(const nlohmann::json& object);
};

class SpecialOfferItem : public SaleItem {
public:
    int LoginDay = 0;  // the login-day count on which the offer is made

    SpecialOfferItem() = default;
    // Throws std::runtime_error for a missing, mistyped or negative value.
    explicit SpecialOfferItem(const nlohmann::json& object);
};
