#pragma once
// One song's best result in the save. A BestScore of -1 marks a song that is unlocked but
// has no result yet.

#include <string>
#include <utility>

struct SongScore {
    std::string Path;  // the song's file name, its identity
    float Percent = 0;
    int Star = 0;
    int BestScore = -1;

    SongScore() = default;
    SongScore(std::string path, float percent, int star, int bestScore)
        : Path(std::move(path)), Percent(percent), Star(star), BestScore(bestScore) {}
};
