/*
 * Turns the CSV text of the language table into a map from key to text for one language, and
 * judges whether a text is such a table at all. Both entry points split the text into a grid and
 * locate the columns by their trimmed headers in row 0. Read then collects the texts, while
 * IsLanguageTable only looks for one usable row. No state is kept between calls.
 */
#include "data/LanguageTable.h"

#include "data/CSVReader.h"
#include "engine/core/Log.h"

namespace language_table {

namespace {

// Strips white space at both ends; a string of nothing else gives an empty one, which FindColumns
// treats as no header.
std::string Trim(const std::string& s) {
    const char* space = " \t\r\n\v\f";
    auto first = s.find_first_not_of(space);
    if (first == std::string::npos) return {};
    auto last = s.find_last_not_of(space);
    return s.substr(first, last - first + 1);
}

// The two characters '\' 'n' stand for a line break.
std::string ExpandLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bounds test comes before the look ahead, so a backslash at the very end of the text
        // is copied as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            // Steps over the 'n' as well; otherwise it would follow the line break into the text.
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

CsvGrid Grid(std::string_view csvText) {
    // Spreadsheets often save a byte-order mark, which would hide the first header.
    if (csvText.starts_with("\xEF\xBB\xBF")) csvText.remove_prefix(3);
    return CSVReader::SplitCsvGrid(csvText, true);
}

// A column left unset was not found. language and fallback are kept apart so that Read can prefer
// the first and IsLanguageTable can insist on the second.
struct Columns {
    std::optional<std::size_t> key, language, fallback;
    std::vector<std::string> headers;
};

// Columns are real column indices: an empty header cell before a language column must not
// shift the choice onto its neighbour.
Columns FindColumns(const CsvGrid& grid, const std::string& language, const std::string& keyHeader,
                    const std::string& defaultLanguage) {
    Columns c;
    for (std::size_t col = 0; col < grid.columns(); ++col) {
        std::string header = Trim(grid.at(col, 0));
        if (header.empty()) continue;
        c.headers.push_back(header);
        if (header == keyHeader) c.key = col;
        // The first column with a language's name wins. When language and defaultLanguage are the
        // same, both fields get the same column.
        if (header == language && !c.language) c.language = col;
        if (header == defaultLanguage && !c.fallback) c.fallback = col;
    }
    return c;
}

}  // namespace

Table Read(std::string_view csvText, const std::string& language, const std::string& keyHeader,
           const std::string& defaultLanguage) {
    CsvGrid grid = Grid(csvText);
    Columns c = FindColumns(grid, language, keyHeader, defaultLanguage);
    Table table;
    table.headers = std::move(c.headers);
    auto column = c.language ? c.language : c.fallback;
    table.hasLanguage = column.has_value();
    // With no column to read, the result has headers but no texts, and hasLanguage is false for
    // the caller to report.
    if (!column) return table;
    // Without a key header, the first column serves as the key column.
    const std::size_t keyColumn = c.key.value_or(0);
    // Starts at the header row, so that row becomes an entry too: with the default headers, "Key"
    // gives "English".
    for (std::size_t row = 0; row < grid.rows(); ++row) {
        const std::string& key = grid.at(keyColumn, row);
        if (key.empty()) continue;
        // The first row of a key wins, so a repeated key cannot replace a good text.
        if (!table.texts.emplace(key, ExpandLineBreaks(grid.at(*column, row))).second)
            engine::Log("LocalizationManager: duplicate key " + engine::Printable(key) + " ignored");
    }
    return table;
}

bool IsLanguageTable(std::string_view csvText, std::string* why) {
    auto no = [&](const std::string& what) {
        if (why) *why = what;
        return false;
    };
    CsvGrid grid = Grid(csvText);
    Columns c = FindColumns(grid, kDefaultLanguage, kKeyHeader, kDefaultLanguage);
    if (!c.key) return no(std::string("no \"") + kKeyHeader + "\" column in its first line");
    if (!c.fallback) return no(std::string("no \"") + kDefaultLanguage + "\" column in its first line");
    // Row 0 is skipped because its header cells are filled in by definition and would pass as a
    // text.
    for (std::size_t row = 1; row < grid.rows(); ++row)
        if (!grid.at(*c.key, row).empty() && !grid.at(*c.fallback, row).empty()) return true;
    return no(std::string("no key with an ") + kDefaultLanguage + " text");
}

}  // namespace language_table
