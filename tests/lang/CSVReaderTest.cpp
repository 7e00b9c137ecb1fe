/*
 * Pins down how CSV text becomes fields and then a grid. SplitCsvLine cuts one line and leaves
 * doubled quotes as they are; SplitCsvGrid works on whole text and turns them into single ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CSVReader.h"

namespace {

using Fields = std::vector<std::string>;

// One line and the exact fields expected from it; name only labels a failure.
struct LineCase {
    const char* name;
    std::string line;
    Fields fields;
};

TEST(CSVReader, SplitsLinesIntoFields) {
    const LineCase cases[] = {
        {"plain", "a,b,c", {"a", "b", "c"}},
        {"empty middle", "a,,c", {"a", "", "c"}},
        {"leading comma", ",a", {"", "a"}},
        {"trailing comma gives no field", "a,b,", {"a", "b"}},
        {"quoted comma", "\"x, y\",z", {"x, y", "z"}},
        {"doubled quotes stay until the grid", "\"say \"\"hi\"\"\",k", {"say \"\"hi\"\"", "k"}},
        {"CR at the end is one empty field", "a,b\r", {"a", "b", ""}},
        {"empty quoted cell is empty", "k,\"\",v", {"k", "", "v"}},
        {"empty quoted cell at the end", "k,\"\"", {"k", ""}},
        {"leading space keeps the quotes", "k, \"a\"", {"k", " \"a\""}},
        {"quote inside a plain field", "ab\"c,d", {"ab\"c", "d"}},
        {"unclosed quote reads as plain", "\"abc,d", {"\"abc", "d"}},
        {"line ends inside doubled quotes", "\"a\"\"b", {"a", "\"b"}},
        {"empty line", "", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(CSVReader::SplitCsvLine(c.line, true), c.fields) << c.name;
}

TEST(CSVReader, LongFieldsAreSplitWithoutRecursion) {
    // A backtracking matcher recurses per character here; the scanner must not.
    std::string big(2'000'000, 'x');
    // The second field ends in a doubled quote, which must not be taken for the closing one.
    auto fields = CSVReader::SplitCsvLine("\"" + big + "\",\"" + big + "\"\"\",tail", true);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].size(), big.size());
    EXPECT_EQ(fields[1], big + "\"\"");
    EXPECT_EQ(fields[2], "tail");
}

TEST(CSVReader, GridIsRaggedSafeAndUnquoted) {
    CsvGrid grid = CSVReader::SplitCsvGrid("Key,English\nK,\"a \"\"b\"\", c\"\nshort\n", true);
    // Width is the widest line plus one; rows are the lines plus one.
    EXPECT_EQ(grid.columns(), 3u);
    // The final newline leaves an empty fourth line, so rows are 4 + 1 = 5; the widest line has
    // two fields, so columns are 2 + 1 = 3.
    EXPECT_EQ(grid.rows(), 5u);
    // Indexes are column first, then row.
    EXPECT_EQ(grid.at(1, 1), "a \"b\", c");
    EXPECT_EQ(grid.at(0, 2), "short");
    EXPECT_EQ(grid.at(1, 2), "");
    // Outside the grid, at gives an empty string.
    EXPECT_EQ(grid.at(7, 99), "");
}

TEST(CSVReader, RefusesTheSplitWithoutCommas) {
    EXPECT_TRUE(CSVReader::SplitCsvLine("a,b", false).empty());
}

}  // namespace
