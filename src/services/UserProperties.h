#pragma once
// The player's analytics profile: advertisement counters, balances and progress figures, the
// session number and length, and an identifier of the install. Kept as JSON under
// "user_properties" and handed, property by property, to the user-property sink on each save.

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Figures owned by other services (the save, the achievement counters, the run) that the record
// copies. The analytics service gathers them; see AnalyticHelper::figureSource.
struct PlayerFigures {
    int gold = 0;
    int diamond = 0;
    int unlockedSongs = 0;
    int totalStar = 0;        // counter TOTAL_STAR
    int songEnd = 0;          // counter SONG_END
    int songStart = 0;        // counter SONG_START
    bool runShowing = false;  // the run director exists (game scene)
};

// Everything a save fills besides the counters kept in the record.
struct UserPropertiesAtSave {
    PlayerFigures figures;
    std::string screen;  // the current location's name
    int session = 0;
    int sessionDuration = 0;
};

class UserProperties {
public:
    // Serialised by name, in this order.
    std::optional<std::string> ab;  // never filled: stored as null
    int bannerads_click = 0;
    int bannerads_show = 0;
    int ccol_gold = 0;
    int ccol_diamond = 0;
    int cown_gold = 0;
    int cown_diamond = 0;
    int fullads_click = 0;
    int fullads_finish = 0;
    int fullads_show = 0;
    int iapltv = 0;
    int lvl = 0;
    int play_time = 0;
    int scol = 0;
    std::string screen;
    int session = 0;
    int session_duration = 0;
    int song_buy = 0;
    int song_end = 0;
    int song_start = 0;
    int sown = 0;
    int total_time = 0;
    std::string uid;
    int videoads_click = 0;
    int videoads_finish = 0;
    int videoads_show = 0;

    // The stored record, or a fresh one when none is stored or the stored text cannot be read
    // (logged).
    static UserProperties Load();

    // Fills the at-save fields, stores the record, then hands every property to
    // AnalyticHelper::SetUserProperty as text.
    void Save(const UserPropertiesAtSave& now);

    // The start-of-session figures.
    void OnStartSession(const PlayerFigures& figures);

    // The stored form: one JSON object, members in field order.
    std::string ToJson() const;
    // Nothing (with the reason) for text that is not such an object or holds a member of the
    // wrong type. Missing members keep their fresh values.
    static std::optional<UserProperties> FromJson(const std::string& text, std::string* error = nullptr);

    // The properties as the sink gets them: names in the sink's order, values as text.
    std::vector<std::pair<std::string, std::string>> PropertyTexts() const;
};
