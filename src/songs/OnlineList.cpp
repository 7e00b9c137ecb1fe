/*
 * Shared request limits, storage path and header count for the list refreshes; the count is the
 * minimum number of fields a row needs in Read.
 */
#include "songs/OnlineList.h"

#include "engine/core/Application.h"

namespace online_list {

engine::net::HttpOptions RequestOptions() {
    engine::net::HttpOptions options;
    options.timeoutSeconds = 60;
    options.stallSeconds = 15;
    options.maxBytes = kMaxBytes;
    return options;
}

std::string StoredPath(const std::string& name) {
    return engine::Application::persistentDataPath() + "/" + name;
}

std::size_t HeaderFields(const std::string& text) {
    std::string_view first(text);
    first = first.substr(0, first.find('\n'));
    // With CRLF line ends, a line holding only "\r" must count as empty.
    if (first.ends_with('\r')) first.remove_suffix(1);
    return first.empty() ? 0 : Split(first, ',').size();
}

}  // namespace online_list
