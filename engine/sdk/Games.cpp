/*
 * Imitates a games service with sign-in and leaderboards, keeping its state in one GamesCenter per
 * world and its boards in a text file in the data folder. Activate reads the optional script file
 * and the boards, and must come before Authenticate, which otherwise answers false; scores are
 * accepted only once signed in. Results reach callers through GamesCenter::Answer, after the
 * script's delay, though ReportScore changes and saves the boards at once. The script is shared by
 * the whole process, unlike the rest of the state.
 */
#include "engine/sdk/Games.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <sstream>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/PerWorld.h"
#include "engine/sdk/DelayedCalls.h"

namespace engine::sdk {

namespace {

// Empty until a script is set or first asked for; PlayGamesPlatform::script then fills it with the
// default.
std::optional<GamesScript>& ScriptSlot() {
    static std::optional<GamesScript> slot;
    return slot;
}

// Board and user ids are single printable words, so a line of the board file stays a line.
bool IsWord(const std::string& s) {
    return !s.empty() && s.size() <= 128 &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isgraph(c) != 0; });
}

std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Takes whole numbers with an optional leading minus. The limit of 18 characters keeps the value
// inside long long, so the multiplication cannot overflow. "-42" gives -42; "-", "+5" and "4.2"
// give nothing.
std::optional<long long> ParseScore(const std::string& text) {
    if (text.empty() || text.size() > 18) return std::nullopt;
    long long v = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '-' && i == 0 && text.size() > 1) continue;
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return text[0] == '-' ? -v : v;
}

// An empty result means there is no data folder; callers then skip the file and work in memory
// alone.
std::string DataFile(const char* name) {
    const std::string& folder = Application::persistentDataPath();
    return folder.empty() ? "" : PathCombine(folder, name);
}

}  // namespace

// The service of one world: who is signed in, the boards, and the answers on their way.
class GamesCenter {
public:
    static constexpr FramePhase kPhase = FramePhase::BeforeUpdate;

    static GamesCenter& Get() { return PerWorld<GamesCenter>::Get(); }

    bool activated = false;
    bool signedIn = false;
    std::map<std::string, std::map<std::string, long long>> boards;  // board -> user -> best
    std::vector<std::string> shown;

    // Runs fn on the main thread once the scripted answer time has passed.
    void Answer(std::function<void()> fn) {
        // The delay is read when the answer is queued, so a script set later affects only later
        // answers.
        answers_.After(PlayGamesPlatform::script().answerSeconds, std::move(fn));
    }

    void Poll() { answers_.RunDue(); }

    // Replaces whatever is in memory with the file's rows; boards stays empty if there is no file
    // to read. Bad rows are logged and the others still count.
    void Load() {
        boards.clear();
        const std::string path = DataFile(PlayGamesPlatform::kBoardsFile);
        if (path.empty()) return;
        std::string error;
        auto text = ReadFile(path, &error);
        if (!text) {
            if (!error.empty()) Log("Games boards " + path + " cannot be read: " + error);
            return;
        }
        std::vector<std::string> errors;
        for (auto& [board, score] : PlayGamesPlatform::ParseBoards(*text, &errors)) {
            // try_emplace starts from the row's own score instead of 0, so a negative score
            // survives. With several rows for one user the highest wins: 50 and then 70 leaves 70.
            long long& best = boards[board].try_emplace(score.userId, score.value).first->second;
            best = std::max(best, score.value);
        }
        for (const auto& e : errors) Log("Games boards " + path + ": " + e);
    }

    // Rewrites the whole file from boards, one "board user score" line for each entry, the form
    // ParseBoards reads back. Ids must be single words for that to work, which ReportScore and
    // ParseBoards both check.
    bool Save() const {
        const std::string path = DataFile(PlayGamesPlatform::kBoardsFile);
        if (path.empty()) return false;
        std::string text;
        for (const auto& [board, users] : boards)
            for (const auto& [user, value] : users)
                text += board + " " + user + " " + std::to_string(value) + "\n";
        std::string error;
        if (WriteFileAtomically(path, text, &error)) return true;
        Log("Games boards " + path + " cannot be written: " + error);
        return false;
    }

private:
    DelayedCalls answers_;
};

// Stops at the first bad line and returns no partial script; error then names the line. Settings
// that are not mentioned keep their defaults, and a repeated one takes its last value.
std::optional<GamesScript> GamesScript::Parse(const std::string& text, std::string* error) {
    GamesScript s;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) -> std::optional<GamesScript> {
        if (error) *error = "line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++number;
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        auto space = line.find_first_of(" \t");
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : Trim(line.substr(space));
        if (key == "sign_in" || key == "reports") {
            if (value != "ok" && value != "fail") return fail(key + " is ok or fail");
            if (key == "sign_in")
                s.signInOk = value == "ok";
            else
                s.reportsFail = value == "fail";
        } else if (key == "answer_seconds") {
            char* end = nullptr;
            const double v = std::strtod(value.c_str(), &end);
            // A character left after the number rejects the value, so "2s" fails. The range test
            // is written as a negation so that NaN, for which each comparison is false, is refused
            // too.
            if (value.empty() || *end || !(v >= 0 && v <= 3600))
                return fail("answer_seconds needs seconds from 0 to 3600, not \"" + value + "\"");
            s.answerSeconds = v;
        } else {
            return fail("unknown setting \"" + key + "\"");
        }
    }
    return s;
}

// Unlike the script parser, it skips a bad row, notes it in errors and goes on. "main ann 120"
// gives board "main" with user "ann" at 120; the rank stays 0 until Scores works it out.
std::vector<std::pair<std::string, BoardScore>> PlayGamesPlatform::ParseBoards(
    const std::string& text, std::vector<std::string>* errors) {
    std::vector<std::pair<std::string, BoardScore>> rows;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream words(line);
        std::string board, user, value, extra;
        // Blank lines and lines starting with '#' are passed over without an error. A '#' further
        // along is ordinary text.
        if (!(words >> board) || board[0] == '#') continue;
        auto score = words >> user >> value ? ParseScore(value) : std::nullopt;
        // The row must have exactly three words, so a fourth one read into extra makes it an
        // error.
        if (!score || (words >> extra) || !IsWord(board) || !IsWord(user)) {
            if (errors)
                errors->push_back("line " + std::to_string(number) + ": not \"<board> <user> <score>\"");
            continue;
        }
        rows.push_back({board, BoardScore{user, *score, 0}});
    }
    return rows;
}

// Works once per world; later calls return at once and do not read the files again.
void PlayGamesPlatform::Activate() {
    auto& center = GamesCenter::Get();
    if (center.activated) return;
    center.activated = true;
    const std::string scriptPath = DataFile(kScriptFile);
    if (!scriptPath.empty() && FileExists(scriptPath)) {
        std::string error;
        auto text = ReadFile(scriptPath, &error);
        // error holds the read failure or the parse failure, whichever happened, and is logged
        // below. In both cases the script in use stays as it was.
        auto parsed = text ? GamesScript::Parse(*text, &error) : std::nullopt;
        if (parsed)
            SetScript(*parsed);
        else
            Log("Games script " + scriptPath + " not used: " + error);
    }
    center.Load();
}

bool PlayGamesPlatform::activated() {
    auto* center = PerWorld<GamesCenter>::Find();
    return center && center->activated;
}

// The outcome is fixed now, from the activation and script of this moment, but signedIn changes
// only when the answer arrives. Until then IsAuthenticated gives the old state.
void PlayGamesPlatform::Authenticate(std::function<void(bool success)> done) {
    auto& center = GamesCenter::Get();
    const bool ok = center.activated && script().signInOk;
    center.Answer([ok, done = std::move(done)] {
        // Set before done runs, so the callback already sees the new state. A failed sign-in also
        // ends an earlier one.
        GamesCenter::Get().signedIn = ok;
        if (done) done(ok);
    });
}

bool PlayGamesPlatform::IsAuthenticated() {
    auto* center = PerWorld<GamesCenter>::Find();
    return center && center->signedIn;
}

void PlayGamesPlatform::SignOut() {
    if (auto* center = PerWorld<GamesCenter>::Find()) center->signedIn = false;
}

std::string PlayGamesPlatform::localUserId() {
    return IsAuthenticated() ? kLocalUserId : "";
}

// Records the score and saves before returning; only the callback waits for the answer time. When
// signed out, with a board id that is not a single word, or with a script that fails reports, the
// boards stay unchanged and done gets false.
void PlayGamesPlatform::ReportScore(long long score, const std::string& board,
                                    std::function<void(bool success)> done) {
    auto& center = GamesCenter::Get();
    const bool ok = center.signedIn && IsWord(board) && !script().reportsFail;
    if (ok) {
        // Keeps the user's best: 80 after 100 leaves 100. A first score is stored as it is, even a
        // negative one.
        long long& best = center.boards[board].try_emplace(kLocalUserId, score).first->second;
        if (score > best) best = score;
        center.Save();
    }
    center.Answer([ok, done = std::move(done)] {
        if (done) done(ok);
    });
}

// Reads memory only and does not check for a sign-in. An unknown board gives an empty list.
std::vector<BoardScore> PlayGamesPlatform::Scores(const std::string& board) {
    std::vector<BoardScore> list;
    auto* center = PerWorld<GamesCenter>::Find();
    if (!center) return list;
    auto it = center->boards.find(board);
    if (it == center->boards.end()) return list;
    for (const auto& [user, value] : it->second) list.push_back({user, value, 0});
    // The map lists users in id order and the stable sort keeps that order among equal scores, so
    // the result is the same each time.
    std::stable_sort(list.begin(), list.end(),
                     [](const BoardScore& a, const BoardScore& b) { return a.value > b.value; });
    // Equal scores share a rank, as boards rank them.
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i].rank =
            i > 0 && list[i].value == list[i - 1].value ? list[i - 1].rank : static_cast<int>(i + 1);
    return list;
}

void PlayGamesPlatform::LoadScores(const std::string& board,
                                   std::function<void(std::vector<BoardScore> scores)> done) {
    auto& center = GamesCenter::Get();
    center.Answer([board, done = std::move(done)] {
        // Both the sign-in and the scores are looked up when the answer arrives, so reports made
        // in the meantime are included. A signed-out player gets an empty list.
        auto scores = IsAuthenticated() ? Scores(board) : std::vector<BoardScore>{};
        if (done) done(std::move(scores));
    });
}

// Opens no window: it remembers the board for shownBoards, even one without scores, and logs a
// line such as "Leaderboard main: 1.ann=90 2.bob=70".
void PlayGamesPlatform::ShowLeaderboardUI(const std::string& board) {
    auto& center = GamesCenter::Get();
    center.shown.push_back(board);
    std::string line = "Leaderboard " + board + ":";
    const auto scores = Scores(board);
    if (scores.empty()) line += " no scores";
    for (const auto& s : scores)
        line += " " + std::to_string(s.rank) + "." + s.userId + "=" + std::to_string(s.value);
    Log(line);
}

std::vector<std::string> PlayGamesPlatform::shownBoards() {
    auto* center = PerWorld<GamesCenter>::Find();
    return center ? center->shown : std::vector<std::string>{};
}

// Hands out the live script, so changes through the reference take effect at once. ResetScript
// destroys it, so do not hold the reference across that call.
GamesScript& PlayGamesPlatform::script() {
    auto& slot = ScriptSlot();
    if (!slot) slot.emplace();
    return *slot;
}

void PlayGamesPlatform::SetScript(GamesScript script) {
    ScriptSlot() = std::move(script);
}

void PlayGamesPlatform::ResetScript() {
    ScriptSlot().reset();
}

// Copies the script in use, creating the default if there is none, before installing the new one.
// Nested scopes must end in reverse order to restore the right script.
ScopedGamesScript::ScopedGamesScript(GamesScript script) : previous_(PlayGamesPlatform::script()) {
    PlayGamesPlatform::SetScript(std::move(script));
}

ScopedGamesScript::~ScopedGamesScript() {
    PlayGamesPlatform::SetScript(std::move(previous_));
}

}  // namespace engine::sdk
