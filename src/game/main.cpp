/*
 * Parses the command line, registers the game before running it, and returns the exit code.
 */
#include "engine/core/Engine.h"
#include "game/GameSetup.h"

int main(int argc, char** argv) {
    engine::EngineOptions options;
    int code = 0;
    if (!engine::ParseEngineOptions(argc, argv, options, code)) return code;
    engine::Engine game(options);
    RegisterGame();
    return game.Run(FirstSceneName());
}
