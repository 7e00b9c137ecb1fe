#pragma once
// Builds the game scene "2.Game": the three roads, the follower carrying the ball and the
// camera, the recycling trigger, the road builder with its templates, the end gate, the run
// director and its in-run interface (built in code on the gui toolkit, with the child names
// the director looks up), and the services the run needs when no earlier scene made them.

class GameScene {
public:
    GameScene() = delete;
    static constexpr const char* kName = "2.Game";
    static void Build();
};
