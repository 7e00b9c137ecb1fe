#pragma once
// Plain records of a run's plan: the road settings, the obstacle points, the colour plan, the
// lane modes and the long-vibration spans.
//
// The colour plan is kept as palette indices into GSetting::Colors, so its comparisons are
// exact; the points carry the colours themselves (CSplinePoint::listColor).

#include <vector>

#include "engine/core/Math.h"
#include "run/CSplinePoint.h"

// One road of the song (three per song, in road order).
struct SplineSetting {
    float StartTime = 0, EndTime = 0;  // song seconds
    float JumpTime = 0;                // seconds of the jump that leaves this road
    float StartDistance = 0, EndDistance = 0;
    float CurvationX = 0, CurvationY = 0, CurvationZ = 0;  // largest turn per point, degrees
    float CPStepSize = 0;
    int HeadCP = 0, TailCP = 0;
    int TotalCP = 0;  // the road has TotalCP + 1 control points
    int Sections = 0;
    int SectionCPCount = 0;
};

struct SwitchColor {
    float Distance = 0;
    std::vector<int> Colors;  // palette indices; entry 0 is the ball's colour
    bool isSwitched = false;
};

struct SwitchLineNumber {
    float StartDistance = 0;
    int LineNumber = 3;
};

struct VibrateSetting {
    float startTime = 0, endTime = 0;
};

// Notes of one time in chart order: the chord that selects an obstacle.
struct NoteGroup {
    float time = 0;
    std::vector<int> lanes;
};
