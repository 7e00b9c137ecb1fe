#pragma once
// The platform leaderboards: signs the player in on its first frame (when the network is
// reachable), reports scores, asks for the player's rank and opens the platform's board screen.
// Everything is skipped while the player is not signed in, so callers need not check.
//
//   LeaderBoardManager::Instance().GetUserRank([self](int rank) { ... }, boardId);
//
// A rank answer comes later or never, and at most once; an asker that may be gone by then
// holds a weak handle in its callback.

#include <functional>
#include <string>

#include "data/SceneSingleton.h"
#include "data/Song.h"

class LeaderBoardManager : public SceneSingleton<LeaderBoardManager> {
public:
    // The board of every song's best added up: the results post to it, the home shows its rank.
    static constexpr const char* OverallLeaderboardId = "overall_best";

    void Login();
    void GetUserRank(std::function<void(int rank)> rank, const std::string& gPGSId);
    void PostHighScoreToLeaderBoard(int hiScore, const std::string& gPGSId);
    void ShowLeaderBoard(const std::string& gPGSId);

    // A song's board: its own id, else one made from its file name as the JSON song list names
    // them ("board_" and the name without ".mp3"), since the CSV lists carry no board column;
    // empty for a record without a path.
    static std::string BoardIdOf(const Song& song);

protected:
    // When created: the first copy stays across scene loads (it signs in once per launch).
    void Awake() override;
    // First frame: activates the platform and signs in when the network is reachable.
    void Start() override;

private:
    void PostHighScoreToLeaderBoardAndroid(int hiScore, const std::string& gPGSId);
    void ShowLeaderBoardAndroid(const std::string& gPGSId);
};
