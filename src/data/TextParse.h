#pragma once
// Number and list texts as files, rows and preferences hold them: "." as the decimal point
// whatever the locale, whole-text reads (a trailing letter is a failure, not a truncation).

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// Shortest text that reads back to the same float ("100", "0.1").
std::string FormatFloat(float value);
// General form with up to 7 significant digits, no trailing zeros ("12.5", "100").
std::string FormatG7(float value);

// Upper case of a UTF-8 text for Latin (with Vietnamese), Greek and Cyrillic letters; other
// characters are kept.
std::string ToUpper(std::string_view text);

// Splits on sep; empty pieces are kept, and the empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, char sep);

// Lines of a text file: split on '\n', a '\r' before it dropped. Reading stops at the first
// empty line after the header, as catalogue files expect (the header itself is line 0).
std::vector<std::string> CatalogueRows(std::string_view text);

// A file name with nothing that could leave its folder or break a list or row:
// not empty, no '/', '\\', ',', '|', control characters, and not "." or "..".
bool IsPlainFileName(std::string_view name);

// Catalogue rows are split on ',' with no quoting: a text field must hold no ',' and no line
// break. IsRowSafe tells; RowSafe turns such characters into spaces.
bool IsRowSafe(std::string_view text);
std::string RowSafe(std::string text);

// A catalogue file's rows (Row has a static FromRow(fields, error) and ToRow()): header skipped, reading
// stops at the first empty line, and any bad row fails the whole list.
template <class Row>
std::optional<std::vector<Row>> ParseRows(const std::string& text, std::string* error = nullptr) {
    std::vector<Row> rows;
    for (const std::string& line : CatalogueRows(text)) {
        auto row = Row::FromRow(Split(line, ','), error);
        if (!row) return std::nullopt;
        rows.push_back(std::move(*row));
    }
    return rows;
}

template <class Row>
std::string WriteRows(const char* header, const std::vector<Row>& rows) {
    std::string text = std::string(header) + "\n";
    for (const Row& r : rows) text += r.ToRow() + "\n";
    return text;
}
