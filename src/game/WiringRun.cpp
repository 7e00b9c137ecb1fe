/*
 * Connects the run's outgoing calls to the interface service, the results window and the mystery
 * box window. Each link tests for its target when called, so the run can go on in a scene that
 * lacks it.
 */
#include "data/LocalizationManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/Wiring.h"
#include "run/InfiniteRun.h"
#include "run/RunLinks.h"
#include "ui/EndGame.h"
#include "ui/MisteryBoxReward.h"
#include "ui/UISupport.h"

namespace {

// Three names are shown as localised notices, any other opens a popup: DISK_FULL shows the text
// stored under the key DISK_FULL.
void ShowPopup(const std::string& name) {
    if (!UISupport::Instance) return engine::Log("popup " + name + ": no interface service");
    // The run names its error notices like popups.
    if (name == "READ_ERROR" || name == "DOWNLOAD_ERROR" || name == "DISK_FULL")
        UISupport::Instance->ShowNoticeMessage(LocalizationManager::GetString(name));
    else
        UISupport::Instance->ShowPopup(name, 0);
}

void EndGameInit() {
    // A song that never got its road (the read-error path) has nothing to settle: its notice
    // leads home when closed.
    if (!InfiniteRun::Instance || !InfiniteRun::Instance->isBuilt() || !EndGame::Instance) {
        engine::Log("results: no run to settle");
        // With an interface service the closing notice changes the scene, so this jump covers only
        // its absence, and only if the home scene exists.
        if (!UISupport::Instance && engine::World::Current().HasScene(UISupport::SCENE_HOME))
            engine::World::Current().LoadScene(UISupport::SCENE_HOME);
        return;
    }
    EndGame::Instance->Init();
}

}  // namespace

void ConnectRunLinks() {
    RunServices& run = RunServices::slots();
    run.showPopup = ShowPopup;
    run.endGameInit = EndGameInit;
    // A missing window counts as not shown.
    run.endGameWindowShown = [] { return EndGame::Instance && EndGame::Instance->isShown(); };
    run.resetEndGameAds = [] {
        if (EndGame::Instance) EndGame::Instance->showAdsCount = 0;
    };
    run.loadLevelDone = [] {
        if (UISupport::Instance) UISupport::Instance->LoadLevelDone();
    };
    run.misteryBoxRewardInit = [] {
        if (MisteryBoxReward::Instance)
            MisteryBoxReward::Instance->Init();
        else
            engine::Log("MisteryBoxReward: no window in this scene");
    };
}

void CheckRunLinks(links::LinkCheck& check) {
    RunServices::slots().CheckLinks(check);
}
