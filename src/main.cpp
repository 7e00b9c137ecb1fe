/*
 * Builds the engine from the command line, registers the game, then runs from FirstSceneName().
 */
#include "app/GameSetup.h"
#include "engine/core/Engine.h"

int main(int argc, char** argv) {
    engine::EngineOptions options;
    int code = 0;
    if (!engine::ParseEngineOptions(argc, argv, options, code)) return code;
    engine::Engine game(options);
    RegisterGame();
    return game.Run(FirstSceneName());
}
