#include "data/EnumTable.h"

#include <charconv>

namespace enum_detail {

std::optional<std::size_t> ParseIndex(std::span<const std::string_view> names, std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.front() >= '0' && text.front() <= '9') {
        // The whole text must be the number ("1x" is refused), and it must name a value.
        std::size_t value = 0;
        auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (err != std::errc() || end != text.data() + text.size() || value >= names.size())
            return std::nullopt;
        return value;
    }
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) return i;
    return std::nullopt;
}

}  // namespace enum_detail
