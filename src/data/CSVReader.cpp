#include "data/CSVReader.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace {

bool IsBreak(char c) {
    return c == ',' || c == '\r' || c == '\n';
}

// Matches a quoted field starting at line[start] == '"': a non-empty run of plain characters
// and doubled quotes, then a closing quote. Like a backtracking matcher, it takes the longest
// such run; when the line ends inside the run it falls back to the last doubled quote, whose
// first half then closes the field. Returns the index of the closing quote, or npos.
std::size_t FindClosingQuote(std::string_view line, std::size_t start) {
    std::size_t i = start + 1;
    std::size_t lastPair = std::string_view::npos;
    while (i < line.size()) {
        if (line[i] != '"') {
            ++i;
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
            lastPair = i;
            i += 2;
        } else {
            return i == start + 1 ? std::string_view::npos : i;
        }
    }
    if (lastPair == std::string_view::npos || lastPair == start + 1) return std::string_view::npos;
    return lastPair;
}

std::string ReplaceDoubledQuotes(std::string cell) {
    std::string::size_type pos = 0;
    while ((pos = cell.find("\"\"", pos)) != std::string::npos) {
        cell.erase(pos, 1);
        ++pos;
    }
    return cell;
}

}  // namespace

const std::string& CsvGrid::at(std::size_t column, std::size_t row) const {
    static const std::string empty;
    if (row >= rows_.size() || column >= rows_[row].size()) return empty;
    return rows_[row][column];
}

std::vector<std::string> CSVReader::SplitCsvLine(std::string_view line, bool useCommas) {
    std::vector<std::string> fields;
    if (!useCommas) {
        engine::Log("CSVReader: only comma-separated lines are supported");
        return fields;
    }
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (IsBreak(c)) {
            // An empty field; a comma after it belongs to it. A CR or LF yields one empty field.
            fields.emplace_back();
            ++i;
            continue;
        }
        if (c == '"') {
            // "" before a break or the end is an empty quoted field.
            if (i + 1 < line.size() && line[i + 1] == '"' && (i + 2 == line.size() || IsBreak(line[i + 2]))) {
                fields.emplace_back();
                i += 2;
                if (i < line.size() && line[i] == ',') ++i;
                continue;
            }
            std::size_t close = FindClosingQuote(line, i);
            if (close != std::string_view::npos) {
                fields.emplace_back(line.substr(i + 1, close - i - 1));
                i = close + 1;
                if (i < line.size() && line[i] == ',') ++i;
                continue;
            }
        }
        // Plain field: up to the next comma, CR or LF; quotes in it are kept.
        std::size_t end = i;
        while (end < line.size() && !IsBreak(line[end])) ++end;
        fields.emplace_back(line.substr(i, end - i));
        i = end;
        if (i < line.size() && line[i] == ',') ++i;
    }
    return fields;
}

CsvGrid CSVReader::SplitCsvGrid(std::string_view csvText, bool useCommas) {
    std::vector<std::vector<std::string>> rows;
    std::size_t width = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t end = csvText.find('\n', start);
        std::string_view line = csvText.substr(start, end == std::string_view::npos ? end : end - start);
        std::vector<std::string> fields = SplitCsvLine(line, useCommas);
        for (auto& f : fields) f = ReplaceDoubledQuotes(std::move(f));
        width = std::max(width, fields.size());
        rows.push_back(std::move(fields));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return CsvGrid(std::move(rows), width);
}
