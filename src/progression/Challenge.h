#pragma once
// One song's challenge state, kept in the save as the record
// Path,ScoreStep,Round,IsDone,Cap,Earn (IsDone as "True"/"False").

#include <optional>
#include <string>
#include <vector>

class Song;

struct Challenge {
    std::string Path;     // the song's file name
    int ScoreStep = 0;    // difficulty step of the target
    int Round = -1;       // challenge round in which it was last picked
    bool IsDone = false;  // cap 3 was reached
    int Cap = 0;          // highest cap reached, 0 to 3
    int Earn = 0;         // caps claimed, 0 to 3, never above Cap

    // The target score on song: MinChallenge + scoreStep * ChallengeStep.
    static int Target(const Song& song, int scoreStep);
    int Target(const Song& song) const { return Target(song, ScoreStep); }

    std::string ToRecord() const;
    // Nothing for a record without exactly six fields; throws save_text::SaveTextError for a
    // field that does not read.
    static std::optional<Challenge> FromRecord(const std::vector<std::string>& fields);
};
