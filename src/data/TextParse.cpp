/*
 * Reads and writes the pieces of the comma-separated catalogue files: numbers, rows, texts and
 * file names, plus an upper-case conversion for UTF-8. The number parsers accept a text only as a
 * whole and return nothing otherwise. CatalogueRows cuts a file into lines and Split cuts at a
 * separator, while IsRowSafe and RowSafe keep commas and line breaks out of the values.
 */
#include "data/TextParse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // "12x". A leading space or plus sign and a number too large for int also give nothing.
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (err != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    float value = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reads "inf" and "nan" as numbers, so they are refused separately.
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

// to_chars without a precision writes the shortest text that reads back as the same float.
std::string FormatFloat(float value) {
    char buf[32];
    auto [end, err] = std::to_chars(buf, buf + sizeof buf, value);
    return err == std::errc() ? std::string(buf, end) : std::string("0");
}

// Keeps seven significant digits, so larger values are rounded: 16777216 comes out as
// 1.677722e+07.
std::string FormatG7(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    return buf;
}

// Empty pieces are kept so that columns hold their position: "a,,b" gives three pieces, and an
// empty text gives one empty piece.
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

// Drops the first line as the header, even an empty one, and ends at the first empty line after
// it: lines H, a, empty, b yield only a.
std::vector<std::string> CatalogueRows(std::string_view text) {
    std::vector<std::string> rows;
    size_t start = 0;
    bool header = true;
    while (start < text.size()) {
        size_t pos = text.find('\n', start);
        std::string_view line = text.substr(start, pos == std::string_view::npos ? text.npos : pos - start);
        // Without this, a blank line with a Windows line end would not count as empty, and the
        // last column would carry the carriage return.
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
    // Unsigned, so that UTF-8 bytes from 0x80 up are not taken for control characters.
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

namespace {

// Writes one code point as UTF-8, with six bits in each byte after the first: 0x1EA0 becomes E1 BA
// A0.
void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t Upper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    // 0xF7 is the division sign, which sits among the letters and has no upper case.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    // Latin Extended-A pairs: upper case first, except the two runs that start odd.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c & 1) ? c - 1 : c;
    // In these runs the capitals are odd: 0x13A goes to 0x139.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
    if (c == 0x1A1 || c == 0x1B0) return c - 1;                  // Vietnamese horn letters
    if (c >= 0x1EA0 && c <= 0x1EF9) return (c & 1) ? c - 1 : c;  // Vietnamese tone letters
    // Must come before the range below: final sigma shares its capital with 0x3C3, and subtracting
    // 0x20 would give 0x3A2, which is no letter.
    if (c == 0x3C2) return 0x3A3;
    if (c >= 0x3B1 && c <= 0x3C9) return c - 0x20;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}

}  // namespace

std::string ToUpper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the sequence length; 0 marks a byte that cannot start
        // one.
        const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        bool ok = len > 0 && i + len <= text.size();
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        // Each following byte must begin with the bits 10 and adds six bits: C3 A9 gives 0xE9,
        // which Upper turns into 0xC9, written as C3 89.
        for (int k = 1; ok && k < len; ++k) {
            const auto n = static_cast<unsigned char>(text[i + k]);
            ok = (n & 0xC0) == 0x80;
            c = (c << 6) | (n & 0x3F);
        }
        if (!ok) {  // not UTF-8: the byte is kept as it is
            out += text[i];
            // Moving on by a single byte lets a valid character right after the bad one still be
            // read.
            ++i;
            continue;
        }
        Append(out, Upper(c));
        i += len;
    }
    return out;
}
