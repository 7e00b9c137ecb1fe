#include <cstdio>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"

int main(int argc, char** argv) {
    engine::EngineOptions options;
    int code = 0;
    if (!engine::ParseEngineOptions(argc, argv, options, code)) return code;
    if (!options.headless) {
        std::fprintf(stderr, "The windowed engine is not built yet; run with --headless.\n");
        return 1;
    }
    engine::Engine game(options);
    RegisterGame();
    return game.Run(FirstSceneName());
}
