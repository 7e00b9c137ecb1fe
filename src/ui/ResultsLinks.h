#pragma once
// What the results, revive and pause screens ask of services that are built elsewhere: the
// video service, leaderboards, challenges, the mystery box, the screenshot share. Each slot
// has a harmless default (noted beside it); the owners fill them when they start, tests fill
// them with fakes.

#include <functional>
#include <string>

#include "services/ServiceEnums.h"

class ResultsLinks {
public:
    // A rewarded video for one of these screens. Empty: granted at once, as with ads off.
    std::function<void(VIDEOREWARD type)> showRewardAds;
    std::function<void()> requestInterstitial;                                                 // logged
    std::function<void(int score, const std::string& board)> postHighScore;                    // logged
    std::function<void(int score)> checkChallenge;                                             // logged
    std::function<void()> challengeInit;                                                       // logged
    std::function<bool()> misteryPaidByVideo;                                                  // false
    std::function<void(const std::string& subject, const std::string& text)> shareScreenshot;  // logged

    static ResultsLinks& slots();

    static void ShowRewardAds(VIDEOREWARD type);
    static void RequestInterstitial();
    static void PostHighScore(int score, const std::string& board);
    static void CheckChallenge(int score);
    static void ChallengeInit();
    static bool MisteryPaidByVideo();
    static void ShareScreenshot(const std::string& subject, const std::string& text);
};
