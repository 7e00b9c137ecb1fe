#pragma once
// Reading the language table's CSV text: the header row names the key column and one column
// per language; every later row with a key gives that key's text in each language. Kept apart
// from the manager so the reading can be checked on any text without a world.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace language_table {

inline constexpr const char* kKeyHeader = "Key";
inline constexpr const char* kDefaultLanguage = "English";

struct Table {
    std::map<std::string, std::string> texts;  // key -> text of the chosen language
    std::vector<std::string> headers;          // the non-empty header cells, trimmed, in order
    bool hasLanguage = false;                  // a column for the language or the default one
};

// The texts of language (else of defaultLanguage) keyed by the keyHeader column. Duplicate
// keys are logged; the first row of a key wins.
Table Read(std::string_view csvText, const std::string& language, const std::string& keyHeader = kKeyHeader,
           const std::string& defaultLanguage = kDefaultLanguage);

// Whether a text (a downloaded one) reads as the language table: a header with the "Key" and
// the "English" columns and at least one key with an English text. why says what is missing.
bool IsLanguageTable(std::string_view csvText, std::string* why = nullptr);

}  // namespace language_table
