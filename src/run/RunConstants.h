#pragma once
// Run geometry more than one part of the run must agree on.

// Run distance of song second 0: song second t lies at t x speedDefault + kRunStart.
inline constexpr float kRunStart = 50;

// The ball's local x stays within +-kRoadEdge.
inline constexpr float kRoadEdge = 4.75f;
