#pragma once
// One obstacle point of the run's schedule, also the answer of the road's placement queries.
// Shared by the road builder (which makes and places the points) and the road objects (which
// keep the point they were set up from).

#include <vector>

#include "engine/core/Math.h"

enum class ObstascleType {
    NONE = 0,
    THREE_BALL = 1,
    WHITE_GATE = 2,
    BREAK = 3,
    STATIC_FAKE_BALL = 4,
    MOVE_FAKE_BALL = 5,
    FOUR_BALL = 6,
    TROLL_GATE = 7,
    STATIC_REAL_BALL = 8,
    MOVE_REAL_BALL = 9,
    GOLD = 10,
    MISTERY_BOX = 11,
    COLOR_GATE = 12,
};

struct CSplinePoint {
    int roadId = 0;  // index in the sorted schedule; part of the spawned object's name
    int roadType = 0;
    float timeAppear = 0;  // song second of the note group
    float distance = 0;    // run distance
    engine::Vector3 position;
    bool isRightSide = false;
    engine::Quaternion rotation;
    int line = 0;  // lane 0..3; for a mystery box the road index 0..2
    bool isFourBall = false;
    std::vector<engine::Color> listColor;  // entry 0: the ball's colour at this point
    ObstascleType obstascleType = ObstascleType::NONE;
};
