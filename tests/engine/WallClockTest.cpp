/*
 * Checks that WallClock parses local dates to seconds since 1970 with no time zone shift, and that
 * a pinned clock advances with the frames of a World until it is unpinned.
 */
#include <gtest/gtest.h>

#include "engine/core/WallClock.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

TEST(WallClock, ParsesLocalDatesAndRefusesBadOnes) {
    EXPECT_EQ(WallClock::ParseLocal("1970-01-01"), 0.0);
    EXPECT_EQ(WallClock::ParseLocal("2020-01-01T00:00:00"), 1577836800.0);
    EXPECT_EQ(WallClock::ParseLocal("2024-02-29T12:30:15"), 1709209815.0);
    for (const char* bad :
         {"", "2020-13-01", "2020-01-01T25:00:00", "2020-01-01x", "yesterday", "2020-01-01T1"})
        EXPECT_FALSE(WallClock::ParseLocal(bad)) << bad;
}

TEST(WallClock, PinnedClockMovesWithGameRealTime) {
    World world;
    WallClock::Pin(86400.0 * 3 + 100);
    EXPECT_DOUBLE_EQ(WallClock::LocalNow(), 86400.0 * 3 + 100);
    // Fifty frames of 0.1 add 5 seconds, taking the offset from 100 to 105.
    for (int i = 0; i < 50; ++i) world.Frame(0.1);
    EXPECT_NEAR(WallClock::LocalNow(), 86400.0 * 3 + 105, 1e-6);
    WallClock::Unpin();
    EXPECT_GT(WallClock::LocalNow(), 1.7e9);
}

}  // namespace
