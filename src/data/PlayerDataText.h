#pragma once
// The text forms of the player's save (on the whole-text readers of TextParse.h): lists joined by '|',
// records joined by ',', integers and numbers in plain locale-free decimal, booleans inside records as
// "True"/"False", and the local-clock date-times that time stamps count. Every reader refuses anything it
// cannot read whole by throwing SaveTextError with a message that names the value.

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace save_text {

struct SaveTextError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// 100-nanosecond ticks: the resolution of a stored date-time.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
// A clock reading with no time zone attached (the device's local time as shown).
using DateTime = std::chrono::local_time<Ticks>;

// A stored list: the empty text is the empty list; otherwise split on '|', empty pieces kept.
std::vector<std::string> SplitList(std::string_view text);
std::string JoinList(const std::vector<std::string>& elements);

// what names the value in the error ("UnlockedBall", "SongScore record 2").
int ParseInt(std::string_view text, std::string_view what);
// A decimal number with '.' (time stamps, percents); finite values only.
double ParseNumber(std::string_view text, std::string_view what);
// A stored time stamp: a number as above that FromSeconds can turn into a date-time.
double ParseTime(std::string_view text, std::string_view what);
// "True" or "False" in any letter case.
bool ParseBool(std::string_view text, std::string_view what);

std::vector<int> ParseIntList(std::string_view text, std::string_view what);
std::string IntListText(const std::vector<int>& values);

// Up to 15 significant digits, '.' as separator; a whole value has no point or exponent.
std::string NumberText(double value);
std::string BoolText(bool value);
// At least two digits: 5 -> "05", 123 -> "123" (countdown texts).
std::string TwoDigits(long long value);

// Seconds since 1970-01-01 00:00 of the clock reading, and back (truncated to ticks). Seconds
// that are not finite or lie 9e11 or more either way (some 28,500 years) throw SaveTextError.
double ToSeconds(DateTime d);
DateTime FromSeconds(double seconds);
// "yyyy-MM-dd HH:mm:ss", for log lines.
std::string DateTimeText(DateTime d);
// An ISO 8601 date-time such as "2020-01-01T00:00:00.000Z" or "...+07:00": the clock reading
// as written; the offset is checked and then dropped, never applied.
DateTime ParseIsoDateTime(std::string_view text);

}  // namespace save_text
