#pragma once
// The day's song challenge window, a window of both scenes: the song, its three cap scores on
// a progress bar, the reward of each cap, and one way on at a time: start the song (a locked
// song is unlocked by a video first), claim the reached caps, or claim them doubled for a
// video. At home it opens from the challenge button (and by itself on the day's third visit);
// over the results it opens when the run reached a cap not yet claimed.
//
// Progress only grows: a run raises Cap, never lowers it; a claim (plain or doubled) moves
// Earn up to Cap and pays each cap between exactly once. Balances change at the claim; the
// icons and the receive popup only show what was paid.
//
//   ChallengeUI::Instance->Init();

#include <array>
#include <vector>

#include "data/Challenge.h"
#include "data/Enums.h"
#include "data/Song.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Text.h"
#include "services/ServiceEnums.h"
#include "ui/ChallengeUIAnimator.h"
#include "ui/SettingUI.h"

class ChallengeUI : public SettingUI {
public:
    ChallengeUI() = default;
    ChallengeUI(const ChallengeUI&) = default;

    static inline engine::Ref<ChallengeUI> Instance;
    static constexpr const char* kPrefabPath = "Prefabs/Home/ChallengeUI";
    static constexpr float kGrantGap = 0.75f;

    engine::Ref<engine::gui::Text> lbDescription;
    engine::Ref<engine::gui::Text> lbSongName;
    std::array<engine::Ref<engine::gui::Text>, 3> lbScores;
    std::array<engine::Ref<engine::gui::Image>, 3> sprPoints;
    std::array<engine::Ref<engine::gui::Image>, 3> sprEarnStatus;
    std::array<engine::Ref<ChallengeCapAnimator>, 3> aniEarnStatus;
    std::array<engine::Ref<engine::gui::Text>, 3> lbEarnValues;
    std::array<engine::Ref<engine::GameObject>, 3> objEarn;
    std::array<engine::Ref<engine::GameObject>, 3> objDone;
    engine::Ref<engine::gui::Image> sprFill;
    engine::Ref<engine::gui::Button> btnStartNow, btnClaim, btnDoubleRewards;
    Song currSong;
    int cap1 = 0, cap2 = 0, cap3 = 0;
    engine::Ref<engine::GameObject> objNoAds, objAds;
    bool isWaitAdsUnlock = false;
    Currency earnType1 = Currency::NONE;
    int earnValue1 = 0;
    Currency earnType2 = Currency::NONE;
    int earnValue2 = 0;
    bool isNeedActiveEffectWhenClose = false;
    engine::Ref<engine::gui::Button> btnCloseSub;

    // Opens the window for GSetting::CurrentChallenge; nothing (logged) without one or when the
    // song list does not hold its song.
    void Init();
    // A finished run of the selected song: raises the challenge's cap when it is the
    // challenge song.
    void CheckChallenge(int score, bool isResult);
    void OnUnlockLevelDone();
    void OnDoubleRewardsAdsDone();
    void EarnRewards();
    void EarnRewardsDouble(int multi);
    void SetEarn(Currency currency, int value);
    void LoadData();

    void BtnStartNow_Click();
    void BtnClaim_Click();
    void BtnDoubleRewards_Click();
    void BtnCloseSub_Click();

    // Shown and not on its way out.
    bool isOpen() const { return isShown() && !closing_; }

    // Opens the window of the current scene, or logs that there is none.
    static void Open();
    // The back key on the home: closes the open window; true when it did.
    static bool CloseByBackKey();
    // A reward popup's claim is done: the open window goes with it.
    static void LeaveIfOpen();

    static void RegisterPrefab();
    // Makes the window of the current scene on its own canvas (over the scene's screens, under
    // the interface service's popups) and fills the links that lead to it.
    static void AddToScene();

protected:
    // Becomes Instance while none is alive; finds its parts, wires its buttons, starts closed.
    void Awake() override;

private:
    void FindParts();
    // The current challenge as the save holds it (its record updated and saved).
    void Commit(const Challenge& challenge);
    bool FindSong(const std::string& path);
    engine::Routine AnimateCap(int i, float delay);
    engine::Routine Grant(int k, float delay, std::vector<CurrencyAmount> paid);
    engine::Routine CloseAfter(float delay);
    // The window goes; the celebration overlay comes back when this window hid it.
    void Leave();
    void PlayChallengeSong();
    void AskVideo(VIDEOREWARD reward);
    // The cap animations (stopped whenever the window is laid out again) and the grants'
    // flights and closing (stopped when the window goes).
    static void Track(std::vector<engine::RoutineHandle>& list, engine::RoutineHandle handle);
    void Stop(std::vector<engine::RoutineHandle>& list);

    std::vector<engine::RoutineHandle> animations_, grants_;
    bool closing_ = false;
};
