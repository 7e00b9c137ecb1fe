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

// The one shared set of links, built on the first call. Reward, RewardUnlockSong and RewardTryPlay
// read their slots from here at the moment a reward arrives, so a link filled later than startup
// is still found.
AdsLinks& AdsLinks::slots() {
    static AdsLinks links;
    return links;
}

// Hands every slot to the check under its full name. The same strings are passed to links::Call by
// the reward code below, so a renamed slot must change in both places to be reported alike. A
// screen's present question is a row of its own, separate from the handlers it guards.
void AdsLinks::CheckLinks(links::LinkCheck& check) const {
    check("AdsLinks.shop.present", shop.present);
    check("AdsLinks.onBallUnlockAdsDone", onBallUnlockAdsDone);
    check("AdsLinks.onRoadUnlockAdsDone", onRoadUnlockAdsDone);
    check("AdsLinks.challenge.present", challenge.present);
    check("AdsLinks.challengeWaitsForUnlock", challengeWaitsForUnlock);
    check("AdsLinks.onChallengeUnlockLevelDone", onChallengeUnlockLevelDone);
    check("AdsLinks.onChallengeDoubleRewardsDone", onChallengeDoubleRewardsDone);
    check("AdsLinks.continuePlay.present", continuePlay.present);
    check("AdsLinks.onContinueAdsDone", onContinueAdsDone);
    check("AdsLinks.dailyReward.present", dailyReward.present);
    check("AdsLinks.onDailyRewardAdsDone", onDailyRewardAdsDone);
    check("AdsLinks.endGame.present", endGame.present);
    check("AdsLinks.onTryPlayReplayAdsDone", onTryPlayReplayAdsDone);
    check("AdsLinks.onNewSongUnlockAdsDone", onNewSongUnlockAdsDone);
    check("AdsLinks.misteryBox.present", misteryBox.present);
    check("AdsLinks.setRewardMisteryBoxAds", setRewardMisteryBoxAds);
    check("AdsLinks.onMisteryOpenAdsDone", onMisteryOpenAdsDone);
    check("AdsLinks.onMisteryX2AdsDone", onMisteryX2AdsDone);
    check("AdsLinks.noteEvent.present", noteEvent.present);
    check("AdsLinks.onNoteEventAdsDone", onNoteEventAdsDone);
    check("AdsLinks.home.present", home.present);
    check("AdsLinks.homeLoadSong", homeLoadSong);
    check("AdsLinks.homePlaySong", homePlaySong);
    check("AdsLinks.recycleFileObjects", recycleFileObjects);
    check("AdsLinks.showNotice", showNotice);
    check("AdsLinks.showOverlay", showOverlay);
    check("AdsLinks.payFinish", payFinish);
    check("AdsLinks.loadGameScene", loadGameScene);
}

namespace {

// A screen's link with the name it is reported by when empty.
struct Handler {
    // A reference, not a copy: a Handler is a temporary that lives for one ToScreen call, while
    // the slot it points at belongs to the static AdsLinks and outlives it.
    const std::function<void()>& link;
    const char* name;
};

// Runs the handlers when the screen is there; otherwise says why nothing happened.
template <class... Handlers>
void ToScreen(const AdsLinks::Screen& screen, const char* presentName, const char* screenName,
              VIDEOREWARD reward, const Handlers&... handlers) {
    // Asked once, before the first handler, and not repeated between handlers. The false is the
    // answer taken when the link is empty, so a screen that was never linked counts as gone. The
    // handlers then run from left to right in the order the caller lists them.
    if (!links::Call(screen.present, presentName, false)) {
        engine::Log(std::string("Reward ") + std::string(EnumName(reward)) + ": " + screenName +
                    " is gone, nothing granted");
        return;
    }
    (links::Call(handlers.link, handlers.name), ...);
}

}  // namespace

// Picks the receiver for one finished video. Most rows go through ToScreen and leave the payment
// itself to the screen's own handler; UNLOCK_SONG and TRYPLAY have their own methods because they
// change the save or the game state directly.
void AdsManager::Reward(VIDEOREWARD reward) {
    engine::Log(std::string(EnumName(reward)));
    AdsLinks& l = AdsLinks::slots();
    switch (reward) {
        case VIDEOREWARD::BUY_ITEM:
            // This row depends on the recorded shop row instead of an open screen. The test must
            // come first because currItem is dereferenced to pass the item on to payFinish.
            if (!currItem) {
                engine::Log("Reward BUY_ITEM: no shop row recorded, nothing granted");
            } else {
                links::Call(l.payFinish, "AdsLinks.payFinish", *currItem);
            }
            break;
        case VIDEOREWARD::UNLOCK_BALL:
            ToScreen(l.shop, "AdsLinks.shop.present", "the shop", reward,
                     Handler{l.onBallUnlockAdsDone, "AdsLinks.onBallUnlockAdsDone"});
            break;
        case VIDEOREWARD::UNLOCK_ROAD:
            ToScreen(l.shop, "AdsLinks.shop.present", "the shop", reward,
                     Handler{l.onRoadUnlockAdsDone, "AdsLinks.onRoadUnlockAdsDone"});
            break;
        case VIDEOREWARD::UNLOCK_SONG:
            RewardUnlockSong();
            break;
        case VIDEOREWARD::CONTINUE:
            ToScreen(l.continuePlay, "AdsLinks.continuePlay.present", "the continue popup", reward,
                     Handler{l.onContinueAdsDone, "AdsLinks.onContinueAdsDone"});
            break;
        case VIDEOREWARD::X2_DIAMOND:
            ToScreen(l.dailyReward, "AdsLinks.dailyReward.present", "the daily reward", reward,
                     Handler{l.onDailyRewardAdsDone, "AdsLinks.onDailyRewardAdsDone"});
            break;
        case VIDEOREWARD::TRYPLAY:
            RewardTryPlay();
            break;
        case VIDEOREWARD::TRYPLAY_REPLAY:
            ToScreen(l.endGame, "AdsLinks.endGame.present", "the results window", reward,
                     Handler{l.onTryPlayReplayAdsDone, "AdsLinks.onTryPlayReplayAdsDone"});
            break;
        case VIDEOREWARD::MISTERY_OPEN:
            // Two handlers, and their order matters to the box: setRewardMisteryBoxAds runs before
            // the one that opens it. Both are skipped together when the box is gone.
            ToScreen(l.misteryBox, "AdsLinks.misteryBox.present", "the mystery box", reward,
                     Handler{l.setRewardMisteryBoxAds, "AdsLinks.setRewardMisteryBoxAds"},
                     Handler{l.onMisteryOpenAdsDone, "AdsLinks.onMisteryOpenAdsDone"});
            break;
        case VIDEOREWARD::MISTERY_X2:
            // The same first step as MISTERY_OPEN; only the second handler differs, so a change to
            // the shared step affects both rows.
            ToScreen(l.misteryBox, "AdsLinks.misteryBox.present", "the mystery box", reward,
                     Handler{l.setRewardMisteryBoxAds, "AdsLinks.setRewardMisteryBoxAds"},
                     Handler{l.onMisteryX2AdsDone, "AdsLinks.onMisteryX2AdsDone"});
            break;
        case VIDEOREWARD::NEW_SONG_UNLOCK:
            ToScreen(l.endGame, "AdsLinks.endGame.present", "the results window", reward,
                     Handler{l.onNewSongUnlockAdsDone, "AdsLinks.onNewSongUnlockAdsDone"});
            break;
        case VIDEOREWARD::X2_CHALLENGE:
            ToScreen(l.challenge, "AdsLinks.challenge.present", "the challenge window", reward,
                     Handler{l.onChallengeDoubleRewardsDone, "AdsLinks.onChallengeDoubleRewardsDone"});
            break;
        case VIDEOREWARD::X2_NOTE_EVENT:
            ToScreen(l.noteEvent, "AdsLinks.noteEvent.present", "the music event", reward,
                     Handler{l.onNoteEventAdsDone, "AdsLinks.onNoteEventAdsDone"});
            break;
        // These kinds pay nothing here; the only trace they leave is the name logged at the top of
        // the method. They are spelled out instead of using a default, which lets a compiler warn
        // when a new kind has no row.
        case VIDEOREWARD::UNLOCK_THEME:
        case VIDEOREWARD::GET_DIAMOND:
        case VIDEOREWARD::SKIPABLE_ENDGAME:
        case VIDEOREWARD::SKIPABLE:
        case VIDEOREWARD::TEST:
            break;
    }
}

// Settles who asked for the unlock. A challenge window that is both present and waiting takes the
// reward and ends the method, so videoUnlockLevel is not even read. Otherwise the song named by
// that path is unlocked in the save, and the home screen is told if it is there.
void AdsManager::RewardUnlockSong() {
    AdsLinks& l = AdsLinks::slots();
    if (links::Call(l.challenge.present, "AdsLinks.challenge.present", false) &&
        links::Call(l.challengeWaitsForUnlock, "AdsLinks.challengeWaitsForUnlock", false)) {
        links::Call(l.onChallengeUnlockLevelDone, "AdsLinks.onChallengeUnlockLevelDone");
        return;
    }
    // The song item sets the path just before it asks; an empty or unknown path (a stale
    // request whose screen went away) unlocks nothing.
    const std::string path = videoUnlockLevel;
    // An exact match on Path. The iterator is used again for song->Name after the unlock, so
    // nothing called in between may add to or rebuild ListSong.
    auto song = std::find_if(GSetting::ListSong.begin(), GSetting::ListSong.end(),
                             [&](const Song& s) { return s.Path == path; });
    // The empty path is tested separately so that a list entry with an empty Path could not be
    // unlocked by a request that names no song.
    if (path.empty() || song == GSetting::ListSong.end()) {
        engine::Log("Reward UNLOCK_SONG: no song \"" + path + "\" to unlock, nothing granted");
        return;
    }
    // Checked before any effect: without a save there is no unlock, no achievement and no purchase
    // event, so the three cannot disagree.
    if (!PlayerData::Instance) {
        engine::Log("Reward UNLOCK_SONG: no save, nothing granted");
        return;
    }
    PlayerData::Instance->UnlockLevel(path);
    AchievementData::Raise(AchievementType::UNLOCK_SONG_BY_ADS);
    // The price is 0 because the video paid for the song, and Currency::ADS makes Item_Buy report
    // a value of 0 as well.
    AnalyticHelper::Item_Buy(song->Name, "SONG", 0, Currency::ADS);
    // The unlock is already done at this point. A missing home screen only skips the reload and
    // the playing of the song.
    if (!links::Call(l.home.present, "AdsLinks.home.present", false)) return;
    links::Call(l.homeLoadSong, "AdsLinks.homeLoadSong", /*isFirst=*/false);
    links::Call(l.homePlaySong, "AdsLinks.homePlaySong", path, true);
}

// Starts a trial run of the selected song: sets the trial state, lets go of the current file
// objects, fades the music, records the song as the last one and loads the game scene. The scene
// load comes last, after all the state above has been set.
void AdsManager::RewardTryPlay() {
    GSetting::IsTryPlay = true;
    // One try is taken off at once for the run that starts below. With a configured value of 3,
    // the count left is 2; with 1 it is 0.
    GSetting::TryPlayCount = RemoteCfg::GetInt(RemoteKey::TryPlayPerAds) - 1;
    AdsLinks& l = AdsLinks::slots();
    // Called while AllFileObject still holds its entries; clearing the list first would leave the
    // recycling nothing to find there.
    links::Call(l.recycleFileObjects, "AdsLinks.recycleFileObjects");
    GSetting::AllFileObject.clear();
    // The player and the save are each optional; a missing one skips its own step and the scene is
    // still loaded.
    if (SuperpoweredSDK::Instance) SuperpoweredSDK::Instance->SmoothStop(0.5f);
    if (PlayerData::Instance) PlayerData::Instance->SetLastSongId(GSetting::SelectedPath);
    links::Call(l.loadGameScene, "AdsLinks.loadGameScene");
}
