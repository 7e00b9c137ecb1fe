/*
 * Leads one run from scene start through play, death, continue, replay and win to the results
 * window. Start loads the song, PrepareGamePlayDone readies the camera, music and play button, and
 * the first touch starts the clock and the ball. While isPlaying holds, FixedUpdate turns finger
 * movement into the ball's x position. A death goes through ShowEndGame, and a finished song
 * through OnEndSong and FadeEndGame; both may wait in coroutines whose handles StopEndRoutines
 * clears before a new attempt. Counters, the win flag and continuePlayCount are shared by all
 * these paths, so Replay resets them together.
 */
#include "run/GameController.h"
#include "run/RunArt.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "data/AchievementData.h"
#include "data/ContinuePrices.h"
#include "data/GSetting.h"
#include "data/RemoteCfg.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/MeshRenderer.h"
#include "run/BallController.h"
#include "run/FlatEffect.h"
#include "run/GameCam.h"
#include "run/InfiniteRun.h"
#include "run/RunConstants.h"
#include "run/RunSave.h"
#include "run/RunSong.h"
#include "services/AnalyticHelper.h"
#include "songs/SoundManager.h"

using namespace engine;

namespace {

// A default stream prints six significant digits and no padding, so 0.5 is logged as 0.5 and not
// as 0.500000.
std::string Fmt(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Copies the times and distances in list order, because StarsFor takes the index as the road's
// rank. Without a road builder the list is empty, which leaves stars to a win or a speed step.
std::vector<RoadSpan> RoadSpans() {
    std::vector<RoadSpan> spans;
    if (InfiniteRun::Instance)
        for (const SplineSetting& s : InfiniteRun::Instance->ListSplineSettings)
            spans.push_back({s.StartTime, s.EndTime, s.StartDistance, s.EndDistance});
    return spans;
}
}  // namespace

void GameController::Awake() {
    if (!Instance) Instance = this;
    // An empty preference marks the first launch. Later launches skip this block, so the player's
    // chosen ball is not set back to 1.
    if (PlayerPrefs::GetString("UnlockedBall", "").empty()) {
        PlayerPrefs::SetString("UnlockedBall", "1");
        if (PlayerData* save = PlayerData::Instance.get()) {
            if (std::find(save->UnlockedBall.begin(), save->UnlockedBall.end(), 1) ==
                save->UnlockedBall.end())
                save->UnlockedBall.push_back(1);
            save->SetCurrBall(1);
        }
    }
    // Skins 6 to 8 come with their own third and fourth colours.
    int skin = run_save::CurrBall();
    bool own = skin == 6 || skin == 7 || skin == 8;
    Color third = own ? GSetting::GetRGBColor(0, 151, 244, 255) : GSetting::GetRGBColor(57, 219, 242, 255);
    Color fourth = own ? GSetting::GetRGBColor(252, 39, 156, 255) : GSetting::GetRGBColor(246, 50, 127, 255);
    for (auto* list : {&GSetting::Colors, &GSetting::ListColor}) {
        // Slots 2 and 3 are written below, so a shorter list must grow first.
        if (list->size() < 4) list->resize(4);
        (*list)[2] = third;
        (*list)[3] = fourth;
    }
}

void GameController::Start() {
    Application::SetTargetFrameRate(60);
    if (btnPlay) btnPlay->gameObject().SetActive(false);
    if (progressBar) {
        if (Transform* fill = progressBar->transform().Find("fill"))
            progressBarFill = fill->gameObject().GetComponent<gui::Image>();
        if (progressBarFill) progressBarFill->fillAmount = 0;
        if (Transform* s = progressBar->transform().Find("stars"))
            for (int i = 0; i < 3 && i < s->childCount(); ++i)
                stars[i] = s->GetChild(i)->gameObject().GetComponent<gui::Image>();
    }
    if (endlessMode) {
        endlessModeBg = endlessMode->GetComponent<gui::Image>();
        if (endlessMode->transform().childCount() > 0)
            endlessModeLb = endlessMode->transform().GetChild(0)->gameObject().GetComponent<gui::Text>();
        endlessMode->SetActive(false);
    }
    if (btnNextAction) {
        btnNextAction->onClick.AddListener([this] { _ShowEndGame(); });
        btnNextAction->gameObject().SetActive(false);
    }
    // The boxes are drawn before ResetObject and before the song loads, so the flags stand when
    // the road is built.
    GenerateMisteryBox();
    ResetObject();
    if (InfiniteRun::Instance) InfiniteRun::Instance->SetRoad(run_save::CurrRoad());
    {
        // A selection outside the song list falls back to theme 0 instead of reading past the
        // list.
        const bool known =
            GSetting::SelectedId >= 0 && GSetting::SelectedId < static_cast<int>(GSetting::ListSong.size());
        RunArt::ApplySky(GSetting::IsForScreenRecord ? 4
                         : known                     ? GSetting::ListSong[GSetting::SelectedId].Theme
                                                     : 0);
    }
    render::RenderSettings::fogEndDistance = static_cast<float>(RemoteCfg::GetInt(RemoteKey::FogEndDistance));
    if (GSetting::IsActiveCgRecord) render::RenderSettings::fog = false;
    // Charts handed over before this first frame are the song already.
    if (!InfiniteRun::Instance || InfiniteRun::Instance->dataNoteEasy.empty()) RunSong::Load(*this);
    if (btnGo) btnGo->onClick.AddListener([this] { BtnGo_Click(); });
    if (objTryTip) objTryTip->SetActive(GSetting::IsTryPlay);
}

// Draws which of the three boxes this song offers. A build that is not a release gets all of them;
// no song or a MaxBox of 0 gives none.
void GameController::GenerateMisteryBox() {
    misteryBox = {false, false, false};
    const Song* song =
        (GSetting::SelectedId >= 0 && GSetting::SelectedId < static_cast<int>(GSetting::ListSong.size()))
            ? &GSetting::ListSong[GSetting::SelectedId]
            : nullptr;
    if (!GSetting::IsRelease) {
        misteryBox = {true, true, true};
    } else if (song && song->MaxBox > 0) {
        int left = song->MaxBox;
        int percents[3] = {song->BoxPercent1, song->BoxPercent2, song->BoxPercent3};
        // The boxes are tried in order and share one budget. With MaxBox 1 and percents 30, 50,
        // 20, a first roll of 12 wins box 1, left drops to 0, and boxes 2 and 3 are not rolled at
        // all.
        for (int i = 0; i < 3 && left > 0; ++i) {
            if (percents[i] != 0 && Random::Range(0, 100) < percents[i]) {
                misteryBox[i] = true;
                --left;
            }
        }
    }
    misteryBoxBackup = misteryBox;  // a copy: a replay restores the drawn flags
    for (int i = 0; i < 3; ++i)
        Log("MisteryBox " + std::to_string(i + 1) + ": " + (misteryBox[i] ? "True" : "False"));
}

void GameController::PrepareGamePlay(const Chart& easy, const Chart& normal, const Chart& advance) {
    // Charts are passed on only in three-lane mode; in other modes the call does nothing.
    if (GSetting::LineMode != LineMode::THREE) return;
    if (InfiniteRun::Instance)
        InfiniteRun::Instance->StartGamePlay(easy, normal, advance);
    else
        Log("PrepareGamePlay: no road builder");
}

// Makes the scene ready to wait for the starting tap. Pending end routines are stopped first, or a
// results window from the last attempt could open over the new one. The highlight is placed last
// because SetUVPos reads the camera's position, which the steps before it change.
void GameController::PrepareGamePlayDone() {
    StopEndRoutines();
    SetupMainCamera();
    if (btnPlay) btnPlay->gameObject().SetActive(true);
    UpdateProgress();
    RunServices::LoadLevelDone();
    if (Transform* cam = CameraTransform()) {
        Vector3 p = cam->localPosition();
        // Only the sideways offset is cleared; the camera keeps its height and depth.
        cam->SetLocalPosition({0, p.y, p.z});
    }
    ReadyTutorial();
    AchievementData::Raise(AchievementType::PLAY_COUNT);
    // The music waits, held at the clock's song time, and starts on the tap: music and clock
    // then run from the same point, whatever the restart moved.
    RunMusic::Current().SetPosition(InfiniteRun::RunClock() * InfiniteRun::RoundRate(), true);
    if (GameCam::Instance && ball && ball->tranUVFake)
        GameCam::Instance->SetUVPos(*ball->tranUVFake, ball->transform().position(), 1.5f);
}

void GameController::BtnPlay_Click() {
    if (btnPlay) btnPlay->gameObject().SetActive(false);
    if (objTryTip) objTryTip->SetActive(false);
    Play();
}

void GameController::Play() {
    if (AchievementData::Instance) AchievementData::Instance->SetCanShow(false);
    StartCoroutine(_Play());
}

// Starts the music, then waits one frame before the road and ball move. The click has already
// hidden btnPlay, so FixedUpdate cannot start a second run during that frame.
Routine GameController::_Play() {
    Log("Play: clock " + Fmt(InfiniteRun::RunClock()) + " s, music " +
        (RunMusic::Current().IsPlaying() ? "playing" : "held") + " at " +
        Fmt(RunMusic::Current().GetPosition()) + " s");
    RunMusic::Current().SmoothPlay(0.5f);
    if (GSetting::SelectedId >= 0 && GSetting::SelectedId < static_cast<int>(GSetting::ListSong.size())) {
        float volume = GSetting::ListSong[GSetting::SelectedId].Volume;
        // The song stores its volume as a percentage: 80 becomes 0.8.
        RunMusic::Current().SetVolume(volume / 100);
        Log("Volume: " + Fmt(volume));
    }
    co_await NextFrame();
    isPlaying = true;
    if (InfiniteRun::Instance) InfiniteRun::Instance->StartRun();
    if (ball) ball->Run();
}

// Tells whether a press began since the last physics step, and reports each press once. If frame
// 100 has two steps, the first records the frame and returns true, and the second returns false.
// If frame 101 has none, Update latches the press and the next step returns it.
bool GameController::TouchBeganThisStep() {
    bool began = downLatched_;
    downLatched_ = false;
    if (Input::GetMouseButtonDown(0) && downFrame_ != Time::frameCount()) {
        downFrame_ = Time::frameCount();
        began = true;
    }
    return began;
}

// Reads touches at the physics rate. Before a run it waits for the starting tap or for a touch
// that resumes a pause; during a run it steers, or pauses when the finger lifts while the touch
// tip is active.
void GameController::FixedUpdate() {
    bool began = TouchBeganThisStep();
    float fingerX = Input::mousePosition().x;
    if (!isPlaying) {
        if (TouchTipActive() && Input::GetMouseButton(0) && objPause && objPause->activeSelf() &&
            !RunServices::EndGameWindowShown())
            Resume();
        // isPlaying is read again because Resume may just have run in this same step.
        if (!isPlaying && btnPlay && btnPlay->gameObject().activeSelf() &&
            !(tutorialTrans && tutorialTrans->gameObject().activeSelf())) {
            if (began && ball) {
                // The tap that starts the run also sets the steering anchor, so a finger that
                // stays down steers from the ball's present place.
                TouchBegan(fingerX, ball->transform().localPosition().x);
                BtnPlay_Click();
            }
            // The flag lets the tutorial event go out once, although this branch runs in every
            // waiting step.
            if (GSetting::IsFirstPlay && isLoadedTutorial && !isSendStartTutorial) {
                isSendStartTutorial = true;
                AnalyticHelper::Tutorial_Start();
            }
        }
    } else {
        if (TouchTipActive() && !Input::GetMouseButton(0) && objPause && !objPause->activeSelf() &&
            !RunServices::EndGameWindowShown()) {
            ReleaseTouch();
        } else if (ball) {
            Transform& bt = ball->transform();
            Vector3 p = bt.localPosition();
            // The anchor is set before SteerStep reads it. On the step of the press the finger
            // offset is therefore 0 and the ball does not jump towards the finger.
            if (began) TouchBegan(fingerX, p.x);
            if (Input::GetMouseButton(0))
                bt.SetLocalPosition({SteerStep(fingerX, p.x, static_cast<float>(Screen::width())), p.y, p.z});
        }
    }
    // The pause panel must not stay over the end window, whichever branch ran above.
    if (RunServices::EndGameWindowShown() && objPause && objPause->activeSelf()) objPause->SetActive(false);
}

void GameController::Update() {
    // A touch in a frame without a physics step still counts in the next step.
    if (Input::GetMouseButtonDown(0) && downFrame_ != Time::frameCount()) {
        downFrame_ = Time::frameCount();
        downLatched_ = true;
    }
}

void GameController::TouchBegan(float fingerX, float ballX) {
    // Both anchors start at the finger. mouseCenterX may shift while the ball is held at an edge,
    // and the original stays as the point such shifts are measured from.
    mouseCenterX = mouseCenterXOriginal = fingerX;
    centerX = ballX;
}

// Returns the ball's next x from the finger's distance to its anchor, covering a share of the
// remaining way per step. With width 1000, speed 10 and the ball at its anchor 0, a finger 100
// pixels to the right sets the destination to 1; sensitivity 2 and timeScale 1 then move the ball
// by 0.5. A larger sensitivity value therefore makes the ball slower.
float GameController::SteerStep(float fingerX, float ballX, float screenWidth) {
    float speed = RemoteCfg::GetFloat(RemoteKey::FingerSpeed);
    float sensitivity = RemoteCfg::GetFloat(RemoteKey::FingerSensitivity);
    // Written as a negated comparison so that NaN is caught too; infinity needs the second test.
    // The flag keeps the log to one line, though this runs in every step.
    if (!(sensitivity > 0) || !std::isfinite(sensitivity)) {
        // A zero or negative setting would throw the ball to infinity (or NaN past the edges).
        if (!loggedBadSensitivity_)
            Log("FingerSensitivity " + Fmt(sensitivity) + " is not usable; 1.5 serves");
        loggedBadSensitivity_ = true;
        sensitivity = 1.5f;
    }
    if (!(screenWidth > 0)) screenWidth = 1;
    destination = centerX + (fingerX - mouseCenterX) * speed / screenWidth;
    float step = timeScale * (destination - ballX) / sensitivity;
    float x = ballX + step;
    // An overflow or NaN from the settings leaves the ball where it is.
    if (!std::isfinite(x)) x = ballX;
    // At the edge the ball is held and the anchor follows the overshoot. That is measured from the
    // original anchor, so steps repeated at the edge do not add up, and the anchor moves only when
    // the new value lies further out.
    if (x > kRoadEdge) {
        float a = mouseCenterXOriginal + (x - kRoadEdge);
        if (a > mouseCenterX) mouseCenterX = a;
        x = kRoadEdge;
    } else if (x < -kRoadEdge) {
        float a = mouseCenterXOriginal + (x + kRoadEdge);
        if (a < mouseCenterX) mouseCenterX = a;
        x = -kRoadEdge;
    }
    return x;
}

// The argument is not used: points come from the combo, which grows by 1 per hit up to 20.
// Starting at 0, three hits add 1 + 2 + 3 = 6, and from the twentieth hit on each adds 20.
void GameController::AddScore(int /*value*/) {
    combo = std::min(combo + 1, 20);
    comboMax = std::max(comboMax, combo);
    if (ball) ball->ShowScore(combo);
    ShowScoreStatus(Random::Range(1, 13));
    totalScore += combo;
    if (scoreLb) scoreLb->text = std::to_string(totalScore);
}

namespace {
void Fly(Transform* bar, Transform* ballT, FlatEffectType type) {
    if (!FlatEffect::Instance || !bar || !ballT) return;
    Vector3 screen = ballT->position();
    // Without a main camera the world position is passed on unconverted.
    if (auto* cam = render::Camera::main()) screen = cam->WorldToScreenPoint(ballT->position());
    FlatEffect::Instance->AddEffectInGame(bar->localPosition(), screen, *bar, type);
}
}  // namespace

void GameController::AddGold(int amount) {
    // The total is raised before the flight, because the pulse at its end reads totalGold for the
    // label. With two coins in the air, the first to land may already show both. Zero or negative
    // amounts start no flight.
    totalGold += amount;
    if (amount > 0) Fly(goldBar.get(), BallTransform(), FlatEffectType::INGAME_GOLD);
}

void GameController::AddMistery(int value) {
    misteryCount += value;
    if (value > 0) Fly(misteryBar.get(), BallTransform(), FlatEffectType::INGAME_MISTERY);
}

void GameController::AddNote() {
    noteCount += 1;
    AchievementData::Raise(AchievementType::NOTE_EVENT);
    Fly(noteBar.get(), BallTransform(), FlatEffectType::INGAME_NOTE);
}

void GameController::SetScore(int value) {
    totalScore = value;
    if (scoreLb) scoreLb->text = std::to_string(totalScore);
}

// Rates a run by the road the clock has reached: the first gives 0 stars, the second 1, the third
// 2. A win or any speed step gives 3 at once. With roads 0-30, 30-60 and 60-90, t = 30 still gives
// 0, t = 60 gives 1 and t = 75 gives 2, since a start time belongs to the road before.
int GameController::StarsFor(float t, const std::vector<RoadSpan>& roads, int speedStep, bool win) {
    if (speedStep > 0 || win) return 3;
    if (roads.size() >= 2 && t > roads[1].StartTime && t <= roads[1].EndTime) return 1;
    if (roads.size() >= 3 && t > roads[2].StartTime && t < roads[2].EndTime) return 2;
    return 0;
}

int GameController::GetStar() const {
    return StarsFor(InfiniteRun::RunClock(), RoadSpans(), InfiniteRun::RunSpeedStep(), isWin);
}

// The number of prices also limits the attempts: 3 entries allow two continues, and the third
// death leads to the results.
int GameController::ContinueEntries() {
    return static_cast<int>(ContinuePrices::Get().size());
}

// Decides between results (true) and the continue offer (false) from the given facts alone. With
// direct continue, a death before the minimum time ends the run; without it, a death on the first
// road does. In both cases the last entry ends it: with 3 entries that is continuePlayCount 2. A
// win with endless mode off comes first and overrides the rest.
bool GameController::ChooseResults(const DeathFacts& f) {
    if (f.endlessOff && f.isWin) return true;
    if (f.directContinue)
        return f.positionTimer < f.minTimeDirectContinue || f.continuePlayCount + 1 >= f.entries;
    return f.splineId == 0 || f.continuePlayCount + 1 == f.entries;
}

void GameController::ShowEndGame() {
    isPlaying = false;
    if (ball) ball->StopRun();
    if (InfiniteRun::Instance) InfiniteRun::Instance->StopRun();
    RunMusic::Current().SmoothStop(0.5f);
    Log("Wrong ball at " + Fmt(Time::time()) + " s: clock " + Fmt(InfiniteRun::RunClock()) +
        " s, run position " + Fmt(InfiniteRun::RunPosition()));
    // The facts are gathered at the moment of death, so nothing that changes during the wait
    // alters the choice.
    DeathFacts f;
    f.endlessOff = GSetting::IsDisableEndlessMode;
    f.isWin = isWin;
    f.directContinue = RemoteCfg::GetBool(RemoteKey::ActiveDirectContinue);
    f.positionTimer = InfiniteRun::RunClock();
    f.minTimeDirectContinue = RemoteCfg::GetFloat(RemoteKey::MinTimeDirectContinue);
    f.continuePlayCount = continuePlayCount;
    f.entries = ContinueEntries();
    f.splineId = InfiniteRun::RunSplineId();
    bool results = ChooseResults(f);
    // A second call replaces the waiting decision, so only one window opens.
    if (decisionRoutine_) StopCoroutine(decisionRoutine_);
    decisionRoutine_ = StartCoroutine(_ShowEndGameAfter(GSetting::IsRelease ? 1.0f : 2.0f, results));
}

Routine GameController::_ShowEndGameAfter(float seconds, bool results) {
    co_await WaitForSeconds(seconds);
    // Cleared before the window opens, so a StopEndRoutines reached from there finds no handle to
    // this running routine.
    decisionRoutine_ = {};
    Log(std::string(results ? "Results" : "Continue offer") + " at " + Fmt(Time::time()) + " s");
    if (results)
        ShowResults();
    else
        RunServices::ShowPopup("ContinuePlay");
}

void GameController::ShowResults() {
    isShowEndGame = true;
    Log("Run over: score " + std::to_string(totalScore) + ", stars " + std::to_string(GetStar()) + ", gold " +
        std::to_string(totalGold) + ", combo max " + std::to_string(comboMax));
    RunServices::EndGameInit();
}

void GameController::_ShowEndGame() {
    if (btnNextAction) btnNextAction->gameObject().SetActive(false);
    // The next button has its own rule: the offer comes after a win or beyond the first road, as
    // long as an entry is left.
    if ((isWin || InfiniteRun::RunSplineId() != 0) && ContinueEntries() != continuePlayCount + 1)
        RunServices::ShowPopup("ContinuePlay");
    else
        ShowResults();
}

// Uses up one entry and goes on with the same run. The score, comboMax and collected items stay;
// only the running combo falls to 0.
void GameController::ContinuePlay() {
    isPlaying = false;
    combo = 0;
    continuePlayCount += 1;
    StopEndRoutines();
    // The count is already raised here. With 3 entries the first two calls continue with counts 1
    // and 2, and a third shows the results.
    if (continuePlayCount < ContinueEntries()) {
        if (InfiniteRun::Instance)
            InfiniteRun::Instance->ContinuePlay();
        else
            PrepareGamePlayDone();
        if (Transform* cam = CameraTransform()) {
            Vector3 p = cam->localPosition();
            cam->SetLocalPosition({0, p.y, p.z});
        }
    } else {
        ShowResults();
    }
}

void GameController::BtnContinuePlay_Click() {
    SoundManager::Play(SoundKey::CLICK);
    ContinuePlay();
}

// Starts the song over from zero. Unlike ContinuePlay it clears the score, the counters, comboMax
// and the used entries, and it rewinds the music. The values are reset before the road builder's
// Replay, so the new road starts from clean counters and the restored box flags.
void GameController::Replay() {
    if (AchievementData::Instance) AchievementData::Instance->SetCanShow(false);
    isPlaying = false;
    combo = comboMax = 0;
    StopEndRoutines();
    ResetValue();
    ResetObject();
    continuePlayCount = 0;
    RunMusic::Current().SetPosition(0, true);
    misteryBox = misteryBoxBackup;
    if (InfiniteRun::Instance) InfiniteRun::Instance->Replay();
    RunServices::ResetEndGameAds();
}

void GameController::ResetValue() {
    SetScore(0);
    totalGold = misteryCount = noteCount = 0;
    for (Transform* bar : {goldBar.get(), misteryBar.get()})
        if (bar)
            if (Transform* v = bar->Find("Value"))
                if (auto* t = v->gameObject().GetComponent<gui::Text>()) t->text = "0";
    isWin = isShowEndGame = false;
    // Ends the god mode that ShowEndTryMusicEvent switches on; other builds keep it across
    // replays.
    if (GSetting::IsRelease) GSetting::IsGodMode = false;
}

// Only marks the win, from which GetStar gives 3 stars. The run keeps moving until FadeEndGame
// stops it.
void GameController::OnEndSong() {
    Log("Win");
    Log("Song end: clock " + Fmt(InfiniteRun::RunClock()) + " s, music " +
        (RunMusic::Current().IsPlaying() ? "playing" : "stopped") + " at " +
        Fmt(RunMusic::Current().GetPosition()) + " s");
    isWin = true;
}

void GameController::SetEndGamePoint(const CSplinePoint& point) {
    if (!gateEndGame) return;
    gateEndGame->gameObject().SetActive(true);
    gateEndGame->SetPosition(point.position);
    gateEndGame->SetRotation(point.rotation);
}

void GameController::PlayEndGameEffect() {
    if (gateEndGameEffect) gateEndGameEffect->Play();
}

void GameController::FadeEndGame(float delay, float timer) {
    if (fadeEndRoutine_) return;  // the gate's trigger reached twice still ends the run once
    fadeEndRoutine_ = StartCoroutine(_FadeEndGame(delay, timer));
}

Routine GameController::_FadeEndGame(float delay, float timer) {
    co_await WaitForSeconds(delay);
    if (fadeEndGameEffect) {
        // Made transparent before it is shown, so the overlay does not flash at full strength for
        // a frame.
        fadeEndGameEffect->color = Color(1, 1, 1, 0);
        fadeEndGameEffect->gameObject().SetActive(true);
    }
    // A zero timer would divide by zero, so the fade is skipped and the overlay goes straight to
    // full alpha. With a timer of 0.5 and frames of 0.02 s, t grows by 0.04 and the fade takes
    // about 25 frames.
    if (timer > 0) {
        for (float t = 0; t < 1;) {
            t += Time::deltaTime() / timer;
            if (fadeEndGameEffect) fadeEndGameEffect->color.a = Mathf::Clamp01(t);
            co_await NextFrame();
        }
    }
    if (fadeEndGameEffect) fadeEndGameEffect->color.a = 1;
    // The run stops only now, so the ball keeps rolling behind the fade.
    isPlaying = false;
    if (ball) ball->StopRun();
    if (InfiniteRun::Instance) InfiniteRun::Instance->StopRun();
    if (RunMusic::Current().IsPlaying() && RunMusic::Current().Volume() > 0)
        RunMusic::Current().SmoothStop(0.5f);
    fadeEndRoutine_ = {};
    ShowResults();
}

void GameController::CheckMisteryReward(float delay) {
    Log("Mistery Count: " + std::to_string(misteryCount));
    StartCoroutine(_CheckMisteryReward(delay));
}

Routine GameController::_CheckMisteryReward(float delay) {
    if (delay > 0) co_await WaitForSeconds(delay);
    // The count is read after the wait, so a box collected during the delay still counts.
    if (misteryCount > 0) RunServices::MisteryBoxRewardInit();
}

void GameController::OnSongReadError(const std::string& reason) {
    Log("READ_ERROR: " + reason);
    RunServices::ShowPopup("READ_ERROR");
    RunServices::EndGameInit();
}

void GameController::ShowEndTryMusicEvent() {
    GSetting::IsGodMode = true;
    RunMusic::Current().SmoothStop(4);
    RunServices::ShowPopup("NoteEventTry");
}

// Stops what an ended attempt still has waiting. Emptying the handles matters as much as stopping:
// FadeEndGame refuses to start while fadeEndRoutine_ is set, so a stale one would keep the next
// run from ending.
void GameController::StopEndRoutines() {
    if (cameraEndRoutine_) StopCoroutine(cameraEndRoutine_);
    if (fadeEndRoutine_) StopCoroutine(fadeEndRoutine_);
    if (decisionRoutine_) StopCoroutine(decisionRoutine_);
    cameraEndRoutine_ = fadeEndRoutine_ = decisionRoutine_ = {};
}

// Gives null without a ball, which Fly accepts by skipping the flight.
Transform* GameController::BallTransform() const {
    return ball ? &ball->transform() : nullptr;
}

Transform* GameController::CameraTransform() const {
    return mainCamera ? &mainCamera->transform() : nullptr;
}
