/*
 * Gives local and UTC time in seconds since 1970, from the system clock or from a pinned time that
 * runs on with the engine's realtime. ParseLocal results are on the same scale as LocalNow, so the
 * two can be compared.
 */
#include "engine/core/WallClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/Time.h"

namespace engine {

namespace {
double SystemUtc() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// The offset is looked up for the given moment, so daylight saving is included.
double OffsetAt(double utc) {
    std::time_t t = static_cast<std::time_t>(utc);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<double>(local.tm_gmtoff);
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Years start in March here, which puts the leap day last. 1970-01-01 becomes year 1969, day
    // 306, and the final subtraction brings it to 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}
}  // namespace

double WallClock::LocalOffset() {
    if (pinned_) return 0;
    return OffsetAt(SystemUtc());
}

double WallClock::LocalNow() {
    // Pinned to 1000 at realtime 5, the clock reads 1003 at realtime 8.
    if (pinned_) return pinnedLocal_ + (Time::realtimeAsDouble() - pinnedAt_);
    double utc = SystemUtc();
    return utc + OffsetAt(utc);
}

double WallClock::UtcNow() {
    if (pinned_) return LocalNow();  // a pinned clock has no time zone
    return SystemUtc();
}

void WallClock::Pin(double localSeconds) {
    pinned_ = true;
    pinnedLocal_ = localSeconds;
    pinnedAt_ = Time::realtimeAsDouble();
}

void WallClock::Unpin() {
    pinned_ = false;
}

std::optional<double> WallClock::ParseLocal(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    // The extra %c catches trailing text: it raises the count to 7, which is refused. A bare
    // ten-character date gives 3 and means midnight.
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail);
    if (n == 3 && text.size() == 10) {
        h = mi = s = 0;
    } else if (n != 6) {
        return std::nullopt;
    }
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60 || h < 0 || mi < 0 || s < 0)
        return std::nullopt;
    long long days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    return static_cast<double>(days * 86400LL + h * 3600LL + mi * 60LL + s);
}

}  // namespace engine
