// The challenge records, the daily pick of the challenge song and its rounds.

#include <algorithm>

#include "data/GSetting.h"
#include "data/PlayerData.h"
#include "data/PlayerDataKeys.h"
#include "data/TextParse.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::Log;
using engine::PlayerPrefs;
using namespace player_data_keys;

namespace {

// Looks at the path alone, so a record from an earlier round counts too; GetListAvaiable compares
// the round as well.
bool HasRecord(const std::vector<Challenge>& records, const std::string& path) {
    return std::any_of(records.begin(), records.end(), [&](const Challenge& c) { return c.Path == path; });
}

Challenge NewRecord(const std::string& path, int round) {
    Challenge c;
    c.Path = path;
    c.ScoreStep = 0;
    c.Round = round;
    return c;
}

}  // namespace

std::string PlayerData::ChallengedText(const std::vector<Challenge>& records) {
    std::vector<std::string> texts;
    texts.reserve(records.size());
    for (const auto& record : records) texts.push_back(record.ToRecord());
    return save_text::JoinList(texts);
}

// An element from which FromRecord makes no record is left out, and the remaining ones are still
// read.
std::vector<Challenge> PlayerData::ParseChallenged(const std::string& text) {
    std::vector<Challenge> records;
    for (const auto& element : save_text::SplitList(text))
        if (auto record = Challenge::FromRecord(Split(element, ','))) records.push_back(*record);
    return records;
}

void PlayerData::LoadChallenged() {
    ListChallenged = GetChallenged();
}

void PlayerData::LoadChallenge() {
    // While the note event runs and its counter is below 3, the round and current song stay as
    // they are in memory.
    if (GSetting::isEventNote && Counter(AchievementType::NOTE_EVENT_EARN) < 3) return;
    ChallengeRound = PlayerPrefs::GetInt(kChallegeRound, 0);
    CurrChallenge = PlayerPrefs::GetString(kCurrChallenge);
    Log("CurrChallenge: " + CurrChallenge);
}

void PlayerData::SaveChallenged() {
    PlayerPrefs::SetString(kChanllenged, ChallengedText(ListChallenged));
}

std::vector<Song> PlayerData::EligibleChallengeSongs() const {
    std::vector<Song> songs;
    for (const auto& song : GSetting::ListSong) {
        // A zero in either setting means the song has no challenge, so it is skipped even when
        // unlocked.
        if (song.MaxChallenge == 0 || song.ChallengeStep == 0) continue;
        bool unlocked =
            std::find(UnlockedLevel.begin(), UnlockedLevel.end(), song.Path) != UnlockedLevel.end();
        if (unlocked || song.PriceType == Currency::ADS) songs.push_back(song);
    }
    return songs;
}

// Gives index 0 for an empty list as well, so callers check for emptiness before indexing.
int PlayerData::PickIndex(int count) {
    if (count <= 1) return 0;
    // With count 3, r lies in 0 to 299: 99.5 gives index 0, 250 gives 2. The clamp keeps the index
    // inside the list at the edges.
    float r = engine::Random::Range(0.0f, static_cast<float>(count * 100 - 1));
    return std::clamp(static_cast<int>(r / 100), 0, count - 1);
}

void PlayerData::CalculateChallenge() {
    const std::vector<Song> eligible = EligibleChallengeSongs();
    if (eligible.empty()) return;

    // The first pick is the fixed song and not a draw; the eligible list only had to be non-empty.
    if (ListChallenged.empty()) {
        CurrChallenge = FirstChallengeSong;
        ListChallenged.push_back(NewRecord(CurrChallenge, ChallengeRound));
    } else {
        // Songs without a record go before repeats. The pointers refer to elements of eligible,
        // which must stay unchanged while they are used.
        std::vector<const Song*> fresh;
        for (const auto& song : eligible)
            if (!HasRecord(ListChallenged, song.Path)) fresh.push_back(&song);
        if (!fresh.empty()) {
            CurrChallenge = fresh[PickIndex(static_cast<int>(fresh.size()))]->Path;
            ListChallenged.push_back(NewRecord(CurrChallenge, ChallengeRound));
        } else {
            std::vector<Song> available = GetListAvaiable(eligible);
            if (available.empty()) {
                // Each eligible song has had its turn in this round. With three songs all recorded
                // in round 0, the round becomes 1 and the second call returns all three.
                ++ChallengeRound;
                available = GetListAvaiable(eligible);
            }
            HandleChallenge(available);
        }
    }

    // Records, round and current song belong together: later picks compare each record's round
    // with the stored one, and GetCurrChallenge finds the record by the stored path.
    PlayerPrefs::Batch batch;
    SaveChallenged();
    PlayerPrefs::SetInt(kChallegeRound, ChallengeRound);
    PlayerPrefs::SetString(kCurrChallenge, CurrChallenge);
    Log("CurrChallenge: " + CurrChallenge);
}

std::vector<Song> PlayerData::GetListAvaiable(const std::vector<Song>& songs) const {
    std::vector<Song> available;
    for (const auto& song : songs) {
        bool pickedThisRound =
            std::any_of(ListChallenged.begin(), ListChallenged.end(),
                        [&](const Challenge& c) { return c.Path == song.Path && c.Round == ChallengeRound; });
        if (!pickedThisRound) available.push_back(song);
    }
    return available;
}

// Updates the song's existing record instead of adding one, as CalculateChallenge comes here only
// when every eligible song has a record.
void PlayerData::HandleChallenge(const std::vector<Song>& available) {
    Log("Challenge songs available: " + std::to_string(available.size()));
    if (available.empty()) return;
    const Song& song = available[PickIndex(static_cast<int>(available.size()))];
    CurrChallenge = song.Path;
    for (auto& record : ListChallenged) {
        if (record.Path != song.Path) continue;
        // The step rises only after a finished challenge, and only while the next target fits
        // within MaxChallenge; otherwise the same step is played again. This must run before
        // IsDone is cleared.
        if (record.IsDone && Challenge::Target(song, record.ScoreStep + 1) <= song.MaxChallenge)
            ++record.ScoreStep;
        record.IsDone = false;
        record.Round = ChallengeRound;  // Cap and Earn stay: a finished challenge stays finished
    }
}

// Returns a copy, so changing it does not alter ListChallenged; the result is empty when no record
// has the current path.
std::optional<Challenge> PlayerData::GetCurrChallenge() const {
    for (const auto& record : ListChallenged)
        if (record.Path == CurrChallenge) return record;
    return std::nullopt;
}
