#pragma once
// One row of the achievement catalogue: a counter, its threshold and the reward.

#include <optional>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "data/TextParse.h"

class Achievement {
public:
    int Id = 0;
    std::string Name;
    AchievementType Condition = AchievementType::FIRST_CONNECT_SOCIAL;
    int ConditionValue = 0;
    Currency EarnType = Currency::NONE;
    int Earn = 0;

    static std::optional<Achievement> FromRow(const std::vector<std::string>& fields,
                                              std::string* error = nullptr);
    std::string ToRow() const;
};

extern const char* const kAchievementListHeader;

// The list file: header skipped, stops at the first empty line; any bad row fails the list.
inline std::optional<std::vector<Achievement>> ParseAchievementList(const std::string& text,
                                                                    std::string* error = nullptr) {
    return ParseRows<Achievement>(text, error);
}
inline std::string WriteAchievementList(const std::vector<Achievement>& items) {
    return WriteRows(kAchievementListHeader, items);
}
