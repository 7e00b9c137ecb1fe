#pragma once
// The games-services stand-in (leaderboards). It offers what a games-services SDK offers for
// boards (activate, sign the local player in, report a score, load a board's scores, show the
// platform's board screen) with no service behind it: every board lives in a file of the data
// folder, so scores and ranks survive a restart, and ranks are computed from the scores there.
//
// Answers come on the main thread, a scripted delay of the engine's clock after the request
// (never inside the call), as a real SDK answers over the network. A request made while signed
// out is still answered (with failure or no scores), as the real SDK does; callers that must
// not act then check IsAuthenticated first. State belongs to the current world; the board file
// is read when the platform is activated and written through a temporary name at each report
// that changes it. In a window "show board" draws nothing: it logs the board.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdk {

// How the stand-in service behaves; one for the whole process.
struct GamesScript {
    bool signInOk = true;        // what Authenticate answers
    double answerSeconds = 0.3;  // engine seconds from a request to its answer
    bool reportsFail = false;    // score reports answer failure and keep nothing

    // One setting a line; '#' starts a comment:
    //   sign_in ok | fail      answer_seconds 0.5      reports ok | fail
    // Nothing (and the line at fault in error) for a line it does not know.
    static std::optional<GamesScript> Parse(const std::string& text, std::string* error = nullptr);
};

struct BoardScore {
    std::string userId;
    long long value = 0;
    int rank = 0;  // 1 for the best score of the board
};

class PlayGamesPlatform {
public:
    // Files in the data folder: the boards ("<board> <user> <score>" a line; other players'
    // lines may be added by hand), and an optional script read at activation.
    static constexpr const char* kBoardsFile = "games_boards.txt";
    static constexpr const char* kScriptFile = "games_script.txt";
    static constexpr const char* kLocalUserId = "local_player";

    // Main thread. Loads the boards file (and the script file, when there is one). Again in
    // the same world does nothing.
    static void Activate();
    static bool activated();

    // Main thread. The answer (true when signed in) comes later; without activation it is false.
    static void Authenticate(std::function<void(bool success)> done);
    static bool IsAuthenticated();
    static void SignOut();
    // The signed-in player's id; empty while signed out.
    static std::string localUserId();

    // Main thread. Keeps the score when it beats the player's stored best on that board; the
    // answer is false while signed out, for an empty board id or when the script fails reports.
    static void ReportScore(long long score, const std::string& board,
                            std::function<void(bool success)> done);
    // Main thread. The board's scores, best first, each with its rank; empty while signed out
    // or for a board nobody scored on.
    static void LoadScores(const std::string& board,
                           std::function<void(std::vector<BoardScore> scores)> done);
    // Main thread. Opens the platform's screen of a board (here: logs it and records it).
    static void ShowLeaderboardUI(const std::string& board);
    static std::vector<std::string> shownBoards();

    // The script in use (the defaults until one is set).
    static GamesScript& script();
    static void SetScript(GamesScript script);
    static void ResetScript();

    // The best scores of a board as the service holds them now (tests, the show log).
    static std::vector<BoardScore> Scores(const std::string& board);
    // A board file's text as boards; a bad line is skipped and reported ("line N: why").
    static std::vector<std::pair<std::string, BoardScore>> ParseBoards(const std::string& text,
                                                                       std::vector<std::string>* errors);
};

// Uses a script while alive and then puts the previous one back (tests).
class ScopedGamesScript {
public:
    explicit ScopedGamesScript(GamesScript script);
    ~ScopedGamesScript();
    ScopedGamesScript(const ScopedGamesScript&) = delete;
    ScopedGamesScript& operator=(const ScopedGamesScript&) = delete;

private:
    GamesScript previous_;
};

}  // namespace engine::sdk
