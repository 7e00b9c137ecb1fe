// The running half of InfiniteRun: the clock advanced in the fixed step, the jumps from road
// to road, the spawning of road objects ahead of the ball, the clear-all and the song end.

#include <algorithm>
#include <cmath>

#include "data/AchievementData.h"
#include "data/GSetting.h"
#include "data/ObjectPool.h"
#include "data/RemoteCfg.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "run/BallExplore.h"
#include "run/ColorBallTrap.h"
#include "run/ColorGate.h"
#include "run/GoldItem.h"
#include "run/InfiniteRun.h"
#include "run/MisteryBox.h"
#include "run/MoveBall.h"
#include "run/RunConstants.h"
#include "run/RunLinks.h"
#include "run/RunText.h"
#include "run/StaticBall.h"
#include "run/WhiteGate.h"
#include "services/AnalyticHelper.h"

using engine::GameObject;
using engine::Log;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Peak of the arc above the straight line between two roads, in world units. MathParabola reaches
// it at half time.
constexpr float kJumpHeight = 25;
constexpr float kSwitchBlend = 0.01f;  // seconds for the follower to settle on the new road

// Blends component by component and renormalises. A quaternion and its negative are the same
// rotation, so b is negated when the dot product is below zero; the turn then takes the short way
// round.
Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
    float sign = Quaternion::Dot(a, b) < 0 ? -1.0f : 1.0f;
    return Quaternion{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t,
                      a.z + (b.z * sign - a.z) * t, a.w + (b.w * sign - a.w) * t}
        .Normalized();
}

// Goes with a carrier position that is set outright rather than travelled: the bodies below the
// carrier are told that the change of place was no real motion.
void MarkTeleported(engine::Transform& carrier) {
    for (auto* body : carrier.gameObject().GetComponentsInChildren<engine::Rigidbody>(true))
        body->MarkTeleported();
}

}  // namespace

// Sets up what outlives a single pass: the shared Instance (the first one awake keeps the place),
// the parent for spawned objects and the pools. The road itself becomes ready later, in
// PrepareData.
void InfiniteRun::Awake() {
    if (!Instance) Instance = this;
    engine::Transform* parent = nullptr;
    for (engine::Transform* c : transform().children())
        if (c->gameObject().name() == "Obstascle") parent = c;
    // Spawned objects need a parent, so a scene without this child gets one here.
    if (!parent) parent = &GameObject::Create("Obstascle", &transform()).transform();
    obstascleParent = parent;
    const std::pair<engine::Ref<GameObject>*, int> pools[] = {
        {&goldItemPrefab, 10},      {&colorGatePrefab, 3},    {&whiteGatePrefab, 3},  {&colorTrapPrefab, 5},
        {&staticBallTrapPrefab, 5}, {&moveBallTrapPrefab, 5}, {&misteryBoxPrefab, 3}, {&ballExplorePrefab, 5},
    };
    // A prefab left unset gets no pool; SpawnFrom later logs the missing template and the run goes
    // on without that kind of object.
    for (const auto& [prefab, size] : pools)
        if (GameObject* p = prefab->get()) ObjectPool::CreatePool(p, size);
    roadScores = {0, 0};
    isSetRoadScores = {false, false};
    speedIncrease = RemoteCfg::GetFloat(RemoteKey::EndlessSpeedIncrease);
    Log("speedIncrease: " + RunText(speedIncrease));
}

void InfiniteRun::OnDestroy() {
    // An extra InfiniteRun that goes away must not clear the Instance held by another.
    if (Instance == this) Instance.reset();
}

// Takes clock, follower speed, speed step and music back to the first pass. It leaves currPosition
// alone, so PrepareData has to follow, as it does in Replay.
void InfiniteRun::ResetValue() {
    positionTimer = 0;
    // The index of the last point handled; -1 makes LoadColorTrap begin at point 0.
    loadedObstascleId = -1;
    if (Controller) Controller->SetSpeed(speedDefault);
    currSpeedStep = 0;
    RunMusic::Current().SetSpeed(1);
}

void InfiniteRun::PlaceCarrier(float distance) {
    if (!Controller) return;
    CSplinePoint p = GetCSplinePoint(false, distance, 0);
    Controller->transform().SetPosition(p.position);
    Controller->transform().SetRotation(p.rotation);
    MarkTeleported(Controller->transform());
}

// Makes a pass ready from the start of the first road. It neither resets the clock nor
// loadedObstascleId, which is the task of ResetValue, and it starts no movement: the follower
// plays once the director says the game is playing.
void InfiniteRun::PrepareData() {
    Log("initPos: " + RunText(kRunStart));
    currPosition = kRunStart;
    CurrSpline = ListSplines.empty() ? engine::Ref<engine::Spline>() : ListSplines[0];
    if (Controller && CurrSpline) {
        Controller->SetSpline(CurrSpline.get());
        Controller->SetDistance(kRunStart);
    }
    PlaceCarrier(kRunStart);
    if (RunBall* b = ball()) {
        if (auto* c = dynamic_cast<engine::Component*>(b)) c->transform().SetLocalPosition({0, 1, 0});
        if (!listStartColor.empty()) b->SetColor(PaletteColor(listStartColor[0]));
    }
    // Needs currPosition set above, because spawning reaches from there up to the render distance.
    LoadColorTrap();
    isSetRoadScores = {false, false};
    for (SwitchColor& s : listSwitchColor) s.isSwitched = false;
    songEndStarted_ = false;
    // FixedUpdate and LateUpdate do nothing until this is set, so neither touches a half-prepared
    // road.
    built_ = true;
    if (auto* d = director()) {
        d->GenerateNoteEvent();
        d->PrepareGamePlayDone();
    }
}

void InfiniteRun::StartRun() {
    if (Controller) Controller->Play();
}

void InfiniteRun::StopRun() {
    if (Controller) Controller->Pause();
}

// Share of the song played, not clamped to 1. The clock runs in real seconds, so it is multiplied
// by the rate to get song seconds: 50 s at rate 1.2 in a 120 s song give 0.5. From the first speed
// step on it stays at 1, and a song length of zero gives 0 instead of a division by zero.
float InfiniteRun::GetProgress() const {
    if (currSpeedStep > 0) return 1;
    if (!(GSetting::SongLength > 0)) return 0;
    return positionTimer / GSetting::SongLength * Rate();
}

// Advances the clock and derives the position on the whole run from it. Jumps, spawning and the
// end of the song are decided from that position and not from where the carrier stands.
void InfiniteRun::FixedUpdate() {
    RunDirector* d = director();
    if (!d || !built_ || !Controller || ListSplineSettings.size() < 3) return;
    if (!d->IsPlaying()) {
        if (Controller->isPlaying()) Controller->Pause();
        return;
    }
    // Resumes the follower after a pause. During a jump the coroutine owns the carrier and
    // restarts the follower on landing, and after a finished event trial the ball has to stay put.
    if (!Controller->isPlaying() && !isJumping && !eventTryEnded_) Controller->Play();
    // The clock also runs on during a jump, which is why Jump has to land the ball at the position
    // reached meanwhile.
    positionTimer += engine::Time::fixedDeltaTime();
    // Distance over the whole run, counted across the roads: 10 s at speed 30 is 300 past
    // kRunStart. A road's StartDistance is subtracted wherever the follower needs a distance on
    // its own road.
    currPosition = positionTimer * Controller->speed() + kRunStart;

    for (int road = 0; road < 2; ++road) {
        // The flag lets each of the two road ends trigger one jump, although the position stays
        // beyond the end from then on.
        if (currPosition > ListSplineSettings[road].EndDistance && !isSetRoadScores[road]) {
            isSetRoadScores[road] = true;
            // Kept for ContinuePlay, which gives this score back when the player restarts at the
            // head of the following road.
            roadScores[road] = d->TotalScore();
            SwitchSpline();
            // One jump per step at most; a second road end passed in the same step waits for the
            // next one.
            break;
        }
    }

    // speedDefault is a distance per second, so the check falls one second of default speed before
    // the first road ends. The flag makes it run once.
    if (GSetting::isEventNote && AchievementData::GetInt(AchievementType::NOTE_EVENT_EARN) <= 2 &&
        !isCheckNoteEventTryDone && currPosition >= ListSplineSettings[0].EndDistance - speedDefault) {
        isCheckNoteEventTryDone = true;
        CheckMusicEventTry();
    }
}

void InfiniteRun::FollowMusic() {
    // The clock counts fixed steps, the music plays on the sound device's own time: a stalled
    // frame (cut to a third of a second) or a late start leaves them apart. Compared once a
    // frame, after its steps, the clock is behind the frame by less than a step; the device
    // reports its position in chunks, so the lead taken is the largest over a few frames.
    RunMusic& music = RunMusic::Current();
    // Without playing music, or once the end has begun, there is nothing to follow. The count
    // restarts so that old samples don't mix with later ones.
    if (!Controller || !music.IsPlaying() || songEndStarted_) {
        musicLeadFrames_ = 0;
        return;
    }
    const float rate = Rate();
    // Music position is in song seconds and the clock in real ones, hence the division. Music at
    // 12 s with rate 1.2 is 10 s of clock; a clock at 9.9 is 0.1 s behind, and a negative lead
    // means that it is ahead.
    const float lead = music.GetPosition() / rate - positionTimer;
    // The first frame of a window replaces the old maximum, which would otherwise survive from the
    // window before.
    musicLead_ = musicLeadFrames_ == 0 ? lead : std::max(musicLead_, lead);
    if (++musicLeadFrames_ < kMusicLeadFrames) return;
    musicLeadFrames_ = 0;
    // A gap of up to one fixed step is normal between the two, and correcting it would only make
    // the ball jitter.
    if (std::abs(musicLead_) <= engine::Time::fixedDeltaTime()) return;
    Log("Clock to music: " + RunText(positionTimer) + " s -> " + RunText(positionTimer + musicLead_) + " s");
    positionTimer += musicLead_;
    // Recomputed at once, since LateUpdate tests the song's end and spawns from this position
    // right after.
    currPosition = positionTimer * Controller->speed() + kRunStart;
    // The ball goes with the clock; a jump puts it there when it lands.
    if (!isJumping)
        Controller->SetDistance(currPosition - ListSplineSettings.at(GetCurrSplineId()).StartDistance);
}

// Starts the jump from the current road to the next. From here until landing the carrier is moved
// by the Jump coroutine, so the follower is paused and disabled first; both would otherwise write
// its position.
void InfiniteRun::SwitchSpline() {
    if (!Controller || !CurrSpline) return;
    isJumping = true;
    const SplineSetting& from = ListSplineSettings.at(GetCurrSplineId());
    // JumpTime is in song seconds: 1 s at rate 1.25 takes 0.8 s, which keeps the landing on the
    // music.
    float timer = from.JumpTime / Rate();
    Log("animationTimer " + RunText(timer));
    Controller->Pause();
    Controller->SetEnabled(false);
    // Take-off is from the last but one point of the old road, so a road needs at least two. It
    // has to be read before CurrSpline moves on.
    Vector3 start = CurrSpline->PointWorldPosition(CurrSpline->pointCount() - 2);
    CurrSpline = GetNextSpline(CurrSpline.get());
    Vector3 end = CurrSpline->PointWorldPosition(0);
    // Two jumps at once would pull the carrier between two arcs.
    if (jumpRoutine_) StopCoroutine(jumpRoutine_);
    jumpRoutine_ = StartCoroutine(Jump(start, end, kJumpHeight, timer));
}

// Flies the carrier along the arc, one position per frame, then hands it back to the follower on
// the new road. CurrSpline already is the new road when this starts.
engine::Routine InfiniteRun::Jump(Vector3 start, Vector3 end, float height, float timer) {
    Log("Jump Timer: " + RunText(timer));
    engine::Transform& carrier = Controller->transform();
    Quaternion from = carrier.rotation();
    Quaternion to = GetStartPoint(*CurrSpline).rotation;
    if (RunBall* b = ball()) b->Jump();
    // With no jump time the arc is left out and the ball lands in the same call, which also avoids
    // dividing by zero.
    if (timer > 0) {
        float t = 0;
        while (t < 1) {
            // t is the share of the jump done: at 0.02 s per frame and a 0.5 s jump it grows by
            // 0.04, so about 25 frames.
            t += engine::Time::deltaTime() / timer;
            carrier.SetPosition(MathParabola::Parabola(start, end, height, t));
            // The last step can take t past 1, so the turn is capped; the position of that frame
            // is replaced by the landing below.
            carrier.SetRotation(Nlerp(from, to, std::min(t, 1.0f)));
            co_await engine::NextFrame();
        }
    }
    if (RunBall* b = ball()) b->StopJump();
    engine::Spline& road = *CurrSpline;
    float startDistance = ListSplineSettings.at(GetCurrSplineId()).StartDistance;
    Controller->SwitchTo(road, kSwitchBlend);
    // The clock went on during the flight, so the ball lands that much further in: position 312 on
    // a road starting at 300 puts it 12 beyond the first point. Adding this to z relies on the
    // road running along z at its start.
    end.z += currPosition - startDistance;
    carrier.SetPosition(end);
    // Same distance as the carrier was just given, so the follower takes over without a visible
    // step.
    Controller->SetDistance(currPosition - startDistance);
    Controller->SetEnabled(true);
    Controller->Play();
    // Cleared after the follower is running again; FixedUpdate and FollowMusic leave the follower
    // alone until then.
    isJumping = false;
    jumpRoutine_ = {};
    // A finished event trial keeps the ball standing on the new road.
    if (eventTryEnded_) Controller->Pause();
}

// Ends the trial if the selected song is one of the "SONG" prizes listed in the third entry of the
// remote note event. FixedUpdate calls it shortly before the end of the first road.
void InfiniteRun::CheckMusicEventTry() {
    if (!GSetting::IsTryPlay || !GSetting::isEventNote ||
        AchievementData::GetInt(AchievementType::NOTE_EVENT_EARN) > 2)
        return;
    try {
        // The config comes from outside, and at() throws on a missing entry. The catch below logs
        // it and the run simply continues.
        nlohmann::json config = RemoteCfg::GetJson(RemoteKey::NoteEvent);
        for (const auto& earn : config.at(2).at("earn")) {
            if (earn.value("earnType", std::string()) == "SONG" &&
                earn.value("earn", std::string()) == GSetting::SelectedPath) {
                if (auto* d = director()) {
                    // The trial is over for this scene: the ball stays where it is.
                    eventTryEnded_ = true;
                    if (Controller) Controller->Pause();
                    d->ShowEndTryMusicEvent();
                }
                break;
            }
        }
    } catch (const std::exception& e) {
        Log(std::string("CheckMusicEventTry: ") + e.what());
    }
}

void InfiniteRun::LateUpdate() {
    RunDirector* d = director();
    if (!d || !built_ || !d->IsPlaying() || ListSplineSettings.empty()) return;
    // Comes first so that the end test and the spawning below work with the corrected position.
    FollowMusic();
    // The end counts half a second of default speed late: at speedDefault 30 the ball rolls 15
    // units past endPosition.
    bool atEnd = currPosition >= endPosition + 0.5f * speedDefault;
    if (atEnd && !isPrepareRound) {
        // The position stays beyond the end for many frames; the flag keeps OnEndSong and the end
        // routine to one start per pass.
        if (!songEndStarted_) {
            songEndStarted_ = true;
            d->OnEndSong();
            GSetting::IsDisableEndlessMode ? EndRoad() : EndRoadWithEndlessMode();
        }
    } else {
        // A new pass (continue, round, replay) starts below the end point.
        if (!atEnd) songEndStarted_ = false;
        // Runs each frame while the song goes on, and past the end as well while a round is being
        // prepared.
        LoadColorTrap();
    }
    if (GSetting::IsFirstPlay && currPosition > ListSplineSettings[0].EndDistance) {
        AnalyticHelper::Tutorial_Finish();
        // Clearing the flag limits the event to one report and also turns off the hint arrows,
        // which ArrowFor ties to it.
        GSetting::IsFirstPlay = false;
    }
}

// Hint arrows are for the first play and there for the first road alone.
bool InfiniteRun::ArrowFor(const CSplinePoint& point) const {
    return GSetting::IsFirstPlay && !ListSplineSettings.empty() &&
           point.distance < ListSplineSettings[0].EndDistance;
}

// Common part of the Create methods: takes an object from the pool, places and labels it and puts
// it on the list from which Clear recycles it. Returns null when there is no template or the pool
// gives nothing, and the callers then skip their setup.
GameObject* InfiniteRun::SpawnFrom(GameObject* prefab, const CSplinePoint& point, const char* tag,
                                   const char* suffix, std::vector<engine::Ref<GameObject>>& list) {
    if (!prefab) {
        Log(std::string("InfiniteRun: no template for ") + tag);
        return nullptr;
    }
    GameObject* go = ObjectPool::Spawn(prefab, obstascleParent.get(), point.position, point.rotation);
    if (!go) return nullptr;
    go->SetTag(tag);
    // Road index plus suffix, for example "0-golditem" on the first road.
    go->SetName(std::to_string(point.roadId) + suffix);
    // Pooled objects come back as their last use left them, so the scale is set anew.
    go->transform().SetLocalScale(Vector3::One());
    list.emplace_back(go);
    return go;
}

void InfiniteRun::CreateGold(const CSplinePoint& p) {
    GameObject* go = SpawnFrom(goldItemPrefab.get(), p, "GoldItem", "-golditem", allGoldItems);
    if (auto* c = go ? go->GetComponent<GoldItem>() : nullptr) {
        c->customTrans = p;
        c->Init();
        if (ArrowFor(p)) c->EnableArrow();
    }
}

void InfiniteRun::CreateThreeBallTrap(const CSplinePoint& p) {
    GameObject* go = SpawnFrom(colorTrapPrefab.get(), p, "ColorTrap", "-colorball", allColorTraps);
    if (auto* c = go ? go->GetComponent<ColorBallTrap>() : nullptr) {
        c->point = p;
        c->Init();
        c->SetLineColor(p.line);
        if (ArrowFor(p)) c->EnableArrow();
    }
}

void InfiniteRun::CreateStaticBallTrap(const CSplinePoint& p, bool isFakeBall) {
    GameObject* go =
        SpawnFrom(staticBallTrapPrefab.get(), p, "StaticBall", "-staticball", allStaticBallTraps);
    if (auto* c = go ? go->GetComponent<StaticBall>() : nullptr) {
        c->point = p;
        c->Init(p.line, isFakeBall);
        // A fake ball gets no arrow, as the arrow would lead the player to it.
        if (!isFakeBall && ArrowFor(p)) c->EnableArrow();
    }
}

void InfiniteRun::CreateMoveBallTrap(const CSplinePoint& p, bool isFakeBall) {
    GameObject* go = SpawnFrom(moveBallTrapPrefab.get(), p, "MoveBall", "-moveball", allMoveBallTraps);
    if (auto* c = go ? go->GetComponent<MoveBall>() : nullptr) {
        // Has to come before Init, which reads placement and time from the point.
        c->point = p;
        c->Init(2, isFakeBall);  // a moving ball always sets off from lane 2
        if (!isFakeBall && ArrowFor(p)) c->EnableArrow();
    }
}

void InfiniteRun::CreateColorGate(const CSplinePoint& p, bool isTrollGate) {
    GameObject* go = SpawnFrom(colorGatePrefab.get(), p, "ColorGate", "-colorgate", allColorGates);
    if (auto* c = go ? go->GetComponent<ColorGate>() : nullptr) {
        c->point = p;
        c->Init(isTrollGate, currPosition);
    }
}

void InfiniteRun::CreateWhiteGate(const CSplinePoint& p) {
    GameObject* go = SpawnFrom(whiteGatePrefab.get(), p, "WhiteGate", "-whitegate", allWhiteGates);
    if (auto* c = go ? go->GetComponent<WhiteGate>() : nullptr) {
        c->point = p;
        c->Init();
    }
}

void InfiniteRun::CreateMisteryBox(const CSplinePoint& p) {
    Log("CreateMisteryBox ");
    GameObject* go = SpawnFrom(misteryBoxPrefab.get(), p, "MisteryBox", "-mistery", allMisteryBoxs);
    if (auto* c = go ? go->GetComponent<MisteryBox>() : nullptr) {
        // Init takes the box's road, place and time from customTrans, so the point goes in first.
        c->customTrans = p;
        c->Init();
    }
}

void InfiniteRun::CreateBallExplore(const CSplinePoint& p, Vector3 localPos, engine::Color color) {
    // Bursts go back to their pool by themselves, so they are kept in no list.
    std::vector<engine::Ref<GameObject>> unlisted;
    GameObject* go = SpawnFrom(ballExplorePrefab.get(), p, "BallExplore", "-explore", unlisted);
    if (auto* c = go ? go->GetComponent<BallExplore>() : nullptr) {
        c->point = p;
        c->Init(localPos, color);
    }
}

// Spawns the points that have come within the render distance, in list order, and remembers the
// last index in loadedObstascleId. Calling it again therefore spawns nothing twice. With the ball
// at 100 and a render distance of 150, points below 250 appear.
void InfiniteRun::LoadColorTrap() {
    float ahead = currPosition + static_cast<float>(RemoteCfg::GetInt(RemoteKey::RenderDistance));
    RunDirector* d = director();
    for (int i = loadedObstascleId + 1; i < static_cast<int>(listObstasclePos.size()); ++i) {
        CSplinePoint& p = listObstasclePos[i];
        // Stops at the first point too far off, which relies on listObstasclePos being sorted by
        // distance.
        if (!(p.distance < ahead)) break;
        CSplinePoint placed = GetCSplinePoint(false, p.distance, 0);
        p.position = placed.position;
        p.rotation = placed.rotation;
        // Set before the kind is looked at, so a point that yields no object is passed for good
        // and not tried again each frame.
        loadedObstascleId = i;
        switch (p.obstascleType) {
            case ObstascleType::GOLD:
                CreateGold(p);
                break;
            case ObstascleType::THREE_BALL:
                CreateThreeBallTrap(p);
                break;
            case ObstascleType::STATIC_FAKE_BALL:
            case ObstascleType::STATIC_REAL_BALL:
                CreateStaticBallTrap(p, p.obstascleType == ObstascleType::STATIC_FAKE_BALL);
                break;
            case ObstascleType::MOVE_FAKE_BALL:
            case ObstascleType::MOVE_REAL_BALL:
                CreateMoveBallTrap(p, p.obstascleType == ObstascleType::MOVE_FAKE_BALL);
                break;
            case ObstascleType::COLOR_GATE:
            case ObstascleType::TROLL_GATE:
                CreateColorGate(p, p.obstascleType == ObstascleType::TROLL_GATE);
                break;
            case ObstascleType::WHITE_GATE:
                CreateWhiteGate(p);
                break;
            case ObstascleType::MISTERY_BOX:
                // For a mystery box the line field holds the road index, not a lane. The point is
                // there regardless; the director decides whether this run has a box on that road.
                if (d && d->HasMisteryBox(p.line)) CreateMisteryBox(p);
                break;
            default:
                break;
        }
    }
}

// Empties the road. Spawned objects go back to their pools, while notes are destroyed.
// ContinuePlay keeps the notes; Replay drops them, because PrepareData has the director generate
// them again.
void InfiniteRun::Clear(bool isClearNote) {
    std::vector<engine::Ref<GameObject>>* lists[] = {&allColorGates,    &allColorTraps, &allStaticBallTraps,
                                                     &allMoveBallTraps, &allGoldItems,  &allMisteryBoxs,
                                                     &allBallExplores,  &allWhiteGates};
    for (auto* list : lists) {
        for (auto& obj : *list)
            if (GameObject* go = obj.get()) ObjectPool::Recycle(go);
        list->clear();
    }
    if (isClearNote) {
        for (auto& note : allNotes) engine::Destroy(note);
        allNotes.clear();
    }
}

// Drops an object from the lists without recycling or destroying it, so that a later Clear doesn't
// handle it as well.
void InfiniteRun::Forget(GameObject& obj) {
    std::vector<engine::Ref<GameObject>>* lists[] = {&allColorGates,    &allColorTraps, &allStaticBallTraps,
                                                     &allMoveBallTraps, &allGoldItems,  &allMisteryBoxs,
                                                     &allBallExplores,  &allWhiteGates, &allNotes};
    for (auto* list : lists)
        std::erase_if(*list, [&](const engine::Ref<GameObject>& r) { return r.get() == &obj; });
}

// The order matters: end routines stop before the state they work on is reset, and Clear comes
// before PrepareData, which already spawns the first objects of the new pass.
void InfiniteRun::Replay() {
    StopEndRoutines();
    Clear(true);
    ResetValue();
    if (RunBall* b = ball()) b->Revive(false);
    PrepareData();
}

// Restarts after a death in one of two ways chosen by remote config: a little before the place of
// death, or at the head of the current road with the score held there. Either way clock, position,
// follower, music and spawn index must be set together, or they drift apart.
void InfiniteRun::ContinuePlay() {
    if (!Controller || ListSplineSettings.size() < 3) return;
    StopEndRoutines();
    if (RunBall* b = ball()) {
        b->Revive(true);
        if (auto* c = dynamic_cast<engine::Component*>(b)) c->transform().SetLocalPosition({0, 1, 0});
    }
    int road = GetCurrSplineId();
    const SplineSetting& s = ListSplineSettings[road];
    float rate = Rate();
    // A death during the slow-down after the song's end: the new pass runs at the round's
    // speed again (the clock counts in it), and may meet the song's end once more.
    Controller->SetSpeed(speedDefault * rate);
    songEndStarted_ = false;
    Clear(false);
    const auto& pts = listObstasclePos;
    if (RemoteCfg::GetBool(RemoteKey::ActiveDirectContinue)) {
        // The follower's distance counts from its own road, so the road's start is added to get
        // the distance over the whole run.
        float died = Controller->distance() + s.StartDistance;
        currPosition = DirectContinuePosition(died, road);
        Log("Continue: died at " + RunText(died) + ", restart at " + RunText(currPosition));
        Controller->SetDistance(currPosition - s.StartDistance);
        // Song seconds follow from distance at default speed. With speedDefault 30 and rate 1.25,
        // 600 units are 20 s of song and 16 s of clock, and 16 s at speed 37.5 are 600 units
        // again.
        float songTime = (currPosition - kRunStart) / speedDefault;
        RunMusic::Current().SetPosition(songTime, true);
        positionTimer = songTime / rate;
        // Spawning resumes at the point that killed the ball, else at the first one ahead.
        auto near = std::find_if(pts.begin(), pts.end(), [&](const CSplinePoint& p) {
            return p.distance >= died - 5 && p.distance <= died + 5;
        });
        // No point lies within 5 units of the death, so the search goes by the restart position
        // instead.
        if (near == pts.end())
            near = std::find_if(pts.begin(), pts.end(),
                                [&](const CSplinePoint& p) { return p.distance >= currPosition; });
        // One less than the found index, since LoadColorTrap begins with the point after it. If
        // nothing was found, this is the last index and nothing more spawns.
        loadedObstascleId = static_cast<int>(near - pts.begin()) - 1;
    } else {
        // The roads are run again from an earlier place, so the colour switches must be able to
        // fire again.
        for (SwitchColor& sw : listSwitchColor) sw.isSwitched = false;
        if (road > 0) {
            float v = Controller->speed() > 0 ? Controller->speed() : speedDefault;
            // Time to roll 15 units plus the road's start in clock seconds. At speed 37.5, rate
            // 1.25 and StartTime 60 that is 0.4 + 48 = 48.4 s.
            positionTimer = 15 / v + s.StartTime / rate;
            currPosition = positionTimer * v + kRunStart;
            // Finds the two neighbouring points around the road's start. The earlier one counts as
            // handled, so spawning resumes with the later.
            for (std::size_t j = 0; j + 1 < pts.size(); ++j)
                if (pts[j].distance <= s.StartDistance && s.StartDistance <= pts[j + 1].distance) {
                    loadedObstascleId = static_cast<int>(j);
                    break;
                }
            Controller->SetDistance(15);
            RunMusic::Current().SetPosition(positionTimer * rate, true);
            // SwitchAt gives a const pointer; the cast is there to mark the switch as done after
            // its first colour is applied here, so it isn't taken as still to come.
            if (SwitchColor* sw = const_cast<SwitchColor*>(SwitchAt(currPosition))) {
                if (RunBall* b = ball()) b->SetColor(PaletteColor(sw->Colors.front()));
                sw->isSwitched = true;
            }
            Log("Set Score " + std::to_string(roadScores[road - 1]));
            // The score stored on leaving the previous road, which drops what was earned on this
            // one.
            if (auto* d = director()) d->SetScore(roadScores[road - 1]);
        } else {
            currPosition = kRunStart;
            positionTimer = 0;
            loadedObstascleId = -1;
            Controller->SetDistance(kRunStart);
            RunMusic::Current().SetPosition(0, true);
            if (RunBall* b = ball(); b && !listStartColor.empty())
                b->SetColor(PaletteColor(listStartColor[0]));
        }
    }
    // Clear emptied the road, so the objects ahead are put back before the ready state is shown.
    LoadColorTrap();
    if (auto* d = director()) {
        d->UpdateProgress();
        d->PrepareGamePlayDone();
    }
}

// The static readers let road objects ask about the run without holding it. Without an Instance
// they answer with resting values, such as the start position, progress 0 or rate 1.
float InfiniteRun::RunPosition() {
    return Instance ? Instance->currPosition : kRunStart;
}
float InfiniteRun::RunSpeed() {
    if (!Instance) return 30;
    return Instance->Controller ? Instance->Controller->speed() : Instance->speedDefault;
}
int InfiniteRun::RunSpeedStep() {
    return Instance ? Instance->currSpeedStep : 0;
}
float InfiniteRun::RunClock() {
    return Instance ? Instance->positionTimer : 0;
}
float InfiniteRun::RunProgress() {
    return Instance ? Instance->GetProgress() : 0;
}
int InfiniteRun::RunSplineId() {
    return Instance ? Instance->GetCurrSplineId() : 0;
}
float InfiniteRun::RoundRate() {
    return Instance ? Instance->Rate() : 1.0f;
}

float InfiniteRun::DirectContinuePosition(float d, int road) const {
    float back = d - 0.5f * speedDefault;
    for (int r = 1; r < 3 && r < static_cast<int>(ListSplineSettings.size()); ++r) {
        if (std::fabs(back - ListSplineSettings[r].StartDistance) <= 0.5f * speedDefault) {
            back = d - 0.2f * speedDefault;
            break;
        }
    }
    float start = kRunStart;
    if (road > 0 && road < static_cast<int>(ListSplineSettings.size()))
        start = ListSplineSettings[road].StartDistance;
    return std::max(back, start);
}
