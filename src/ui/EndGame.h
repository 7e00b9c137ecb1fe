#pragma once
// The results window of the game scene. Init settles the run at once (best result, gold and
// star bonus, leaderboards, unlocks, the next-song offer) and shows the window; timed routines
// then count the score up, show the stars one by one and slide the button row in. Leaving
// early loses nothing: everything the player earns is stored by Init, the routines only
// animate. The layout is built in code (EndGameTemplate.cpp).

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Song.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Text.h"
#include "ui/SettingUI.h"

// What a run leaves for its results, read from the run director when Init runs.
struct RunResult {
    int score = 0, stars = 0, gold = 0, notes = 0, comboMax = 0, mistery = 0;
    float progress = 0;
    static RunResult FromDirector();
};

class EndGame : public SettingUI {
public:
    EndGame() = default;
    EndGame(const EndGame&) = default;

    static inline engine::Ref<EndGame> Instance;
    static constexpr const char* kPrefabPath = "Prefabs/Game/EndGame";
    // Build setting: the holiday song of the two holiday counters.
    static constexpr const char* HolidaySong = "winter_bells.mp3";

    // A song this result unlocked by stars.
    struct UnlockedSong {
        std::string Name, Difficulty, Path;
    };

    engine::Ref<engine::gui::Text> lbSongName, lbTotalScore, lbBestScore, lbGold, lbNote;
    engine::Ref<engine::GameObject> objNewRecord, objGold, objNote;
    std::array<engine::Ref<engine::gui::Image>, 3> stars;
    engine::Ref<engine::gui::Button> btnHome, btnReplay, btnReplayAds, btnShare;
    engine::Ref<engine::gui::Text> lbCongratulation, lbDescription;
    engine::Ref<engine::GameObject> objNewSong;
    std::optional<Song> newSong;
    bool isPlayClick = false;
    engine::Ref<engine::gui::Button> btnNewSongPlay, btnNewSongUnlock;
    engine::Ref<engine::gui::Text> lbNewSongName;
    bool isNewSong = false;
    engine::Ref<engine::Transform> tranButtons;
    engine::Vector3 startButtonPos{0, -1300, 0}, endButtonPos{0, -770, 0};
    bool isCheckAchievement = true;
    bool isNewRecord = false;
    int showAdsCount = 0;
    int misteryCount = 0;
    int starCount = 0;
    int goldCount = 0;
    engine::Ref<engine::gui::Text> lbTryPlayTitle, lbTryPlayDescription;
    std::shared_ptr<engine::gui::Sprite> bgEndGameWin, bgEndGameLose;
    std::string iap;
    engine::Ref<engine::gui::Button> btnBuySong;
    engine::Ref<engine::GameObject> objUnlockedSong, objUnlockedSong_1, objUnlockedSong_2;
    engine::Ref<engine::gui::Button> btnUnlockedSong_1, btnUnlockedSong_2;
    std::vector<UnlockedSong> unlockedSong;

    // Settles the run the director reports and shows the window.
    void Init();
    // The same for a given result (tests, and Init).
    void Settle(const RunResult& result);
    void CheckAchievement();
    void OnTryPlayReplayAdsDone();
    void OnNewSongUnlockAdsDone();

    static bool isCanPay(const Song& song);
    bool IsUnlockSong();
    void ShowUnlockSong();
    int GetGoldBonus() const;
    void CheckShowChallege();
    void ShowButton();
    // The mystery-box window when boxes were collected and it exists, else the achievement step.
    void OpenMisteryBoxOrAchievements();
    void PlaySong(const std::string& songPath);

    void BtnHome_Click();
    void BtnReplay_Click();
    void BtnReplayAds_Click();
    void BtnShare_Click();
    void BtnNewSongUnlock_Click();
    void BtnNewSongPlay_Click();
    void BtnPlayUnlockedSong1_Click();
    void BtnPlayUnlockedSong2_Click();
    void BtnBuySong_Click();

    // The song of the current selection, if the catalogue holds it.
    static const Song* SelectedSong();
    // The sum of every catalogue song's stored best score, an unplayed song (-1) counting 0.
    static int OverallScore();
    // A life may be spent (or none is needed: VIP or the unlimited-lives period).
    static bool CanSpendLife();
    // The score the label shows: the count-up, and the gold label's value, for tests.
    int shownScore() const;
    int shownGold() const;

    static void RegisterPrefab();

protected:
    void Awake() override;

private:
    engine::Routine CheckShowAds(float delay);
    engine::Routine _CheckAchievement();
    engine::Routine RunAnimation();
    engine::Routine _ShowScore(int score, float timer);
    engine::Routine _ShowStar(int id, float timer, float delay);
    engine::Routine _ShowGold(int startGold, int endGold);
    engine::Routine _ShowButton(float timer);
    engine::Routine _ShowButtonAfter(float delay);

    void SettleScore(const Song& song, const RunResult& result);
    void OfferNewSong();
    void ShowTryPlay(const Song& song);
    void ShowStarUnlocks();
    void CreditGold();
    void ApplyAchievementCounters();
    void ShowTryLayout(bool on);
    void PlayUnlocked(size_t index);
    static void SetCanShowAchievements(bool on);
    static void HideOverlay();
    void StopResultRoutines();

    RunResult result_;
    Song song_;             // the song of the result being shown
    bool closing_ = false;  // replay pressed: the window is on its way out
    bool leaving_ = false;  // a scene change to home or to another song is under way
    std::vector<engine::RoutineHandle> routines_;
};
