#include "services/LeaderBoardManager.h"

#include <utility>

#include "data/Utilities.h"
#include "engine/core/Log.h"
#include "engine/sdk/Games.h"

using engine::Log;
using engine::sdk::PlayGamesPlatform;

void LeaderBoardManager::Awake() {
    SceneSingleton<LeaderBoardManager>::Awake();
    // A copy that the base Awake has already given up must not also be kept across scene loads.
    if (IsDestroying()) return;
    engine::DontDestroyOnLoad(gameObject());
}

void LeaderBoardManager::Start() {
    PlayGamesPlatform::Activate();
    // Offline at the first frame means no sign-in: nothing else in this class calls Login, so a
    // later attempt has to come from a caller.
    if (Utilities::IsInternetAvailable()) Login();
}

void LeaderBoardManager::Login() {
    PlayGamesPlatform::Authenticate([](bool success) {
        Log(success ? "You've successfully logged in" : "Login failed for some reason");
    });
}

void LeaderBoardManager::GetUserRank(std::function<void(int rank)> rank, const std::string& gPGSId) {
    // Returning here drops the callback uncalled, so an asker must not wait on the answer to go
    // on.
    if (!PlayGamesPlatform::IsAuthenticated()) return;
    PlayGamesPlatform::LoadScores(gPGSId,
                                  [rank = std::move(rank)](std::vector<engine::sdk::BoardScore> scores) {
                                      if (scores.empty()) {
                                          Log("Failed to retrieved score");
                                          return;
                                      }
                                      Log("Retrieved " + std::to_string(scores.size()) + " scores");
                                      const std::string me = PlayGamesPlatform::localUserId();
                                      // The rank is known only if the player is among the loaded
                                      // scores; otherwise the callback is not called. An empty
                                      // local id matches nothing, so an entry with an empty user
                                      // id is not taken for the player. The return after the first
                                      // match keeps the answer to one call.
                                      for (const auto& s : scores)
                                          if (!me.empty() && s.userId == me) {
                                              if (rank) rank(s.rank);
                                              return;
                                          }
                                  });
}

void LeaderBoardManager::PostHighScoreToLeaderBoard(int hiScore, const std::string& gPGSId) {
    PostHighScoreToLeaderBoardAndroid(hiScore, gPGSId);
}

void LeaderBoardManager::PostHighScoreToLeaderBoardAndroid(int hiScore, const std::string& gPGSId) {
    if (!PlayGamesPlatform::IsAuthenticated()) return;
    PlayGamesPlatform::ReportScore(
        hiScore, gPGSId, [](bool success) { Log(success ? "post hi score sucess" : "fail post hi score"); });
}

void LeaderBoardManager::ShowLeaderBoard(const std::string& gPGSId) {
    ShowLeaderBoardAndroid(gPGSId);
}

void LeaderBoardManager::ShowLeaderBoardAndroid(const std::string& gPGSId) {
    if (!Utilities::IsInternetAvailable() || !PlayGamesPlatform::IsAuthenticated()) return;
    PlayGamesPlatform::ShowLeaderboardUI(gPGSId);
}

std::string LeaderBoardManager::BoardIdOf(const Song& song) {
    if (!song.LeaderboardGPGSId.empty()) return song.LeaderboardGPGSId;
    if (song.Path.empty()) return "";
    const std::string ext = ".mp3";
    // The test is case-sensitive and wants at least one character before the extension: "tune.mp3"
    // gives "board_tune", while "tune.MP3" stays "board_tune.MP3" and a bare ".mp3" (4 characters,
    // not more than 4) gives "board_.mp3".
    const bool mp3 = song.Path.size() > ext.size() && song.Path.ends_with(ext);
    return "board_" + (mp3 ? song.Path.substr(0, song.Path.size() - ext.size()) : song.Path);
}
