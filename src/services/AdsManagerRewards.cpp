// What each rewarded video pays, and to whom. Every row first asks whether the screen that
// asked is still there: a reward that arrives after its screen closed is logged and dropped.

#include <algorithm>

#include "data/AchievementData.h"
#include "data/GSetting.h"
#include "data/PlayerData.h"
#include "data/RemoteCfg.h"
#include "engine/core/Log.h"
#include "services/AdsManager.h"
#include "services/AnalyticHelper.h"
#include "songs/SuperpoweredSDK.h"
#include "ui/UISupport.h"

AdsLinks& AdsLinks::slots() {
    static AdsLinks links;
    return links;
}

namespace {

bool Present(const AdsLinks::Screen& screen) {
    return screen.present && screen.present();
}

void Call(const std::function<void()>& fn) {
    if (fn) fn();
}

// Runs the handlers when the screen is there; otherwise says why nothing happened.
template <class... Fns>
void ToScreen(const AdsLinks::Screen& screen, const char* screenName, VIDEOREWARD reward, const Fns&... fns) {
    if (!Present(screen)) {
        engine::Log(std::string("Reward ") + std::string(EnumName(reward)) + ": " + screenName +
                    " is gone, nothing granted");
        return;
    }
    (Call(fns), ...);
}

}  // namespace

void AdsManager::Reward(VIDEOREWARD reward) {
    engine::Log(std::string(EnumName(reward)));
    AdsLinks& l = AdsLinks::slots();
    switch (reward) {
        case VIDEOREWARD::BUY_ITEM:
            if (!currItem) {
                engine::Log("Reward BUY_ITEM: no shop row recorded, nothing granted");
            } else if (!UISupport::Instance) {
                engine::Log("Reward BUY_ITEM: no interface service, nothing granted");
            } else {
                UISupport::Instance->OnPayFinish(*currItem);
            }
            break;
        case VIDEOREWARD::UNLOCK_BALL:
            ToScreen(l.shop, "the shop", reward, l.onBallUnlockAdsDone);
            break;
        case VIDEOREWARD::UNLOCK_ROAD:
            ToScreen(l.shop, "the shop", reward, l.onRoadUnlockAdsDone);
            break;
        case VIDEOREWARD::UNLOCK_SONG:
            RewardUnlockSong();
            break;
        case VIDEOREWARD::CONTINUE:
            ToScreen(l.continuePlay, "the continue popup", reward, l.onContinueAdsDone);
            break;
        case VIDEOREWARD::X2_DIAMOND:
            ToScreen(l.dailyReward, "the daily reward", reward, l.onDailyRewardAdsDone);
            break;
        case VIDEOREWARD::TRYPLAY:
            RewardTryPlay();
            break;
        case VIDEOREWARD::TRYPLAY_REPLAY:
            ToScreen(l.endGame, "the results window", reward, l.onTryPlayReplayAdsDone);
            break;
        case VIDEOREWARD::MISTERY_OPEN:
            ToScreen(l.misteryBox, "the mystery box", reward, l.setRewardMisteryBoxAds,
                     l.onMisteryOpenAdsDone);
            break;
        case VIDEOREWARD::MISTERY_X2:
            ToScreen(l.misteryBox, "the mystery box", reward, l.setRewardMisteryBoxAds, l.onMisteryX2AdsDone);
            break;
        case VIDEOREWARD::NEW_SONG_UNLOCK:
            ToScreen(l.endGame, "the results window", reward, l.onNewSongUnlockAdsDone);
            break;
        case VIDEOREWARD::X2_CHALLENGE:
            ToScreen(l.challenge, "the challenge window", reward, l.onChallengeDoubleRewardsDone);
            break;
        case VIDEOREWARD::X2_NOTE_EVENT:
            ToScreen(l.noteEvent, "the music event", reward, l.onNoteEventAdsDone);
            break;
        case VIDEOREWARD::UNLOCK_THEME:
        case VIDEOREWARD::GET_DIAMOND:
        case VIDEOREWARD::SKIPABLE_ENDGAME:
        case VIDEOREWARD::SKIPABLE:
        case VIDEOREWARD::TEST:
            break;
    }
}

void AdsManager::RewardUnlockSong() {
    AdsLinks& l = AdsLinks::slots();
    if (Present(l.challenge) && l.challengeWaitsForUnlock && l.challengeWaitsForUnlock()) {
        Call(l.onChallengeUnlockLevelDone);
        return;
    }
    // The song item sets the path just before it asks; an empty or unknown path (a stale
    // request whose screen went away) unlocks nothing.
    const std::string path = videoUnlockLevel;
    auto song = std::find_if(GSetting::ListSong.begin(), GSetting::ListSong.end(),
                             [&](const Song& s) { return s.Path == path; });
    if (path.empty() || song == GSetting::ListSong.end()) {
        engine::Log("Reward UNLOCK_SONG: no song \"" + path + "\" to unlock, nothing granted");
        return;
    }
    if (!PlayerData::Instance) {
        engine::Log("Reward UNLOCK_SONG: no save, nothing granted");
        return;
    }
    PlayerData::Instance->UnlockLevel(path);
    AchievementData::SetInt(AchievementType::UNLOCK_SONG_BY_ADS,
                            AchievementData::GetInt(AchievementType::UNLOCK_SONG_BY_ADS) + 1);
    AnalyticHelper::Item_Buy(song->Name, "SONG", 0, Currency::ADS);
    if (!Present(l.home)) return;
    if (l.homeLoadSong) l.homeLoadSong(false);
    if (l.homePlaySong) l.homePlaySong(path, true);
}

void AdsManager::RewardTryPlay() {
    GSetting::IsTryPlay = true;
    GSetting::TryPlayCount = RemoteCfg::GetInt(RemoteKey::TryPlayPerAds) - 1;
    Call(AdsLinks::slots().recycleFileObjects);
    GSetting::AllFileObject.clear();
    if (SuperpoweredSDK::Instance) SuperpoweredSDK::Instance->SmoothStop(0.5f);
    if (PlayerData::Instance) PlayerData::Instance->SetLastSongId(GSetting::SelectedPath);
    if (UISupport::Instance)
        UISupport::Instance->LoadLevel(UISupport::SCENE_GAME);
    else
        engine::Log("Reward TRYPLAY: no interface service to change scene");
}
