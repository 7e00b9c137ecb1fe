#pragma once
// The game scene's road builder, obstacle scheduler and run clock.
//
// From a song's three charts it cuts the song into three roads, lays and surfaces them (over a
// few frames), plans every obstacle point with its colours and lane mode, then places the ball
// and enters the ready state. While the director plays it advances the clock in the fixed
// step, jumps from road to road, spawns the road objects coming within the render distance and
// calls the song end.
//
// Run distance: song second t lies at t x speedDefault + 50.

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/NoteData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/gui/Graphic.h"
#include "engine/render/Material.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineMeshGenerator.h"
#include "run/MathParabola.h"
#include "run/RoadDirector.h"
#include "run/RunRecords.h"
#include "run/RunnerController.h"

// A song whose charts cannot make three roads; thrown out of StartGamePlay.
class SongRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class InfiniteRun : public engine::Component {
public:
    using Notes = std::vector<Qorvane::Data::NoteData>;

    // The first copy that woke; empty again once it dies.
    static inline engine::Ref<InfiniteRun> Instance;

    // Reads of the scene's road builder for the director and the road objects. Without one (a
    // road object on its own, a scene being torn down) they answer as at the start of a run.
    static float RunPosition();  // currPosition; 50
    static float RunSpeed();     // the carrier's speed; speedDefault
    static int RunSpeedStep();   // currSpeedStep; 0
    static float RunClock();     // positionTimer; 0
    static float RunProgress();  // 0
    static int RunSplineId();    // 0
    // 1 + speedIncrease x currSpeedStep: how much faster than the first pass the run goes
    // (the road builder's, 1 without one).
    static float RoundRate();
    float Rate() const { return 1 + speedIncrease * static_cast<float>(currSpeedStep); }

    // ---- scene values (set by the scene builder before the object wakes)
    std::vector<engine::Ref<engine::Spline>> ListSplines;  // the three roads, at the world origin
    engine::Ref<RunnerController> Controller;              // carries the ball
    float speedDefault = 30;                               // road units per song second
    engine::Ref<engine::GameObject> goldItemPrefab, colorGatePrefab, whiteGatePrefab, colorTrapPrefab,
        staticBallTrapPrefab, moveBallTrapPrefab, misteryBoxPrefab, ballExplorePrefab;
    // A component that also implements RunDirector stands in for the scene's GameController.
    void SetDirector(engine::Component* director) { director_ = director; }
    RunDirector* director() const;

    // ---- roads
    std::vector<SplineSetting> ListSplineSettings;
    engine::Ref<engine::Spline> TrackSpline;  // the road being built; road 1 after building
    engine::Ref<engine::Spline> CurrSpline;   // the road the ball is on
    std::shared_ptr<engine::render::Material> RoadMaterial;
    float CurvationX = 10, CurvationY = 10, CurvationZ = 10, CPStepSize = 20;
    int HeadCP = 3, TailCP = 2, Sections = 6, SectionCPCount = 2;
    std::vector<engine::Ref<engine::SplineMeshGenerator>> mGenerators;
    int mCurrentGen = 0;
    float lastSectionEndV = 0;
    engine::Vector3 mDir = engine::Vector3::Forward();
    Notes dataNoteEasy, dataNoteNormal, dataNoteAdvance;
    float endPosition = 0;

    // ---- obstacle plan
    std::vector<SwitchLineNumber> listSwitchLineNumber;
    std::vector<SwitchColor> listSwitchColor;
    std::vector<CSplinePoint> listObstasclePos;
    std::vector<int> listStartColor;
    std::vector<NoteGroup> dataTrapEasy, dataTrapNormal, dataTrapAdvance;
    std::vector<VibrateSetting> listVibrate;
    std::optional<VibrateSetting> currVibrate;

    // ---- run clock and spawning
    float positionTimer = 0;
    float currPosition = 0;
    engine::Ref<engine::Transform> obstascleParent;
    int loadedObstascleId = -1;
    std::vector<engine::Ref<engine::GameObject>> allGoldItems, allColorGates, allWhiteGates, allColorTraps,
        allStaticBallTraps, allMoveBallTraps, allMisteryBoxs, allBallExplores, allNotes;
    int currSpeedStep = 0;
    float speedIncrease = 0.2f;
    bool isPrepareRound = false;
    engine::Ref<engine::gui::Image> roundSupport;  // full-screen overlay between endless rounds
    std::array<int, 2> roadScores{0, 0};
    std::array<bool, 2> isSetRoadScores{false, false};
    bool isCheckNoteEventTryDone = false;
    bool isJumping = false;

    // ---- road builder
    // Stores the charts, cuts the song into roads and starts the build; the ready state comes
    // a few frames later. A song that cannot make three roads is logged and refused with
    // SongRefused (the loader shows "READ_ERROR"); nothing is built then.
    void StartGamePlay(const Notes& easy, const Notes& normal, const Notes& advance);
    void CreateSplineSetting(float startTime, float endTime, float speed, float jumpTime);
    // The setting of one road; curvation is the base turn (x, y, z) before scaling by step.
    static SplineSetting MakeSplineSetting(float startTime, float endTime, float speed, float jumpTime,
                                           engine::Vector3 curvation);
    // The times of the first two break notes of the Easy chart (a lane code 4 at a new time).
    static std::vector<float> FindBreaks(const Notes& easy);
    // Lays and surfaces road `index` now (the routine calls it one frame after the previous).
    void BuildRoad(int index);
    void addTrackCP();
    void addStrangeTrackCP();
    engine::SplineMeshGenerator& buildGenerator(int index);
    bool updateSectionGenerator(engine::SplineMeshGenerator& generator, int startCP, int endCP);
    // The road containing a run distance (the last one whose range holds it), else road 0.
    int RoadIndexAt(float distance) const;
    CSplinePoint GetCSplinePoint(bool isCheck, float distance, int roadType) const;
    CSplinePoint GetStartPoint(const engine::Spline& spline) const;
    engine::Spline* GetNextSpline(const engine::Spline* spline) const;
    int GetCurrSplineId() const;
    void SetRoad(int roadId);
    void SetNoteData(const Notes& noteData) { dataNoteEasy = noteData; }
    // The build has finished and the ball stands at the start.
    bool isBuilt() const { return built_; }

    // ---- obstacle plan
    // Notes of equal time (relative tolerance 1e-6) in chart order; the chart is first sorted
    // by time, keeping chart order among equal times.
    static std::vector<NoteGroup> GroupNotes(const Notes& chart);
    // Equal within a relative millionth, as note times are compared.
    static bool Approximately(float a, float b);
    // The point a chord makes in chart 0 (Easy), 1 (Normal) or 2 (Advanced); NONE when it
    // makes no point (vibration spans, lane modes, mystery boxes and unknown chords).
    static ObstascleType PointKind(int chart, const std::vector<int>& lanes, bool whiteGate, int& line);
    void PrepareNoteData();
    void GenerateSpeedStep();
    void GenerateColorTrap();
    void GenerateColor();
    void SetColor(CSplinePoint& point) const;
    static bool SortByDistance(const CSplinePoint& a, const CSplinePoint& b) {
        return a.distance < b.distance;
    }
    // Draws one entry of `from` at random and removes it.
    static int TakeRandom(std::vector<int>& from);
    // The score when every real ball is taken: sum of min(m, 20) for m = 1..realBalls.
    static int MaxScore(int realBalls);

    // ---- run clock, spawning and road switches
    void ResetValue();
    void PrepareData();
    void StartRun();
    void StopRun();
    float GetProgress() const;
    int GetSpeedStep() const { return currSpeedStep; }
    float GetTimer() const { return positionTimer; }
    void LoadColorTrap();
    void Clear(bool isClearNote);
    void SwitchSpline();
    engine::Routine Jump(engine::Vector3 start, engine::Vector3 end, float height, float timer);
    void CheckMusicEventTry();
    void CreateGold(const CSplinePoint& point);
    void CreateThreeBallTrap(const CSplinePoint& point);
    void CreateStaticBallTrap(const CSplinePoint& point, bool isFakeBall);
    void CreateMoveBallTrap(const CSplinePoint& point, bool isFakeBall);
    void CreateColorGate(const CSplinePoint& point, bool isTrollGate);
    void CreateWhiteGate(const CSplinePoint& point);
    void CreateMisteryBox(const CSplinePoint& point);
    void CreateBallExplore(const CSplinePoint& point, engine::Vector3 localPos, engine::Color color);
    // The palette colour of a plan index (white when the palette is not set up).
    static engine::Color PaletteColor(int index);
    // The run from the start again: objects recycled, clock reset, the ball revived at 50.
    void Replay();
    // Song end without endless mode: music fades, the camera pulls back, the ball slows to a
    // stop over 4 s and meets the end gate on the way.
    void EndRoad();
    // Song end with endless mode: the same, shortened by the round's rate, then a new round.
    void EndRoadWithEndlessMode();
    void NextRound();
    // The run from a restart point after a death: half a second of travel back (direct), or
    // 15 units into the road the ball died on (checkpoint); then the ready state. The music is
    // held at the restart point until the tap starts it with the clock.
    void ContinuePlay();
    // The run position a direct continue restarts from after a death at run distance d on
    // road `road`: half a second of travel back, 0.2 s near a road start, never before the
    // start of the road the ball died on.
    float DirectContinuePosition(float d, int road) const;
    // Drops a road object that left play from the spawner's lists (its pool recycle is the
    // caller's).
    void Forget(engine::GameObject& obj);

protected:
    // Instance, the obstacle parent, the pools, the endless increase.
    void Awake() override;
    void OnDestroy() override;
    // The clock and the road switches.
    void FixedUpdate() override;
    // The song end, spawning and the end of the tutorial road.
    void LateUpdate() override;

private:
    engine::Routine SetupSpline(int index);
    void FinishBuild();
    [[noreturn]] void Refuse(const std::string& reason);
    void ComputeSongLength();
    void PlaceCarrier(float distance);
    RunBall* ball() const;
    engine::GameObject* SpawnFrom(engine::GameObject* prefab, const CSplinePoint& point, const char* tag,
                                  const char* suffix, std::vector<engine::Ref<engine::GameObject>>& list);
    bool ArrowFor(const CSplinePoint& point) const;
    const SwitchColor* SwitchAt(float distance) const;

    engine::Ref<engine::Component> director_;
    bool built_ = false;
    bool songEndStarted_ = false;
    bool eventTryEnded_ = false;
    // Brings the clock back to the music's own position once they drift more than a step apart.
    void FollowMusic();
    static constexpr int kMusicLeadFrames = 5;
    float musicLead_ = 0;  // the largest music lead over the clock in this window of frames
    int musicLeadFrames_ = 0;
    engine::RoutineHandle jumpRoutine_, endRoutine_, overlayRoutine_, roundRoutine_;
    engine::Routine _EndRoad();
    engine::Routine _EndRoadWithEndlessMode();
    engine::Routine _NextRound(float timer);
    engine::Routine InitNextRound();
    // The follower's speed falls linearly to 0 over seconds.
    engine::Routine SlowDown(float seconds);
    // Stops the slow-down and round change of an earlier pass.
    void StopEndRoutines();
};
