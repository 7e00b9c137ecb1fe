#pragma once
// The director of the game scene "2.Game": sets the scene up, hands the charts to the road
// builder, holds the ready state until the tap, steers the ball after the finger, keeps the
// run's counters and stars, decides after a wrong ball between the continue offer and the
// results, performs continues and replays, and ends the run at the end gate. The in-run
// interface and tutorial live in GameControllerInterface.cpp, the camera in
// GameControllerCamera.cpp.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Text.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "run/CSplinePoint.h"
#include "run/RoadDirector.h"
#include "run/RunLinks.h"

// One road's stretch of the song, as the stars read it.
struct RoadSpan {
    float StartTime = 0, EndTime = 0, StartDistance = 0, EndDistance = 0;
};

class BallController;

// The road builder reaches it as its RunDirector (tests hand the builder a recording one).
class GameController : public engine::Component, public RunDirector {
public:
    GameController() = default;
    GameController(const GameController&) = default;

    static inline engine::Ref<GameController> Instance;

    bool isPlaying = false;
    engine::Ref<BallController> ball;  // scene
    float mouseCenterX = 0, mouseCenterXOriginal = 0, centerX = 0, destination = 0;
    int continuePlayCount = 0;
    engine::Ref<engine::gui::Button> btnPlay, btnNextAction;  // scene
    engine::Ref<engine::GameObject> endlessMode;
    engine::Ref<engine::gui::Image> endlessModeBg;
    engine::Ref<engine::gui::Text> endlessModeLb;
    float timeScale = 1;  // steering gain
    engine::Ref<engine::GameObject> progressBar;
    engine::Ref<engine::gui::Image> progressBarFill;
    std::array<engine::Ref<engine::gui::Image>, 3> stars;
    engine::Ref<engine::gui::Text> scoreLb;  // scene
    bool isWin = false;
    int totalScore = 0, totalGold = 0, combo = 0, comboMax = 0, misteryCount = 0, noteCount = 0;
    int countScoreStatus = 0;
    engine::Ref<engine::gui::Text> lbScoreStatus;
    bool isShowEndGame = false;
    engine::Ref<engine::GameObject> objEndGameEffect_1, objEndGameEffect_2;  // scene
    std::array<bool, 3> misteryBox{}, misteryBoxBackup{};
    engine::Ref<engine::Transform> tutorialTrans;
    engine::Ref<engine::gui::Image> sprTutorialBg, sprTutorial;
    engine::Ref<engine::gui::Button> btnGo;
    bool isLoadedTutorial = false, isSendStartTutorial = false;
    engine::Ref<engine::render::Camera> uiCamera, mainCamera;  // scene
    engine::Vector3 mainCameraPos, startCameraPos, endCameraPos;
    engine::Ref<engine::Transform> gateEndGame;                     // scene
    engine::Ref<engine::render::ParticleSystem> gateEndGameEffect;  // scene
    engine::Ref<engine::gui::Image> fadeEndGameEffect;              // scene
    engine::Ref<engine::Transform> goldBar, misteryBar, noteBar;
    engine::Ref<engine::GameObject> subTutorial, objPause, objTryTip;
    // The touch-tip screen's contents, faded in together (its own image fades on its own).
    struct FadeGroup {
        std::vector<engine::Ref<engine::gui::Image>> images;
        std::vector<engine::Ref<engine::gui::Text>> texts;
        void Init(const engine::GameObject& root, const engine::gui::Image* apart);
        void SetAlpha(float alpha);
    } aniPause;
    float musicTimer = 0;
    bool isShowTouchTip = false;

    // ---- run director
    void PrepareGamePlay(const Chart& easy, const Chart& normal, const Chart& advance);
    void PrepareGamePlayDone() override;
    void BtnPlay_Click();
    void Play() override;
    void AddScore(int value);
    void AddGold(int amount);
    void AddMistery(int value);
    void AddNote();
    void SetScore(int value) override;
    int GetStar() const;
    void ShowEndGame();
    void ContinuePlay();
    void BtnContinuePlay_Click();
    void Replay();
    void ResetValue();
    void OnEndSong() override;
    void SetEndGamePoint(const CSplinePoint& point) override;
    void PlayEndGameEffect();
    void FadeEndGame(float delay, float timer);
    void CheckMisteryReward(float delay);
    void ShowEndTryMusicEvent() override;
    void GenerateNoteEvent() override {}
    void GenerateMisteryBox();
    // The song cannot be played: the read-error notice, then the results hook (home).
    void OnSongReadError(const std::string& reason);
    int GetScore() const { return totalScore; }
    bool IsPlaying() const override { return isPlaying; }
    void SetPlaying(bool playing) override { isPlaying = playing; }
    int TotalScore() const override { return totalScore; }
    bool HasMisteryBox(int road) const override {
        return road >= 0 && road < static_cast<int>(misteryBox.size()) &&
               misteryBox[static_cast<std::size_t>(road)];
    }
    int GetComboMax() const { return comboMax; }
    int GetMistery() const { return misteryCount; }
    int GetNote() const { return noteCount; }
    int GetGold() const { return totalGold; }
    int GetContinueCount() const { return continuePlayCount; }

    // Steering, one physics step: a touch began at fingerX / the finger is held at fingerX.
    // Returns the ball's new local x (within +-kRoadEdge).
    void TouchBegan(float fingerX, float ballX);
    float SteerStep(float fingerX, float ballX, float screenWidth);

    // The facts a wrong ball is judged on, and the judgement: true for the results.
    struct DeathFacts {
        bool endlessOff = false, isWin = false, directContinue = true;
        float positionTimer = 0, minTimeDirectContinue = 5;
        int continuePlayCount = 0, entries = 5, splineId = 0;
    };
    static bool ChooseResults(const DeathFacts& facts);
    // Stars for a clock time with the road spans, an endless round index and the win flag.
    static int StarsFor(float positionTimer, const std::vector<RoadSpan>& roads, int speedStep, bool win);
    // Entries of the configuration text Continues split on '|'.
    static int ContinueEntries();

    // ---- in-run interface and tutorial
    void UpdateProgress() override;
    void SetStarPosition(int id, float percent) override;
    void ShowScoreStatus(int textId);
    void ShowEndlessMode() override;
    void ResetObject() override;
    void ShowTutorial();
    void BtnGo_Click();
    void ReleaseTouch();
    void Resume();
    // The praise key of a status id ("" for none).
    static const char* ScoreStatusKey(int textId);
    // Praise texts shown so far (for the autoplay log and tests).
    int shownScoreStatus = 0;
    std::string lastScoreStatus;

    // ---- camera and sky
    void SetupMainCamera() override;
    void CameraEndGame(float timer) override;

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Routine _Play();
    engine::Routine _ShowEndGameAfter(float seconds, bool results);
    engine::Routine _FadeEndGame(float delay, float timer);
    engine::Routine _CheckMisteryReward(float delay);
    engine::Routine _ShowScoreStatus(float timer);
    engine::Routine _ShowEndlessMode(float timer);
    engine::Routine _ShowTutorial(float timer, float delay);
    engine::Routine _HideTutorial(float timer);
    engine::Routine _ShowBgTouchTip(float timer);
    engine::Routine _FadeTouchTip(float timer);
    engine::Routine _CameraEndGame(float timer);
    void _ShowEndGame();
    void ShowResults();
    void StopEndRoutines();
    void ReadyTutorial();
    bool TouchTipActive() const;
    bool TouchBeganThisStep();
    engine::Transform* BallTransform() const;
    engine::Transform* CameraTransform() const;

    engine::RoutineHandle cameraEndRoutine_, fadeEndRoutine_, decisionRoutine_, endRoadRoutine_,
        overlayRoutine_;
    std::uint64_t downFrame_ = 0;
    bool downLatched_ = false;
    bool loggedBadSensitivity_ = false;
};
