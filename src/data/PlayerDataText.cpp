/*
 * Converts single values, lists and date-times between their save texts and C++ types. Numbers go
 * through the readers of TextParse.h, while date-times are read by small helpers that move a
 * shared position through the text. A reader that cannot accept its input throws SaveTextError,
 * mostly through Fail, so a caller never receives a half-read value. The writers use '|' between
 * list elements and do not escape it, so elements have to be free of it.
 */
#include "data/PlayerDataText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "data/TextParse.h"

namespace save_text {

namespace {

std::string Quote(std::string_view text) {
    // The cut counts bytes, so a long broken save text cannot flood the log line.
    constexpr std::size_t kMax = 60;
    std::string out = "\"";
    out.append(text.substr(0, kMax));
    if (text.size() > kMax) out += "...";
    return out + "\"";
}

[[noreturn]] void Fail(std::string_view what, std::string_view text, std::string_view expected) {
    throw SaveTextError(std::string(what) + ": " + Quote(text) + " is not " + std::string(expected));
}

// Only ASCII letters change, whatever the locale.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Reads exactly count digits at text[pos]; false when they are not all there.
bool Digits(std::string_view text, std::size_t& pos, int count, int& out) {
    // The length is checked before any character is read. After a false return pos may already
    // have moved, so the caller has to give up and not try another form from there.
    if (pos + static_cast<std::size_t>(count) > text.size()) return false;
    out = 0;
    for (int i = 0; i < count; ++i) {
        char c = text[pos++];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

// pos moves only on a match, which lets a caller use this for an optional character.
bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::vector<std::string> SplitList(std::string_view text) {
    // A list holding one empty element also joins to the empty text, so it reads back as no
    // elements.
    if (text.empty()) return {};
    return ::Split(text, '|');
}

std::string JoinList(const std::vector<std::string>& elements) {
    std::string out;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i > 0) out += '|';
        out += elements[i];
    }
    return out;
}

int ParseInt(std::string_view text, std::string_view what) {
    // The leading :: is needed: inside this namespace the two-argument ParseInt hides the global
    // one.
    auto value = ::ParseInt(text);
    if (!value) Fail(what, text, "an integer");
    return *value;
}

double ParseNumber(std::string_view text, std::string_view what) {
    auto value = ParseDouble(text);
    if (!value) Fail(what, text, "a number");
    return *value;
}

double ParseTime(std::string_view text, std::string_view what) {
    double seconds = ParseNumber(text, what);
    try {
        // The result is dropped, as the call serves only as a range check. Its exception is
        // replaced by one that carries the name of the value.
        FromSeconds(seconds);
    } catch (const SaveTextError&) {
        Fail(what, text, "a time stamp");
    }
    return seconds;
}

bool ParseBool(std::string_view text, std::string_view what) {
    if (EqualsNoCase(text, "True")) return true;
    if (EqualsNoCase(text, "False")) return false;
    // Fail never returns, so no value is needed after it.
    Fail(what, text, "True or False");
}

std::vector<int> ParseIntList(std::string_view text, std::string_view what) {
    std::vector<int> values;
    // One unreadable element throws and the whole list is lost, so callers get all the numbers or
    // none.
    for (const auto& element : SplitList(text)) values.push_back(ParseInt(element, what));
    return values;
}

std::string IntListText(const std::vector<int>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += '|';
        out += std::to_string(values[i]);
    }
    return out;
}

std::string NumberText(double value) {
    char buf[64];
    // to_chars ignores the locale. Fifteen digits leave five decimals for a ten-digit count of
    // seconds: 1577836800.123456 becomes "1577836800.12346".
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    if (ec != std::errc()) return "0";
    return std::string(buf, ptr);
}

std::string BoolText(bool value) {
    return value ? "True" : "False";
}

std::string TwoDigits(long long value) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02lld", value);
    return buf;
}

double ToSeconds(DateTime d) {
    return std::chrono::duration<double>(d.time_since_epoch()).count();
}

DateTime FromSeconds(double seconds) {
    // Within the bound, ticks and the calendar arithmetic on them (whole days of ticks) stay
    // inside 64 bits.
    constexpr double kLimit = 9e11;
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. At the
    // limit the tick count is 9e18, just under the 64-bit maximum of about 9.22e18.
    if (!(seconds > -kLimit && seconds < kLimit))
        throw SaveTextError(NumberText(seconds) + " seconds is not a date-time");
    // Truncated toward zero, as a tick count.
    return DateTime(Ticks(static_cast<std::int64_t>(std::trunc(seconds * 1e7))));
}

std::string DateTimeText(DateTime d) {
    using namespace std::chrono;
    // floor, unlike a plain cast, rounds toward the past, which keeps times before 1970 on the
    // right day: -1 second gives 1969-12-31 23:59:59.
    auto day = floor<days>(d);
    year_month_day ymd{day};
    hh_mm_ss<seconds> hms{floor<seconds>(d - day)};
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02lld:%02lld:%02lld", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<long long>(hms.hours().count()), static_cast<long long>(hms.minutes().count()),
                  static_cast<long long>(hms.seconds().count()));
    return buf;
}

DateTime ParseIsoDateTime(std::string_view text) {
    using namespace std::chrono;
    std::size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The chain stops at the first mismatch, and ok then keeps the later steps from reading on.
    bool ok = Digits(text, pos, 4, y) && Expect(text, pos, '-') && Digits(text, pos, 2, mo) &&
              Expect(text, pos, '-') && Digits(text, pos, 2, d) && Expect(text, pos, 'T') &&
              Digits(text, pos, 2, h) && Expect(text, pos, ':') && Digits(text, pos, 2, mi) &&
              Expect(text, pos, ':') && Digits(text, pos, 2, s);
    std::int64_t fraction = 0;  // in ticks
    if (ok && pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        std::int64_t scale = 1'000'000;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // The first decimal is worth 1,000,000 ticks, so ".5" gives 5,000,000 ticks, half a
            // second. Decimals after the seventh are read but add nothing.
            if (digits < 7) fraction += (text[pos] - '0') * scale, scale /= 10;
            ++digits, ++pos;
        }
        ok = digits > 0;
    }
    // The zone is optional: a text that ends after the seconds or the fraction is accepted.
    if (ok && pos < text.size()) {
        char sign = text[pos++];
        if (sign == '+' || sign == '-') {
            int oh = 0, om = 0;
            ok = Digits(text, pos, 2, oh);
            if (ok && pos < text.size()) {
                // The result is ignored because the colon is optional. "+07" without minutes
                // passes as well, with om left at 0.
                Expect(text, pos, ':');  // "+07:00" and "+0700" both occur
                ok = Digits(text, pos, 2, om);
            }
            ok = ok && oh <= 14 && om <= 59;
        } else {
            ok = sign == 'Z';
        }
        ok = ok && pos == text.size();
    }
    year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    // date.ok() knows the calendar, so 2021-02-29 is refused although each number is in range.
    // Hour 24 and second 60 are refused too.
    if (!ok || !date.ok() || h > 23 || mi > 59 || s > 59) Fail("date-time", text, "an ISO 8601 date-time");
    auto clock = local_days(date) + hours(h) + minutes(mi) + seconds(s);
    return DateTime(duration_cast<Ticks>(clock.time_since_epoch()) + Ticks(fraction));
}

}  // namespace save_text
