#pragma once
// What the refreshes from the content server share (how they ask, where a file is kept), and
// reading a list as the server sends it (song, shop or achievement rows under a header).
// A downloaded list can be damaged in ways a file the game wrote cannot: a row may lack fields
// its header names, and the reply may end in the middle of a row. A row with fewer fields than
// the header is refused with a log line and the other rows are kept; when that row is the
// last one and the text stops without its line end, the reply was cut short and the whole
// list is refused, since the rows after the cut are missing too and using the rest would drop
// them from the catalogue. A row with a bad value fails the whole list, as in a catalogue file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/TextParse.h"
#include "engine/core/Log.h"
#include "engine/net/HttpRequest.h"

namespace online_list {

// A longer list or language file is refused and the one in use kept (song files: SongCache).
inline constexpr std::uint64_t kMaxBytes = 4ull << 20;

// A GET that every refresh uses: its timeouts, and how long it may run.
engine::net::HttpOptions RequestOptions();

// A downloaded file's place in the persistent folder.
std::string StoredPath(const std::string& name);

// The number of fields the first line names; 0 for an empty text.
std::size_t HeaderFields(const std::string& text);

template <class Row>
std::optional<std::vector<Row>> Read(const std::string& text, const std::string& what, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::vector<Row>> {
        if (error) *error = why;
        return std::nullopt;
    };
    const std::size_t columns = HeaderFields(text);
    const auto lines = CatalogueRows(text);
    std::vector<Row> rows;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string lineName = what + " line " + std::to_string(i + 2);
        auto fields = Split(lines[i], ',');
        if (fields.size() < columns) {
            const bool endsTheText = i + 1 == lines.size() && std::string_view(text).ends_with(lines[i]);
            if (endsTheText) return fail(lineName + " is cut short: the list is not used");
            engine::Log(lineName + " has " + std::to_string(fields.size()) + " of " +
                        std::to_string(columns) + " fields: refused");
            continue;
        }
        std::string why;
        auto row = Row::FromRow(fields, &why);
        if (!row) return fail(lineName + ": " + engine::Printable(why));
        rows.push_back(std::move(*row));
    }
    return rows;
}

}  // namespace online_list
