#pragma once
// The 3D templates of the road objects, built in code and registered by resource path. Each
// has the children the run's components look up by name; the components themselves are added
// to the templates by the game scene's builder, so copies carry them.
//
//   "Prefabs/Run/GoldItem"       coin (first child, collider tagged "Gold"), "Explore", "Arrow", "TimeAppear"
//   "Prefabs/Run/ColorGate"      "Body" (its colour, shown by GateLook's posts, beam, curtain and
//                                glow even at alpha 0), "TimeAppear"; root trigger
//   "Prefabs/Run/WhiteGate"      the same look in white; root trigger
//   "Prefabs/Run/ColorBallTrap"  "Body" with its "Arrow", "TimeAppear"; root trigger
//   "Prefabs/Run/StaticBall"     "Arrow", "Shadow", "TimeAppear", "MissStaticTracker"; root trigger
//   "Prefabs/Run/MoveBall"       "Arrow", "Shadow", "TimeAppear", "MissMoveTracker"; root trigger
//   "Prefabs/Run/MisteryBox"     "Box" (collider tagged "Mistery"), "Explore", "TimeAppear"; root trigger
//   "Prefabs/Run/BallExplore"    "Explore" burst; root trigger
//   "Prefabs/Run/EndGate"        the gate look in gold; "Body" holds the collider tagged "EndGameObj"

#include <array>

class RoadPrefabs {
public:
    RoadPrefabs() = delete;
    static constexpr std::array<const char*, 9> kPaths = {
        "Prefabs/Run/GoldItem",      "Prefabs/Run/ColorGate",   "Prefabs/Run/WhiteGate",
        "Prefabs/Run/ColorBallTrap", "Prefabs/Run/StaticBall",  "Prefabs/Run/MoveBall",
        "Prefabs/Run/MisteryBox",    "Prefabs/Run/BallExplore", "Prefabs/Run/EndGate",
    };
    // Registers every builder; calling it again changes nothing.
    static void Register();
};
