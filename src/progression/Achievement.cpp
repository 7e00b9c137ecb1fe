/*
 * Converts achievements to and from comma-separated rows and whole catalogue texts. Reading parses
 * each field into an optional and builds an achievement only from a complete set; writing uses the
 * same column order, so the two must change together.
 */
#include "progression/Achievement.h"

#include <algorithm>

#include "app/TextParse.h"

const char* const kAchievementListHeader = "Id,Name,Condition,ConditionValue,EarnType,Earn";

std::optional<Achievement> Achievement::FromRow(const std::vector<std::string>& f, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Achievement> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Fields after the sixth are ignored; with fewer, the indexes below would run past the end.
    if (f.size() < 6) return fail("achievement row with fewer than 6 fields");
    Achievement a;
    auto id = ParseInt(f[0]);
    auto condition = ParseEnum<AchievementType>(f[2]);
    auto value = ParseInt(f[3]);
    auto earnType = ParseEnum<Currency>(f[4]);
    auto earn = ParseInt(f[5]);
    // This tests whether each field was read, not its value, so an id of 0 passes.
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
    std::string name = Name;
    // A comma or line break would break the row on reading, so it becomes a space in this copy:
    // "A,B" is written as "A B".
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == ',' || c == '\r' || c == '\n'; }, ' ');
    return std::to_string(Id) + "," + name + "," + std::string(EnumName(Condition)) + "," +
           std::to_string(ConditionValue) + "," + std::string(EnumName(EarnType)) + "," +
           std::to_string(Earn);
}

std::optional<std::vector<Achievement>> ParseAchievementList(const std::string& text, std::string* error) {
    std::vector<Achievement> items;
    for (const std::string& line : CatalogueRows(text)) {
        auto a = Achievement::FromRow(Split(line, ','), error);
        // One bad row rejects the whole list.
        if (!a) return std::nullopt;
        items.push_back(std::move(*a));
    }
    return items;
}

std::string WriteAchievementList(const std::vector<Achievement>& items) {
    std::string text = std::string(kAchievementListHeader) + "\n";
    for (const Achievement& a : items) text += a.ToRow() + "\n";
    return text;
}
