// The results window's buttons and the video rewards that come back to it.
#include "data/AchievementData.h"
#include "data/GSetting.h"
#include "data/LocalizationManager.h"
#include "data/PlayerData.h"
#include "data/RemoteCfg.h"
#include "data/SongItemData.h"
#include "engine/core/Log.h"
#include "run/GameController.h"
#include "run/InfiniteRun.h"
#include "services/AnalyticHelper.h"
#include "songs/SoundManager.h"
#include "ui/EndGame.h"
#include "ui/RunScreenSupport.h"
#include "ui/RunScreens.h"
#include "ui/ScreenShot.h"
#include "ui/UISupport.h"

using engine::Log;
using namespace run_screens;

namespace {
// Takes one life with no check of its own, so a caller has to ask CanSpendLife first, as
// BtnReplay_Click and PlaySong do.
void SpendLife(PlayerData& save) {
    save.SetIntValue("PlayerLive", save.Live - 1);
}
}  // namespace

// The sound and the Click call come before the guard, so a second tap still runs them but starts
// no second scene change.
void EndGame::BtnHome_Click() {
    SoundManager::Play(SoundKey::CLICK);
    Click("game_end_home");
    if (leaving_) return;  // one scene change per tap
    leaving_ = true;
    HideOverlay();
    UISupport::SetHeaderShown(false);
    GSetting::IsTryPlay = false;
    GSetting::IsFirstPlay = false;
    if (InfiniteRun::Instance) InfiniteRun::Instance->Clear(true);
    LoadLevel(UISupport::SCENE_HOME);
}

void EndGame::BtnReplay_Click() {
    SoundManager::Play(SoundKey::CLICK);
    Click("game_end_replay");
    // closing_ marks a window that is going away for a replay in the same scene, leaving_ one
    // whose scene is being changed. Either one ends the handler here.
    if (closing_ || leaving_) return;
    if (GSetting::IsTryPlay) {
        GSetting::TryPlayCount -= 1;
        AnalyticHelper::Song_Try_Replay(song_);
    }
    if (!CanSpendLife()) {
        OpenCurrencyShop(static_cast<int>(Currency::LIVE));
        return;
    }
    // Set only after the life check, so a player who was sent to the shop can come back and tap
    // Replay again.
    closing_ = true;
    UISupport::SetHeaderShown(false);
    if (PlayerData* save = Save()) SpendLife(*save);
    AchievementData::Raise(AchievementType::SONG_START);
    if (GameController::Instance) GameController::Instance->Replay();
    HideOverlay();
    Close();
}

// Only asks for the video. The replay itself is started in OnTryPlayReplayAdsDone, and closing_
// stays clear until then.
void EndGame::BtnReplayAds_Click() {
    SoundManager::Play(SoundKey::BUY);
    AnalyticHelper::Song_Try_Replay(song_);
    Click("song_try_replay");
    if (closing_ || leaving_) return;
    RunScreens::ShowRewardAds(VIDEOREWARD::TRYPLAY_REPLAY);
}

void EndGame::BtnShare_Click() {
    SoundManager::Play(SoundKey::CLICK);
    Click("game_end_share");
    ScreenShot::Instance().ShareScreenshot(LocalizationManager::GetString("ScreenShotSubject"),
                                           LocalizationManager::GetString("ScreenShotText"));
}

// Pays for the offered song and plays it at once. The currency picks both the save key and the
// balance: a price of 300 against 500 gold stores 200 under "PlayerGold". The ADS case returns
// early, as its unlock is done in OnNewSongUnlockAdsDone.
void EndGame::BtnNewSongUnlock_Click() {
    SoundManager::Play(SoundKey::BUY);
    Click("game_end_unlock_new_song");
    if (!newSong || leaving_) return;
    PlayerData* save = Save();
    const char* key = nullptr;
    int balance = 0;
    switch (newSong->PriceType) {
        case Currency::GOLD:
            key = "PlayerGold";
            balance = save ? save->Gold : 0;
            break;
        case Currency::DIAMOND:
            key = "PlayerDiamond";
            balance = save ? save->Diamond : 0;
            break;
        case Currency::LIVE:
            key = "PlayerLive";
            balance = save ? save->Live : 0;
            break;
        case Currency::ADS:
            RunScreens::ShowRewardAds(VIDEOREWARD::NEW_SONG_UNLOCK);
            return;
        default:
            return;
    }
    // Without a save the balance is 0 and the tap ends in the shop, even for a price of 0.
    if (!save || balance < newSong->Price) {
        OpenCurrencyShop(static_cast<int>(newSong->PriceType));
        return;
    }
    save->SetIntValue(key, balance - newSong->Price);
    // The unlock has to come before BtnNewSongPlay_Click, because PlaySong refuses a path that
    // IsUnlocked denies.
    save->UnlockLevel(newSong->Path);
    Show(btnNewSongPlay, true);
    Show(btnNewSongUnlock, false);
    BtnNewSongPlay_Click();
}

void EndGame::BtnNewSongPlay_Click() {
    SoundManager::Play(SoundKey::CLICK);
    GSetting::IsFirstPlay = false;
    Click("game_end_play_new_song");
    if (newSong) PlaySong(newSong->Path);
}

// An index past the list is ignored, so the second slot's button does nothing when one song was
// unlocked.
void EndGame::PlayUnlocked(size_t index) {
    if (index >= unlockedSong.size()) return;
    Log(unlockedSong[index].Path);
    PlaySong(unlockedSong[index].Path);
}

void EndGame::BtnPlayUnlockedSong1_Click() {
    PlayUnlocked(0);
}

void EndGame::BtnPlayUnlockedSong2_Click() {
    PlayUnlocked(1);
}

void EndGame::BtnBuySong_Click() {
    SoundManager::Play(SoundKey::CLICK);
    Log(iap);
}

// The common way into another song, for the offer and the unlocked slots alike. It refuses locked
// songs and repeated taps, then takes a life, stores the choice and loads the game scene.
void EndGame::PlaySong(const std::string& songPath) {
    SoundManager::Play(SoundKey::CLICK);
    GSetting::IsFirstPlay = false;
    if (!IsUnlocked(songPath) || isPlayClick || leaving_) return;
    isPlayClick = true;
    if (!CanSpendLife()) {
        OpenCurrencyShop(static_cast<int>(Currency::LIVE));
        // Cleared again on the way to the shop, otherwise every later tap on a song would be
        // refused.
        isPlayClick = false;
        return;
    }
    leaving_ = true;
    if (PlayerData* save = Save()) {
        SpendLife(*save);
        save->SetLastSongId(songPath);
    }
    UISupport::SetHeaderShown(false);
    if (InfiniteRun::Instance) InfiniteRun::Instance->Clear(true);
    GSetting::SelectedId = SongItemData::GetIndexByPath(songPath);
    GSetting::SelectedPath = songPath;
    SetCanShowAchievements(false);
    AchievementData::Raise(AchievementType::SONG_START);
    HideOverlay();
    LoadLevel(UISupport::SCENE_GAME);
    isPlayClick = false;
}

// Starts the replay that the video paid for, so no life is taken.
void EndGame::OnTryPlayReplayAdsDone() {
    if (closing_ || leaving_) return;
    closing_ = true;
    UISupport::SetHeaderShown(false);
    GSetting::IsTryPlay = true;
    // This replay already uses one of the granted tries: a setting of 3 leaves 2.
    GSetting::TryPlayCount = RemoteCfg::GetInt(RemoteKey::TryPlayPerAds) - 1;
    if (GameController::Instance) GameController::Instance->Replay();
    HideOverlay();
    Close();
}

// The offer and leaving_ are tested again because the window may have moved on while the video
// ran. No currency is taken, but playing the song still costs a life in PlaySong.
void EndGame::OnNewSongUnlockAdsDone() {
    if (!newSong || leaving_) return;
    if (PlayerData* save = Save()) save->UnlockLevel(newSong->Path);
    Show(btnNewSongPlay, true);
    Show(btnNewSongUnlock, false);
    BtnNewSongPlay_Click();
}
