/*
 * Converts an achievement to and from one comma-separated row, with the fields in the order of
 * kAchievementListHeader.
 */
#include "data/Achievement.h"

#include <algorithm>

#include "data/TextParse.h"

const char* const kAchievementListHeader = "Id,Name,Condition,ConditionValue,EarnType,Earn";

std::optional<Achievement> Achievement::FromRow(const std::vector<std::string>& f, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Achievement> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Fields past the sixth are ignored.
    if (f.size() < 6) return fail("achievement row with fewer than 6 fields");
    Achievement a;
    auto id = ParseInt(f[0]);
    auto condition = ParseEnum<AchievementType>(f[2]);
    auto value = ParseInt(f[3]);
    auto earnType = ParseEnum<Currency>(f[4]);
    auto earn = ParseInt(f[5]);
    // One unreadable field rejects the whole row, so a half-filled achievement is never returned;
    // the message names the row by its raw id text.
    if (!id || !condition || !value || !earnType || !earn)
        return fail("bad value in achievement row: " + f[0]);
    a.Id = *id;
    a.Name = f[1];
    a.Condition = *condition;
    a.ConditionValue = *value;
    a.EarnType = *earnType;
    a.Earn = *earn;
    return a;
}

std::string Achievement::ToRow() const {
    // Name is the only free text in the row, so it alone goes through RowSafe.
    std::string name = RowSafe(Name);
    return std::to_string(Id) + "," + name + "," + std::string(EnumName(Condition)) + "," +
           std::to_string(ConditionValue) + "," + std::string(EnumName(EarnType)) + "," +
           std::to_string(Earn);
}
