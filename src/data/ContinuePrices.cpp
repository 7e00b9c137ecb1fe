/*
 * Turns a price text into a list of ints, falling back to the default when an entry fails.
 */
#include "data/ContinuePrices.h"

#include <charconv>

#include "data/RemoteCfg.h"
#include "engine/core/Log.h"

namespace {
bool ParseEntries(const std::string& text, std::vector<int>& out) {
    if (text.empty()) return false;
    size_t start = 0;
    // The <= makes a trailing separator count as an empty last entry: for "2|" start reaches 2,
    // equal to the size, and the text is refused.
    while (start <= text.size()) {
        size_t end = text.find('|', start);
        if (end == std::string::npos) end = text.size();
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        int value = 0;
        auto [ptr, ec] = std::from_chars(first, last, value);
        if (first == last || ec != std::errc() || ptr != last || value < 0) return false;
        out.push_back(value);
        start = end + 1;
    }
    return true;
}
}  // namespace

std::vector<int> ContinuePrices::Parse(const std::string& text) {
    std::vector<int> prices;
    if (ParseEntries(text, prices)) return prices;
    engine::Log("Continues \"" + text + "\" is not a list of prices; " + kDefault + " serves");
    // A failed parse may have left entries behind, such as the 2 of "2|x".
    prices.clear();
    ParseEntries(kDefault, prices);
    return prices;
}

std::vector<int> ContinuePrices::Get() {
    return Parse(RemoteCfg::GetString(RemoteKey::Continues).value_or(""));
}
