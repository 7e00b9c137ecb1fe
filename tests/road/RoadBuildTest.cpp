// A run built from charts: the three roads, the obstacle plan, the refusals, the clock with its
// road switches, spawning and the song end; and a build from a shipped song.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "RoadFixture.h"
#include "content/GlobalKey.h"
#include "content/NoteGeneration.h"
#include "data/GSetting.h"
#include "data/ObjectPool.h"
#include "engine/core/Log.h"
#include "run/ColorBallTrap.h"
#include "run/MoveBall.h"
#include "run/RunLinks.h"

namespace {

using engine::Vector3;

TEST(RoadBuild, ThreeRoadsJoinedByDropsAndSurfacedShortOfTheirEnds) {
    RoadFixture f;
    ASSERT_TRUE(f.Build(SimpleCharts()));
    EXPECT_EQ(f.director->ready, 1);
    const auto& settings = f.run->ListSplineSettings;
    ASSERT_EQ(settings.size(), 3u);
    EXPECT_FLOAT_EQ(settings[0].EndDistance, 19.5f * 30 + 50);
    EXPECT_FLOAT_EQ(settings[1].StartDistance, 20.5f * 30 + 50);
    EXPECT_FLOAT_EQ(settings[2].EndDistance, (GSetting::SongLength + 7) * 30 + 50);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.roads[i]->pointCount(), settings[i].TotalCP + 1);
        // The last section stops at point TotalCP - 1: the last segment has no surface.
        auto* last =
            f.roads[i]->transform().GetChild(2)->gameObject().GetComponent<engine::SplineMeshGenerator>();
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->lastPoint, settings[i].TotalCP - 1);
        EXPECT_TRUE(last->initialised());
    }
    for (int i = 1; i < 3; ++i) {
        Vector3 prev = f.roads[i - 1]->PointWorldPosition(f.roads[i - 1]->pointCount() - 2);
        Vector3 start = f.roads[i]->PointWorldPosition(0);
        EXPECT_NEAR(start.x, prev.x, 1e-3f);
        EXPECT_NEAR(start.y, prev.y - 20, 1e-3f);
        EXPECT_NEAR(start.z, prev.z + 30, 1e-3f);
    }
    // The ramp of road 1 climbs at 60 degrees in its last segment.
    Vector3 a = f.roads[0]->PointWorldPosition(f.roads[0]->pointCount() - 2);
    Vector3 b = f.roads[0]->PointWorldPosition(f.roads[0]->pointCount() - 1);
    EXPECT_NEAR((b.y - a.y) / (b - a).Magnitude(), std::sin(60 * 3.14159265f / 180), 1e-3f);
    // A distance in the gap between roads resolves on road 1.
    EXPECT_EQ(f.run->RoadIndexAt(20 * 30 + 50), 0);
    EXPECT_EQ(f.run->RoadIndexAt(30 * 30 + 50), 1);
    // Star markers at the breaks and the end.
    ASSERT_EQ(f.director->stars.size(), 3u);
    EXPECT_FLOAT_EQ(f.director->stars[0].second, 20 / GSetting::SongLength);
}

TEST(RoadBuild, TheBallStandsAtTheStartInTheStartColour) {
    RoadFixture f;
    ASSERT_TRUE(f.Build(SimpleCharts()));
    EXPECT_FLOAT_EQ(f.run->currPosition, 50);
    EXPECT_FLOAT_EQ(f.controller->distance(), 50);
    EXPECT_EQ(f.controller->spline(), f.roads[0]);
    EXPECT_EQ(f.ball->color, InfiniteRun::PaletteColor(f.run->listStartColor[0]));
    EXPECT_EQ(f.ball->transform().localPosition(), (Vector3{0, 1, 0}));
}

TEST(RoadBuild, UnplayableSongsAreRefusedAsReadErrors) {
    struct Case {
        const char* what;
        Charts charts;
    };
    Charts oneBreak = SimpleCharts();
    oneBreak.easy.erase(std::remove_if(oneBreak.easy.begin(), oneBreak.easy.end(),
                                       [](const NoteData& n) { return n.timeAppear == 40; }),
                        oneBreak.easy.end());
    Charts close = SimpleCharts();
    for (auto& n : close.easy)
        if (n.timeAppear == 21) n.stringIndex = 4;  // the second break 1 s after the first
    Charts early = SimpleCharts();
    early.easy.insert(early.easy.begin(), {Note(0.2f, 1), Note(0.4f, 4)});
    const Case cases[] = {
        {"empty", {}}, {"one break", oneBreak}, {"breaks 1 s apart", close}, {"break at 0.4 s", early}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RoadFixture f;
        engine::LogCapture log;
        EXPECT_FALSE(f.Build(c.charts));
        EXPECT_EQ(f.refusals, 1);
        EXPECT_EQ(f.director->ready, 0);
        EXPECT_TRUE(log.Contains("song refused"));
    }
}

Charts GateCharts() {
    Charts c = SimpleCharts();
    for (auto& n : c.easy) {
        if (n.timeAppear == 5 || n.timeAppear == 25 || n.timeAppear == 45) n.stringIndex = 0;
    }
    for (float t : {5.0f, 25.0f, 45.0f}) {  // colour gates
        c.easy.push_back(Note(t, 1));
        c.easy.push_back(Note(t, 2));
    }
    for (int lane : {0, 1, 2, 3}) c.easy.push_back(Note(10, lane));  // a troll gate (replaces the ball at 10)
    c.easy.erase(std::find_if(c.easy.begin(), c.easy.end(), [](auto& n) { return n.timeAppear == 10; }));
    return c;
}

TEST(ColourPlan, AGateChangesTheHeadAndSendsTheOldOneLast) {
    GSetting::Init();  // the palette
    ASSERT_GE(GSetting::Colors.size(), 4u);
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        RoadFixture f(seed);
        ASSERT_TRUE(f.Build(GateCharts()));
        const auto& switches = f.run->listSwitchColor;
        ASSERT_EQ(switches.size(), 4u);  // the start and three colour gates; the troll gate makes none
        std::vector<int> sorted = f.run->listStartColor;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
        for (std::size_t i = 1; i < switches.size(); ++i) {
            EXPECT_NE(switches[i].Colors[0], switches[i - 1].Colors[0]);
            EXPECT_EQ(switches[i].Colors.back(), switches[i - 1].Colors[0]);
        }
        for (const auto& p : f.run->listObstasclePos) {
            if (p.obstascleType == ObstascleType::COLOR_GATE) {
                auto own = std::find_if(switches.begin(), switches.end(),
                                        [&](auto& s) { return s.Distance == p.distance; });
                ASSERT_EQ(p.listColor.size(), own->Colors.size());
                for (std::size_t k = 0; k < own->Colors.size(); ++k)
                    EXPECT_EQ(p.listColor[k], InfiniteRun::PaletteColor(own->Colors[k]));
            }
            if (p.obstascleType == ObstascleType::TROLL_GATE) {
                EXPECT_EQ(p.listColor[0], InfiniteRun::PaletteColor(switches[1].Colors[0]));
            }
        }
    }
}

TEST(ObstaclePlan, SortedWithIdsLaneModesBoxesAndAGateAfterTheSongEnd) {
    Charts c = SimpleCharts();
    c.advance = {Note(8, 0),  Note(8, 2),   // four lanes from 8 s: the start is in three lanes
                 Note(12, 1),               // a real ball at 12 s
                 Note(30, 0), Note(30, 1),  // three lanes again from 30 s
                 Note(15, 4), Note(20.2f, 4), Note(35, 4), Note(50, 4)};
    c.easy.push_back(Note(30, 0));  // a chord 0,0 at 30 s: no point
    RoadFixture f;
    f.director->boxes[2] = false;
    ASSERT_TRUE(f.Build(c));
    const auto& pts = f.run->listObstasclePos;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        EXPECT_EQ(pts[i].roadId, static_cast<int>(i));
        if (i > 0) {
            EXPECT_LE(pts[i - 1].distance, pts[i].distance);
        }
    }
    auto at = [&](float t, ObstascleType kind) {
        return std::find_if(pts.begin(), pts.end(),
                            [&](auto& p) { return p.timeAppear == t && p.obstascleType == kind; });
    };
    EXPECT_FALSE(at(5, ObstascleType::THREE_BALL)->isFourBall);
    EXPECT_TRUE(at(12, ObstascleType::STATIC_REAL_BALL)->isFourBall);
    EXPECT_FALSE(at(31, ObstascleType::THREE_BALL)->isFourBall);
    // Boxes only strictly inside a flagged road: 15 s on road 1, 35 s on road 2; 20.2 s is in the
    // gap and 50 s is on road 3, whose box was not drawn.
    int boxes = 0;
    for (const auto& p : pts)
        if (p.obstascleType == ObstascleType::MISTERY_BOX) {
            ++boxes;
            EXPECT_EQ(p.line, p.timeAppear < 20 ? 0 : 1);
        }
    EXPECT_EQ(boxes, 2);
    ASSERT_EQ(f.director->endGates.size(), 1u);
    EXPECT_GE(f.director->endGates[0].distance, f.run->endPosition);
}

TEST(ObstaclePlan, AnEmptyScheduleStillHasAGateAfterTheSongEnd) {
    Charts c;
    c.easy = {Note(1, 4), Note(10, 4), Note(20, 4), Note(30, 4)};  // breaks only: no point
    RoadFixture f;
    ASSERT_TRUE(f.Build(c));
    EXPECT_TRUE(f.run->listObstasclePos.empty());
    ASSERT_EQ(f.director->endGates.size(), 1u);
    EXPECT_FLOAT_EQ(f.director->endGates[0].distance, f.run->endPosition + 45);
}

TEST(RunClock, SwitchesRoadOnceInTheFirstStepPastItsEndAndLandsInStep) {
    RoadFixture f;
    ASSERT_TRUE(f.Build(SimpleCharts()));
    f.director->playing = true;
    GSetting::IsFirstPlay = true;  // the tutorial ends with road 1
    const auto& s = f.run->ListSplineSettings;
    bool switched = false;
    for (int i = 0; i < 2000 && !switched; ++i) {
        float before = f.run->currPosition;
        f.Step(1);
        if (f.run->isSetRoadScores[0]) {
            switched = true;
            EXPECT_LE(before, s[0].EndDistance);
            EXPECT_GT(f.run->currPosition, s[0].EndDistance);
        }
    }
    ASSERT_TRUE(switched);
    EXPECT_FALSE(GSetting::IsFirstPlay);
    EXPECT_TRUE(f.run->isJumping);
    EXPECT_EQ(f.run->GetCurrSplineId(), 1);
    EXPECT_EQ(f.ball->jumps, 1);
    int frames = 0;
    while (f.run->isJumping && frames < 200) {
        f.Step(1);
        ++frames;
    }
    EXPECT_NEAR(frames * 0.02, 1.0, 0.05);  // JumpTime 1 s in the first pass
    EXPECT_EQ(f.ball->stops, 1);
    EXPECT_EQ(f.controller->spline(), f.roads[1]);
    EXPECT_NEAR(f.controller->distance(), f.run->currPosition - s[1].StartDistance, 1.0f);
    // Road 1 is left once per pass.
    f.Step(100);
    EXPECT_EQ(f.ball->jumps, 1);
}

// The jump off road 1 lasts JumpTime / (1 + 0.2 n) in round n and its arc rises 25 above the
// straight line from the road's second-to-last point to the next road's first.
TEST(RunClock, JumpsShortenWithTheRoundAndPeakAtTwentyFive) {
    struct Case {
        int round;
        float seconds;
    } cases[] = {{0, 1.0f}, {1, 1 / 1.2f}, {5, 0.5f}};
    for (auto k : cases) {
        RoadFixture f;
        ASSERT_TRUE(f.Build(SimpleCharts()));
        f.run->currSpeedStep = k.round;
        f.controller->SetSpeed(30 * (1 + 0.2f * static_cast<float>(k.round)));
        f.director->playing = true;
        for (int i = 0; i < 3000 && !f.run->isJumping; ++i) f.Step(1);
        ASSERT_TRUE(f.run->isJumping) << "round " << k.round;
        Vector3 start = f.roads[0]->PointWorldPosition(f.roads[0]->pointCount() - 2);
        Vector3 end = f.roads[1]->PointWorldPosition(0);
        float rise = 0;
        int frames = 0;
        while (f.run->isJumping && frames < 200) {
            f.Step(1);
            ++frames;
            // The arc's first point was set in the step that started the jump.
            float t = std::min(1.0f, static_cast<float>(frames + 1) * 0.02f / k.seconds);
            float line = start.y + (end.y - start.y) * t;
            if (f.run->isJumping) rise = std::max(rise, f.controller->transform().position().y - line);
        }
        EXPECT_NEAR(frames * 0.02f, k.seconds, 0.03f) << "round " << k.round;
        EXPECT_NEAR(rise, 25, 0.2f) << "round " << k.round;
    }
}

TEST(RunClock, StandsStillUntilPlayingAndSpawnsOnlyWithinTheRenderDistance) {
    RoadFixture f;
    ASSERT_TRUE(f.Build(SimpleCharts()));
    f.Step(20);
    EXPECT_FLOAT_EQ(f.run->GetTimer(), 0);
    auto check = [&] {
        int loaded = f.run->loadedObstascleId;
        const auto& pts = f.run->listObstasclePos;
        if (loaded >= 0) {
            EXPECT_LT(pts[loaded].distance, f.run->currPosition + 300);
        }
        if (loaded + 1 < static_cast<int>(pts.size())) {
            EXPECT_GE(pts[loaded + 1].distance, f.run->currPosition + 300);
        }
    };
    check();
    EXPECT_EQ(f.run->allColorTraps.size(), 9u);  // the balls of seconds 1 to 9 (distances 80 to 320)
    f.director->playing = true;
    f.Step(250);  // 5 s
    EXPECT_NEAR(f.run->GetTimer(), 5.0, 1e-3);
    check();
    for (auto& obj : f.run->allColorTraps) {
        ASSERT_TRUE(obj);
        EXPECT_EQ(obj->tag(), "ColorTrap");
        EXPECT_NE(obj->name().find("-colorball"), std::string::npos);
    }
    // An object recycled behind the ball leaves the spawner's list; the rest stay.
    std::size_t before = f.run->allColorTraps.size();
    engine::GameObject& passed = *f.run->allColorTraps.front();
    f.run->Forget(passed);
    ObjectPool::Recycle(&passed);
    EXPECT_EQ(f.run->allColorTraps.size(), before - 1);
    EXPECT_EQ(ObjectPool::CountSpawned(f.run->colorTrapPrefab.get()), static_cast<int>(before - 1));
    f.run->Clear(false);
    EXPECT_TRUE(f.run->allColorTraps.empty());
    EXPECT_EQ(ObjectPool::CountSpawned(f.run->colorTrapPrefab.get()), 0);
}

TEST(Spawning, MovingBallsStartOnLaneTwoAndUnflaggedBoxesAreSkippedButPassed) {
    Charts c = SimpleCharts();
    c.normal = {Note(2, 0), Note(2, 4)};  // a fake moving ball on lane 0
    c.advance = {Note(3, 4), Note(4, 1)};
    RoadFixture f;
    f.director->boxes[0] = false;
    ASSERT_TRUE(f.Build(c));
    ASSERT_EQ(f.run->allMoveBallTraps.size(), 1u);
    auto* move = f.run->allMoveBallTraps[0]->GetComponent<MoveBall>();
    ASSERT_NE(move, nullptr);
    EXPECT_TRUE(move->isFakeBall);
    EXPECT_EQ(move->point.line, 0);  // the point keeps its lane; the ball sets off from lane 2
    EXPECT_TRUE(f.run->allMisteryBoxs.empty());
    ASSERT_EQ(f.run->allStaticBallTraps.size(), 1u);  // the real ball after the box point spawned
}

TEST(SongEnd, StartsOncePerPass) {
    Charts c;
    c.easy = {Note(1, 1), Note(3, 4), Note(6, 4), Note(8, 2)};
    RoadFixture f;
    ASSERT_TRUE(f.Build(c));
    GSetting::IsDisableEndlessMode = true;
    f.director->playing = true;
    f.Step(500);  // 10 s: past the song end at 8.5 s
    EXPECT_EQ(f.director->songEnds, 1);
    EXPECT_GT(f.run->GetProgress(), 1);
    EXPECT_GT(f.controller->speed(), 0);  // slowing down
    f.Step(200);                          // the 4 s slow-down is over
    EXPECT_FLOAT_EQ(f.controller->speed(), 0);
    EXPECT_EQ(f.director->songEnds, 1);
    GSetting::IsDisableEndlessMode = false;
}

// A replay from the results or a continue after a death in the slow-down past the song's end
// (endless mode offers one there) starts its pass at full speed: the old slow-down does not
// carry on into it, and the song's end can come again.
TEST(SongEnd, AReplayOrContinueStopsTheSlowDown) {
    Charts c;
    c.easy = {Note(1, 1), Note(3, 4), Note(6, 4), Note(8, 2)};
    for (bool replay : {true, false}) {
        RoadFixture f;
        ASSERT_TRUE(f.Build(c));
        GSetting::IsDisableEndlessMode = replay;
        f.director->playing = true;
        for (int i = 0; i < 1000 && f.director->songEnds == 0; ++i) f.Step(1);
        ASSERT_EQ(f.director->songEnds, 1);
        f.Step(50);  // a second into the slow-down
        f.director->playing = false;
        replay ? f.run->Replay() : f.run->ContinuePlay();
        EXPECT_FLOAT_EQ(f.controller->speed(), 30) << (replay ? "replay" : "continue");
        f.director->playing = true;
        if (replay) {
            f.Step(200);  // longer than what was left of the slow-down
            EXPECT_FLOAT_EQ(f.controller->speed(), 30);
        } else {
            // Restarted past the song's end: the round change comes, once.
            for (int i = 0; i < 500 && f.run->GetSpeedStep() == 0; ++i) f.Step(1);
            EXPECT_EQ(f.run->GetSpeedStep(), 1);
            EXPECT_EQ(f.director->songEnds, 2);
        }
        GSetting::IsDisableEndlessMode = false;
    }
}

TEST(SongEnd, EndlessModeStartsAFasterRoundOfTheSameRoads) {
    Charts c;
    c.easy = {Note(1, 1), Note(3, 4), Note(6, 4), Note(8, 2)};
    RoadFixture f;
    ASSERT_TRUE(f.Build(c));
    GSetting::IsDisableEndlessMode = false;
    f.director->playing = true;
    int frames = 0;
    while (f.director->songEnds == 0 && frames++ < 1000) f.Step(1);
    ASSERT_EQ(f.director->songEnds, 1);
    f.Step(130);  // the 2.5 s slow-down
    EXPECT_TRUE(f.run->isPrepareRound);
    EXPECT_FALSE(f.director->playing);
    EXPECT_EQ(f.run->GetSpeedStep(), 1);
    EXPECT_FLOAT_EQ(f.run->currPosition, 50);
    f.Step(130);  // the 2 s wait and the 0.5 s fade
    EXPECT_EQ(f.director->plays, 1);
    EXPECT_FALSE(f.run->isPrepareRound);
    EXPECT_FLOAT_EQ(f.controller->speed(), 30 * 1.2f);
    EXPECT_FLOAT_EQ(RunMusic::Current().Speed(), 1.2f);
    f.Step(50);
    EXPECT_GT(f.run->currPosition, 50);
}

// Each round the road runs 0.2 faster; the music follows until it reaches 3 times (round 10)
// and stays there while the road goes on speeding up.
TEST(SongEnd, RoundSpeedsAndTheMusicCap) {
    struct Case {
        int roundBefore;
        float road, music;
    } cases[] = {{0, 36, 1.2f}, {1, 42, 1.4f}, {9, 90, 3}, {10, 96, 3}};
    Charts c;
    c.easy = {Note(1, 1), Note(3, 4), Note(6, 4), Note(8, 2)};
    for (auto k : cases) {
        RoadFixture f;
        ASSERT_TRUE(f.Build(c));
        GSetting::IsDisableEndlessMode = false;
        f.run->currSpeedStep = k.roundBefore;
        f.controller->SetSpeed(30 * (1 + 0.2f * static_cast<float>(k.roundBefore)));
        f.director->playing = true;
        for (int i = 0; i < 2000 && f.director->plays == 0; ++i) f.Step(1);
        ASSERT_EQ(f.director->plays, 1) << "round " << k.roundBefore + 1 << " never started";
        EXPECT_EQ(f.run->GetSpeedStep(), k.roundBefore + 1);
        EXPECT_NEAR(f.controller->speed(), k.road, 1e-3f) << "round " << k.roundBefore + 1;
        EXPECT_NEAR(RunMusic::Current().Speed(), k.music, 1e-4f) << "round " << k.roundBefore + 1;
    }
}

TEST(Continue, ADeathRightAtARoadStartRestartsOnThatRoadWithTheMusicHeld) {
    RoadFixture f;
    ASSERT_TRUE(f.Build(SimpleCharts()));
    f.director->playing = true;
    while (f.run->GetCurrSplineId() != 1 || f.run->isJumping) f.Step(1);
    f.Step(3);  // a few steps into road 2
    f.director->playing = false;
    f.Step(1);
    const auto& s2 = f.run->ListSplineSettings[1];
    float died = f.controller->distance() + s2.StartDistance;
    ASSERT_LT(died - s2.StartDistance, 0.2f * 30);
    f.run->ContinuePlay();
    EXPECT_FLOAT_EQ(f.run->currPosition, s2.StartDistance);
    // Spawning resumes with the first point near the death, else the first one ahead.
    const auto& pts = f.run->listObstasclePos;
    auto first =
        std::find_if(pts.begin(), pts.end(), [&](auto& p) { return std::fabs(p.distance - died) <= 5; });
    if (first == pts.end())
        first =
            std::find_if(pts.begin(), pts.end(), [&](auto& p) { return p.distance >= f.run->currPosition; });
    ASSERT_NE(first, pts.end());
    ASSERT_FALSE(f.run->allColorTraps.empty());
    EXPECT_EQ(f.run->allColorTraps.front()->name(), std::to_string(first->roadId) + "-colorball");
    EXPECT_GE(f.controller->distance(), 0);
    EXPECT_FALSE(RunMusic::Current().IsPlaying());
    EXPECT_NEAR(RunMusic::Current().GetPosition(), (s2.StartDistance - 50) / 30, 1e-3);
    EXPECT_EQ(f.director->ready, 2);
}

std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A shipped song's charts build a whole run as they are: the song maker writes the two breaks.
TEST(ShippedSong, BuildsThreeRoadsAndAPlanFromItsCharts) {
    const std::string root = BEATROLL_SOURCE_DIR;
    auto bin = ReadAll(root + "/content/songs/starlit_run.bin");
    ASSERT_FALSE(bin.empty()) << "content/songs/starlit_run.bin is made by the build";
    auto key = Qorvane::Content::GlobalKey::LoadFrom(root + "/assets/content.settings");
    Charts c;
    using Qorvane::Data::Difficulty;
    for (auto [d, out] : {std::pair{Difficulty::Easy, &c.easy}, std::pair{Difficulty::Normal, &c.normal},
                          std::pair{Difficulty::Advanced, &c.advance}})
        Qorvane::Data::NoteGeneration::LoadFileContent(
            bin, d, key, [&](const auto& n) { *out = n; }, nullptr);
    ASSERT_FALSE(c.easy.empty());
    RoadFixture f;
    engine::LogCapture log;
    ASSERT_TRUE(f.Build(c));
    EXPECT_TRUE(log.Contains("BreakRoad 2: "));
    EXPECT_TRUE(log.Contains("Max Score: "));
    EXPECT_GT(f.run->listObstasclePos.size(), 100u);
    EXPECT_GT(GSetting::SongLength, 120);
    for (int i = 0; i < 3; ++i) EXPECT_GT(f.roads[i]->length(), 300);
}

}  // namespace
