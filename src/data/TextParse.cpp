#include "data/TextParse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (err != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    float value = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (err != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> ParseDouble(std::string_view text) {
    double value = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (err != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string FormatFloat(float value) {
    char buf[32];
    auto [end, err] = std::to_chars(buf, buf + sizeof buf, value);
    return err == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string FormatG7(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    return buf;
}

std::vector<std::string> Split(std::string_view text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t pos = text.find(sep, start);
        if (pos == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, pos - start));
        start = pos + 1;
    }
}

std::vector<std::string> CatalogueRows(std::string_view text) {
    std::vector<std::string> rows;
    size_t start = 0;
    bool header = true;
    while (start < text.size()) {
        size_t pos = text.find('\n', start);
        std::string_view line = text.substr(start, pos == std::string_view::npos ? text.npos : pos - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!header && line.empty()) break;
        if (!header) rows.emplace_back(line);
        header = false;
        if (pos == std::string_view::npos) break;
        start = pos + 1;
    }
    return rows;
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ',' || c == '|') return false;
    }
    return true;
}

bool IsRowSafe(std::string_view s) {
    return s.find_first_of(",\r\n") == std::string_view::npos;
}

std::string RowSafe(std::string s) {
    std::replace_if(
        s.begin(), s.end(), [](char c) { return c == ',' || c == '\r' || c == '\n'; }, ' ');
    return s;
}
