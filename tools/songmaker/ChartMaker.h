#pragma once
// Derives the three note charts of a song from its arrangement, in the lane codes the run reads:
// Easy carries ball rows, gold, colour and troll gates on strong beats (sparse); Normal the fake
// balls and a vibration span; Advanced the real balls on the melody's notes (dense), mystery
// boxes and the switches to four lanes around each chorus. At most one object stands on any
// sixteenth, and the notes of one chord share start and length, so every group reads as one row
// of the obstacle table.

#include <cstdint>
#include <vector>

#include "songmaker/Arrangement.h"

namespace songmaker {

enum class Chart { Easy = 0, Normal = 1, Advanced = 2 };

// Lowest note of each chart's band; a note's lane code is its distance from it.
constexpr int kChartBase[3] = {72, 84, 96};
constexpr std::uint32_t kChartNoteTicks = 60;  // short: no duration in the charts

struct ChartGroup {
    std::uint32_t tick;
    Chart chart;
    std::vector<int> lanes;  // ascending: the order the run reads them in
};

class ChartMaker {
public:
    static std::vector<ChartGroup> Make(const Arrangement& arrangement);
};

}  // namespace songmaker
