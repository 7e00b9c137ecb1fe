#include "songs/OnlineList.h"

namespace online_list {

std::size_t HeaderFields(const std::string& text) {
    std::string_view first(text);
    first = first.substr(0, first.find('\n'));
    if (first.ends_with('\r')) first.remove_suffix(1);
    return first.empty() ? 0 : Split(first, ',').size();
}

}  // namespace online_list
