#pragma once
// Splits the language table's CSV text into a grid of cells.
//
// A field is quoted ("a, b" with "" for one quote) or plain (no comma, CR or LF); fields are
// separated by commas and never span lines. The scanner is linear and iterative, so a long
// downloaded field costs only its length.

#include <string>
#include <string_view>
#include <vector>

// Cells addressed by column then row. Missing cells read as empty, so a ragged table costs
// only the text it came from.
class CsvGrid {
public:
    CsvGrid() = default;
    CsvGrid(std::vector<std::vector<std::string>> rows, std::size_t columns)
        : rows_(std::move(rows)), columns_(columns) {}

    // One more than the widest line, and one more than the line count, as the table reader
    // expects: the last column and the last row are always empty.
    std::size_t columns() const { return columns_ + 1; }
    std::size_t rows() const { return rows_.size() + 1; }
    const std::string& at(std::size_t column, std::size_t row) const;

private:
    std::vector<std::vector<std::string>> rows_;  // fields of each line
    std::size_t columns_ = 0;
};

class CSVReader {
public:
    // The grid of the whole text: lines split on LF, cells with each "" turned into ".
    static CsvGrid SplitCsvGrid(std::string_view csvText, bool useCommas = true);
    // The fields of one line, quoted fields without their quotes but still with "" inside.
    // Only the comma form is supported; useCommas false is refused with a log line.
    static std::vector<std::string> SplitCsvLine(std::string_view line, bool useCommas = true);
};
