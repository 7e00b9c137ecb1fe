/*
 * Computes a challenge's target score and turns its state into a save record and back.
 */
#include "progression/Challenge.h"

#include "app/PlayerDataText.h"
#include "songs/Song.h"

// With MinChallenge 50, ChallengeStep 20 and scoreStep 2 the target is 90; step 0 gives the
// minimum itself.
int Challenge::Target(const Song& song, int scoreStep) {
    return song.MinChallenge + scoreStep * song.ChallengeStep;
}

std::string Challenge::ToRecord() const {
    return Path + "," + std::to_string(ScoreStep) + "," + std::to_string(Round) + "," +
           save_text::BoolText(IsDone) + "," + std::to_string(Cap) + "," + std::to_string(Earn);
}

std::optional<Challenge> Challenge::FromRecord(const std::vector<std::string>& fields) {
    if (fields.size() != 6) return std::nullopt;
    constexpr const char* what = "Chanllenged";
    Challenge c;
    // The fields are read in the order ToRecord writes them.
    c.Path = fields[0];
    c.ScoreStep = save_text::ParseInt(fields[1], what);
    c.Round = save_text::ParseInt(fields[2], what);
    c.IsDone = save_text::ParseBool(fields[3], what);
    c.Cap = save_text::ParseInt(fields[4], what);
    c.Earn = save_text::ParseInt(fields[5], what);
    return c;
}
