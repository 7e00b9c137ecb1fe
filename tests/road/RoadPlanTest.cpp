// The pure parts of the plan: road settings, breaks, grouping, the chord table, scores, arcs and
// the direct-continue restart point.

#include <gtest/gtest.h>

#include <cmath>

#include "RoadFixture.h"

namespace {

struct SettingCase {
    float length;
    int n;
    float step;
    int sectionCP;
};

TEST(RoadSetting, PointCountStepAndSectionsFollowTheLength) {
    const SettingCase cases[] = {
        {700, 7, 100, 3}, {1000, 7, 142.857f, 3}, {2000, 9, 222.222f, 4}, {5000, 21, 238.095f, 8}};
    for (const auto& c : cases) {
        // Not the first road: no run-in is added to the length (speed 1 keeps the length exact).
        SplineSetting s = InfiniteRun::MakeSplineSetting(100, 100 + c.length, 1, 1, {10, 30, 10});
        SCOPED_TRACE(c.length);
        EXPECT_EQ(s.TotalCP, c.n + 1);
        EXPECT_NEAR(s.CPStepSize, c.step, 0.01f);
        EXPECT_EQ(s.SectionCPCount, c.sectionCP);
        EXPECT_EQ(s.Sections, 3);
        EXPECT_NEAR(s.CurvationY, 30 * s.CPStepSize / 250, 1e-4f);
        EXPECT_FLOAT_EQ(s.StartDistance, 100 + 50);
    }
    // The first road starts at distance 0 and takes the 50-unit run-in into its length.
    SplineSetting first = InfiniteRun::MakeSplineSetting(0, 650.0f / 30, 30, 1, {10, 30, 10});
    EXPECT_FLOAT_EQ(first.StartDistance, 0);
    EXPECT_NEAR(first.CPStepSize, 100, 1e-3f);
}

TEST(RoadBreaks, OnlyCodeFourAtANewTimeBreaksAndOnlyTwoCount) {
    struct Case {
        std::vector<NoteData> easy;
        std::vector<float> breaks;
    };
    const Case cases[] = {
        {{Note(1, 4), Note(2, 0), Note(5, 4), Note(9, 4)}, {5, 9}},  // the first note never breaks
        {{Note(1, 0), Note(1, 4), Note(5, 4), Note(7, 1), Note(9, 4)},
         {5, 9}},  // same time as the one before
        {{Note(1, 0), Note(3, 4), Note(5, 4), Note(9, 4), Note(12, 4)}, {3, 5}},  // third and later ignored
        {{Note(1, 0), Note(3, 2)}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(InfiniteRun::FindBreaks(c.easy), c.breaks);
}

TEST(NoteGroups, SortedStablyByTimeThenJoinedByEqualTime) {
    EXPECT_TRUE(InfiniteRun::GroupNotes({}).empty());
    auto one = InfiniteRun::GroupNotes({Note(3, 2)});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].lanes, std::vector<int>{2});
    // Notes out of time order (as note-offs leave them) still form whole chords in chart order.
    auto groups = InfiniteRun::GroupNotes({Note(2, 0), Note(1, 0), Note(2, 1), Note(1, 4), Note(2, 2)});
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_FLOAT_EQ(groups[0].time, 1);
    EXPECT_EQ(groups[0].lanes, (std::vector<int>{0, 4}));
    EXPECT_EQ(groups[1].lanes, (std::vector<int>{0, 1, 2}));
}

TEST(ChordTable, EachChartMakesItsKinds) {
    using T = ObstascleType;
    struct Case {
        int chart;
        std::vector<int> lanes;
        bool white;
        T kind;
        int line;
    };
    const Case cases[] = {
        {0, {2}, false, T::THREE_BALL, 2},
        {0, {3, 4}, false, T::GOLD, 3},
        {0, {0, 1, 2}, false, T::COLOR_GATE, 0},
        {0, {0, 1, 2}, true, T::WHITE_GATE, 0},
        {0, {0, 1, 2, 3}, false, T::TROLL_GATE, 0},
        {0, {4}, false, T::NONE, 0},
        {0, {1, 2}, false, T::NONE, 0},
        {0, {0, 1, 2, 3, 4}, false, T::NONE, 0},
        {1, {1}, false, T::STATIC_FAKE_BALL, 1},
        {1, {2, 4}, false, T::MOVE_FAKE_BALL, 2},
        {1, {0, 1, 2}, false, T::NONE, 0},
        {2, {3}, false, T::STATIC_REAL_BALL, 3},
        {2, {0, 4}, false, T::MOVE_REAL_BALL, 0},
        {2, {5}, false, T::NONE, 0},
        {2, {4, 4}, false, T::NONE, 0},
    };
    for (const auto& c : cases) {
        int line = -1;
        SCOPED_TRACE(testing::Message() << "chart " << c.chart << " chord size " << c.lanes.size());
        EXPECT_EQ(InfiniteRun::PointKind(c.chart, c.lanes, c.white, line), c.kind);
        if (c.kind != T::NONE) {
            EXPECT_EQ(line, c.line);
        }
    }
}

TEST(MaxScore, ComboCapsAtTwenty) {
    EXPECT_EQ(InfiniteRun::MaxScore(0), 0);
    EXPECT_EQ(InfiniteRun::MaxScore(20), 210);
    EXPECT_EQ(InfiniteRun::MaxScore(25), 310);
}

TEST(Parabola, PeaksAtHalfAndSinksPastTheEnd) {
    engine::Vector3 a{0, 5, 0}, b{10, 5, 100};
    auto mid = MathParabola::Parabola(a, b, 25, 0.5f);
    EXPECT_FLOAT_EQ(mid.y, 30);
    EXPECT_FLOAT_EQ(mid.z, 50);
    auto past = MathParabola::Parabola(a, b, 25, 1.1f);
    EXPECT_LT(past.y, 5);
    EXPECT_FLOAT_EQ(past.x, 10);
    EXPECT_FLOAT_EQ(past.z, 100);
    EXPECT_FLOAT_EQ(MathParabola::Parabola(a, b, 25, 1).y, 5);
}

TEST(DirectContinue, BackHalfASecondButNeverBeforeTheRoadStart) {
    RoadFixture f;
    f.run->speedDefault = 30;
    f.run->ListSplineSettings = {InfiniteRun::MakeSplineSetting(0, 19.5f, 30, 1, {10, 30, 10}),
                                 InfiniteRun::MakeSplineSetting(20.5f, 39.5f, 30, 1, {10, 30, 10}),
                                 InfiniteRun::MakeSplineSetting(40.5f, 67, 30, 0, {10, 30, 10})};
    float s2 = f.run->ListSplineSettings[1].StartDistance;  // 665
    struct Case {
        float death;
        int road;
        float restart;
    };
    const Case cases[] = {
        {1000, 1, 985},       // mid-road: 0.5 s back
        {s2 + 9, 1, s2 + 3},  // 0.3 s into road 2: only 0.2 s back
        {s2 + 3, 1, s2},      // 0.1 s into road 2: held at its start
        {s2, 1, s2},          // right at the start
        {55, 0, 50},          // never before the run's start
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(f.run->DirectContinuePosition(c.death, c.road), c.restart) << c.death;
}

}  // namespace
