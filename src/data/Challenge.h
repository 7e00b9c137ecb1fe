#pragma once
// One song's challenge state, kept in the save as the record
// Path,ScoreStep,Round,IsDone,Cap,Earn (IsDone as "True"/"False"), and the rules of its caps
// and rewards.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/Enums.h"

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

// The three cap scores of a target (integer division): T / 3, (T / 3) * 2 and T.
struct ChallengeCaps {
    int cap1 = 0, cap2 = 0, cap3 = 0;

    static ChallengeCaps For(int target);
    // The cap a run's score reaches, 0 to 3.
    int Reached(int score) const;
    int operator[](int i) const { return i == 0 ? cap1 : i == 1 ? cap2 : cap3; }
};

struct CurrencyAmount {
    Currency type = Currency::NONE;
    int amount = 0;
    bool operator==(const CurrencyAmount&) const = default;
};

// What each cap pays: gold for caps 1 and 2, a bundle of up to two entries for cap 3.
struct ChallengeRewards {
    int reward1 = 80, reward2 = 100;
    std::vector<CurrencyAmount> bundle{{Currency::GOLD, 150}, {Currency::LIVE, 10}};

    // The configuration's rewards. A bundle text that does not read (not an array of objects
    // with a currency "EarnType" and a number "Earn") is logged and the built-in bundle pays;
    // negative amounts pay nothing.
    static ChallengeRewards FromConfig();
    // The first two entries of a bundle; nothing for a text that does not read.
    static std::optional<std::vector<CurrencyAmount>> ParseBundle(const nlohmann::json& json);

    // Only gold, diamonds and lives are paid.
    static bool Pays(Currency type);
    // What claiming cap k (1 to 3) pays, currencies that are not paid left out.
    std::vector<CurrencyAmount> ForCap(int k) const;
    // Caps earn + 1 to cap, each amount times multi, summed per currency in the order first met.
    std::vector<CurrencyAmount> Sum(int earn, int cap, int multi) const;
};
