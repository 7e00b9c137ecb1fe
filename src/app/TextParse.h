#pragma once
// Number and list texts as files, rows and preferences hold them: "." as the decimal point
// whatever the locale, whole-text reads (a trailing letter is a failure, not a truncation).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// Shortest text that reads back to the same float ("100", "0.1").
std::string FormatFloat(float value);
// General form with up to 7 significant digits, no trailing zeros ("12.5", "100").
std::string FormatG7(float value);

// Splits on sep; empty pieces are kept, and the empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, char sep);

// Lines of a text file: split on '\n', a '\r' before it dropped. Reading stops at the first
// empty line after the header, as catalogue files expect (the header itself is line 0).
std::vector<std::string> CatalogueRows(std::string_view text);

// A file name with nothing that could leave its folder or break a list or row:
// not empty, no '/', '\\', ',', '|', control characters, and not "." or "..".
bool IsPlainFileName(std::string_view name);
