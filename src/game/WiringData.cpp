/*
 * Fills the slots through which the save, the catalogue stores, the configuration and the song
 * files call up into the interface, the home screen, sound and analytics. ConnectDataLinks puts
 * small lambdas into shared hook objects, and CheckDataLinks later asks those same objects to
 * report on their links. A lambda that goes through an instance looks it up at the moment of the
 * call, so no screen has to exist while the links are being filled. When the instance is absent,
 * the call does nothing or leaves a line in the log.
 */
#include "game/Wiring.h"

#include <string>

#include "data/AchievementData.h"
#include "data/Configuration.h"
#include "data/PlayerDataHooks.h"
#include "data/ShopData.h"
#include "data/SongItemData.h"
#include "engine/core/Log.h"
#include "run/GameController.h"
#include "services/AdsManager.h"
#include "services/AnalyticHelper.h"
#include "songs/FileDownloader.h"
#include "songs/SongsHooks.h"
#include "songs/SoundManager.h"
#include "songs/SuperpoweredSDK.h"
#include "ui/HomeController.h"
#include "ui/InitController.h"
#include "ui/UISupport.h"

namespace {

// Null while no interface service is alive, so the callers test the result before using it.
UISupport* Interface() {
    return UISupport::Instance.get();
}

// A catalogue store that has loaded raises its flag on the start-up controller.
std::function<void()> MarkLoaded(bool InitController::*flag) {
    // The lambda keeps only the pointer to member and finds the controller when the store reports.
    // A load that ends with no controller present sets no flag.
    return [flag] {
        if (InitController* init = InitController::Instance.get()) init->*flag = true;
    };
}

void ConnectSave() {
    PlayerDataHooks& save = PlayerDataHooks::slots();
    save.showCurrency = [] {
        if (Interface()) Interface()->ShowCurrency();
    };
    save.showLiveCountDown = [](const std::string& text, bool unlimited) {
        if (Interface()) Interface()->ShowLiveCountDown(text, unlimited);
    };
    save.showReceiveSpecial = [](Currency type, int id) {
        if (Interface()) Interface()->ShowReceiveSpecial(type, id);
    };
    save.hideOverlay = [] {
        if (Interface()) Interface()->HideOverlay();
    };
    save.isHomePresent = [] { return HomeController::Present(); };
    save.homeLoadChallenge = [] {
        if (HomeController::Instance) HomeController::Instance->LoadChallenge();
    };
    save.loadLanguageData = [] { return FileDownloader::LoadLanguageData(); };
    // The volume reaches the player only if it exists at this moment; nothing here keeps the value
    // for a later instance.
    save.setMusicVolume = [](float volume) {
        if (SuperpoweredSDK::Instance) SuperpoweredSDK::Instance->SetVolume(volume);
    };
    save.setSoundVolume = [](float volume) {
        if (SoundManager::instance) SoundManager::instance->soundVolume = volume;
    };
    save.musicEventUnlockEventSong = [](const std::string& songName) {
        AnalyticHelper::MusicEventUnlockEventSong(songName);
    };
}

void ConnectStores() {
    SongItemData::hooks().onLoaded = MarkLoaded(&InitController::loadedSongData);
    ShopData::hooks().onLoaded = MarkLoaded(&InitController::loadedShopData);
    auto& achievements = AchievementData::hooks();
    achievements.onCatalogueLoaded = MarkLoaded(&InitController::loadedAchievementData);
    achievements.showNotice = [](const Achievement* single) {
        // A true answer leaves isShowing alone, so only the path on which no notice appeared
        // clears it here.
        if (Interface() && Interface()->ShowAchievementNotice(single)) return;
        // Nothing came on screen: later unlocks must not wait for a toast that never closes.
        engine::Log("Achievement notice: not shown");
        if (AchievementData::Instance) AchievementData::Instance->isShowing = false;
    };
    achievements.onSongCounter = [](AchievementType type) { AnalyticHelper::ReportSongCounter(type); };
    // These two slots are static members of Configuration itself, not fields of a hooks object
    // like those above.
    Configuration::reportGameLoaded = [](bool isFirstGame) { AnalyticHelper::GameLoaded(isFirstGame); };
    Configuration::setNextAdsTime = [](int option) {
        if (AdsManager::instance) AdsManager::instance->SetNextAdsTime(option);
    };
}

void ConnectSongs() {
    SongsHooks& songs = SongsHooks::slots();
    songs.loadResourceDone = [] {
        if (Interface()) Interface()->LoadResourceDone();
    };
    songs.showNotice = [](const std::string& text) {
        if (Interface()) Interface()->ShowNoticeMessage(text);
    };
    songs.downloadFailed = [](const std::string& path, const std::string& error, int attempts) {
        AnalyticHelper::DownloadFailed(path, error, attempts);
    };
    // The charts of a loaded song go to the run director of the game scene.
    songs.prepareGamePlay = [](const SongsHooks::Chart& easy, const SongsHooks::Chart& normal,
                               const SongsHooks::Chart& advance) {
        // Without a run director the three charts are dropped and only the log line tells of it.
        if (GameController::Instance)
            GameController::Instance->PrepareGamePlay(easy, normal, advance);
        else
            engine::Log("PrepareGamePlay: no game controller");
    };
    songs.reloadHomeSongs = [] {
        if (HomeController::Instance) HomeController::Instance->LoadSong(true);
    };
}

}  // namespace

// The three helpers fill different slots, so their order is free.
void ConnectDataLinks() {
    ConnectSave();
    ConnectStores();
    ConnectSongs();
}

// Visits the six owners filled above. An owner added to a Connect helper needs its line here too,
// or its empty links go unreported.
void CheckDataLinks(links::LinkCheck& check) {
    PlayerDataHooks::slots().CheckLinks(check);
    SongItemData::hooks().CheckLinks(check);
    ShopData::hooks().CheckLinks(check);
    AchievementData::hooks().CheckLinks(check);
    Configuration::CheckLinks(check);
    SongsHooks::slots().CheckLinks(check);
}
