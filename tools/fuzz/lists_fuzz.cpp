// libFuzzer target: arbitrary bytes through the readers of downloaded text: the language table
// (its check and its reading, as a table and as a CSV grid) and the song, shop and achievement
// lists, both as the content server sends them and as catalogue files, and the JSON song list.
// Any crash, leak or sanitizer report is a bug; refusing the text is the expected outcome.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/Achievement.h"
#include "data/CSVReader.h"
#include "data/LanguageTable.h"
#include "data/ShopItem.h"
#include "data/Song.h"
#include "engine/core/Log.h"
#include "songs/OnlineList.h"

namespace {

template <class Row>
void Lists(const std::string& text, const char* what) {
    std::string error;
    if (auto rows = online_list::Read<Row>(text, what, &error))
        for (const Row& row : *rows) (void)Row::FromRow(Split(row.ToRow(), ','), &error);
    (void)ParseRows<Row>(text, &error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::LogSinks::Set(nullptr);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::string why;
    (void)language_table::IsLanguageTable(text, &why);
    for (const char* language : {"English", "French", "Key", ""}) (void)language_table::Read(text, language);
    CsvGrid grid = CSVReader::SplitCsvGrid(text);
    for (std::size_t row = 0; row < grid.rows() && row < 4; ++row)
        for (std::size_t col = 0; col < grid.columns() && col < 4; ++col) (void)grid.at(col, row);

    Lists<Song>(text, "Song list");
    Lists<ShopItem>(text, "Shop list");
    Lists<Achievement>(text, "Achievement list");
    std::string error;
    if (auto songs = SongContainer::JsonDecode(text, &error))
        (void)SongContainer::JsonDecode(SongContainer::JsonEncode(*songs));
    (void)engine::Printable(text);
    return 0;
}
