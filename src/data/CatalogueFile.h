#pragma once
// What the three catalogue stores share: the catalogue file in the player's folder, its built-in
// copy among the text assets, and the row lists of both. Row is a record with
// `static std::optional<Row> FromRow(const std::vector<std::string>&, std::string* error)` and
// `std::string ToRow() const`.

#include <optional>
#include <string>
#include <vector>

#include "data/TextParse.h"
#include "engine/core/Log.h"

namespace catalogue {

// The file in the player's folder.
std::string FilePath(const char* fileName);
// The built-in copy's name: the file name without ".csv", plus "_coins" while diamonds are off.
std::string BuiltInName(const char* fileName);
// Writes the built-in copy over the file; a failure is logged. logText also logs the text.
void WriteBuiltIn(const char* fileName, bool logText = false);
// Reads the file; nothing when it is absent (error empty) or unreadable (error says why).
std::optional<std::string> ReadFileText(const char* fileName, std::string& error);
// Writes rows under the header; throws when the write fails.
void WriteRowsFile(const char* fileName, const std::string& text);

// The built-in copy's rows: lines with fewer than 2 fields are skipped. A bad row is logged and
// skipped, so a broken shipped list never stalls start-up.
std::vector<std::vector<std::string>> BuiltInFields(const char* fileName);
template <class Row>
std::vector<Row> ParseBuiltIn(const char* fileName) {
    std::vector<Row> rows;
    for (const auto& fields : BuiltInFields(fileName)) {
        std::string error;
        if (auto row = Row::FromRow(fields, &error))
            rows.push_back(std::move(*row));
        else
            engine::Log("Built-in " + BuiltInName(fileName) + ": " + error);
    }
    return rows;
}

// The file's rows, or the built-in copy (also written over the file) when the file is absent
// or does not read.
template <class Row>
std::vector<Row> Load(const char* fileName) {
    std::string error;
    if (auto text = ReadFileText(fileName, error)) {
        if (auto rows = ParseRows<Row>(*text, &error)) return std::move(*rows);
    }
    if (!error.empty()) engine::Log(error);
    WriteBuiltIn(fileName);
    return ParseBuiltIn<Row>(fileName);
}

}  // namespace catalogue
