/*
 * Forwards requests from the end-of-run screens to a function slot when one is filled, and
 * otherwise falls back. The two video requests try the ad service next; the others write a log
 * line or answer false. The slots sit in one shared object and are looked up at each call, so
 * filling or emptying one takes effect from the next request.
 */
#include "ui/ResultsLinks.h"

#include "engine/core/Log.h"
#include "services/AdsManager.h"
#include "ui/RunScreens.h"

ResultsLinks& ResultsLinks::slots() {
    static ResultsLinks links;
    return links;
}

void ResultsLinks::ShowRewardAds(VIDEOREWARD type) {
    if (auto& show = slots().showRewardAds) {
        show(type);
        return;
    }
    if (AdsManager::instance) {
        AdsManager::instance->ShowRewardAds(type);
        return;
    }
    engine::Log("ShowRewardAds: no video service, granted at once");
    // The reward is delivered before this call returns, so a caller must be ready for its screen
    // to change during the request.
    RunScreens::Reward(type);
}

void ResultsLinks::RequestInterstitial() {
    if (auto& request = slots().requestInterstitial)
        request();
    else if (AdsManager::instance)
        AdsManager::instance->RequestInterstitialVideo();
    else
        engine::Log("RequestInterstitialVideo: no video service");
}

void ResultsLinks::PostHighScore(int score, const std::string& board) {
    if (auto& post = slots().postHighScore)
        post(score, board);
    else
        engine::Log("PostHighScoreToLeaderBoard " + std::to_string(score) + " " + board);
}

void ResultsLinks::CheckChallenge(int score) {
    if (auto& check = slots().checkChallenge)
        check(score);
    else
        engine::Log("CheckChallenge " + std::to_string(score) + ": no challenge screen");
}

void ResultsLinks::ChallengeInit() {
    if (auto& init = slots().challengeInit)
        init();
    else
        engine::Log("ChallengeUI: no challenge screen");
}

bool ResultsLinks::MisteryPaidByVideo() {
    auto& paid = slots().misteryPaidByVideo;
    // The slot is tested first because calling an empty std::function throws.
    return paid && paid();
}

void ResultsLinks::ShareScreenshot(const std::string& subject, const std::string& text) {
    if (auto& share = slots().shareScreenshot)
        share(subject, text);
    else
        engine::Log("ShareScreenshot: " + subject + " / " + text);
}
