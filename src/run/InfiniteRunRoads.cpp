// The road half of InfiniteRun: cutting the song into three roads, laying their control
// points, surfacing them in sections, and turning run distances into places on them.

#include <algorithm>
#include <cmath>

#include "data/GSetting.h"
#include "data/PrefabSupport.h"
#include "data/RemoteCfg.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "run/InfiniteRun.h"
#include "run/RunConstants.h"
#include "run/RunText.h"

using engine::Log;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kRoadGapHalf = 0.5f;  // half of the song time flown over at each break
constexpr float kRoadThreeTail = 7;   // road 3 runs on past the song's end
constexpr float kStepPerTurn = 250;   // the base turns are per 250 units of road
constexpr float kRoadDrop = 20;       // each road starts this far below the previous one
constexpr float kRoadWidth = 11.5f, kRoadHeight = 0.01f;

}  // namespace

bool InfiniteRun::Approximately(float a, float b) {
    // The tolerance is one millionth of the larger magnitude: near 100 it is 0.0001, so 100 and
    // 100.00005 count as equal. The tiny fixed floor lets two zeros match, since a purely relative
    // tolerance would be 0 there and the strict comparison would fail.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-45f * 8);
}

// Sorts and groups the charts, checks that three roads can be cut from them, then queues the
// building. The checks throw through Refuse before any road setting is made, so the coroutine
// starts only with three settings in place.
void InfiniteRun::StartGamePlay(const Notes& easy, const Notes& normal, const Notes& advance) {
    // Takes the chart by value, so the caller's notes keep their order. The sort is stable because
    // notes at one time form a chord whose lane order matters later.
    auto byTime = [](Notes chart) {
        std::stable_sort(chart.begin(), chart.end(),
                         [](const auto& a, const auto& b) { return a.timeAppear < b.timeAppear; });
        return chart;
    };
    dataNoteEasy = byTime(easy);
    dataNoteNormal = byTime(normal);
    dataNoteAdvance = byTime(advance);
    built_ = false;
    ResetValue();
    // Fills the grouped charts that the Easy check and ComputeSongLength read below, so it has to
    // come first.
    PrepareNoteData();
    // CreateSplineSetting appends, and a setting's index is its road number, so settings from an
    // earlier song must go first.
    ListSplineSettings.clear();

    if (dataTrapEasy.empty()) Refuse("the Easy chart is empty");
    if (ListSplines.size() < 3 || !ListSplines[0] || !ListSplines[1] || !ListSplines[2])
        Refuse("the scene has no three road splines");
    ComputeSongLength();

    std::vector<float> breaks = FindBreaks(dataNoteEasy);
    if (breaks.size() < 2) Refuse("the Easy chart has fewer than two road breaks");
    float t1 = breaks[0], t2 = breaks[1];
    // Each break flies over a second of song; closer breaks would lay a road backwards.
    if (t1 - kRoadGapHalf <= 0) Refuse("the first road break comes too early (" + RunText(t1) + ")");
    if (t2 - t1 <= 2 * kRoadGapHalf)
        Refuse("the road breaks at " + RunText(t1) + " and " + RunText(t2) + " are too close");

    float length = GSetting::SongLength;  // at least t2: the breaks are Easy notes
    // With breaks at 30 and 60 and a song of 90 seconds, the roads cover 0 to 29.5, 30.5 to 59.5
    // and 60.5 to 97. The jump time of 1 equals the second missing between neighbours, and the
    // stars land at 1/3, 2/3 and 1.
    CreateSplineSetting(0, t1 - kRoadGapHalf, speedDefault, 1);
    if (auto* d = director()) d->SetStarPosition(0, t1 / length);
    Log("BreakRoad 1: " + RunText(t1));
    CreateSplineSetting(t1 + kRoadGapHalf, t2 - kRoadGapHalf, speedDefault, 1);
    Log("BreakRoad 2: " + RunText(t2));
    CreateSplineSetting(t2 + kRoadGapHalf, GSetting::SongLength + kRoadThreeTail, speedDefault, 0);
    if (auto* d = director()) {
        d->SetStarPosition(1, t2 / length);
        d->SetStarPosition(2, 1);
    }
    Log("Setting Count: " + std::to_string(ListSplineSettings.size()));
    StartCoroutine(SetupSpline(0));
}

// Always leaves by throwing, so code after a failed check in StartGamePlay may rely on the checked
// condition.
void InfiniteRun::Refuse(const std::string& reason) {
    Log("InfiniteRun: song refused: " + reason);
    // The song loader's guard turns a failed hand-off into the "READ_ERROR" notice.
    throw SongRefused(reason);
}

// Takes the latest last chord of the three charts: ends at 80, 85 and 83 seconds give a SongLength
// of 85. The Easy groups must not be empty, because back() is read without a test; StartGamePlay
// refuses such a chart beforehand. An empty Normal or Advanced chart is only logged.
void InfiniteRun::ComputeSongLength() {
    GSetting::SongLength = dataTrapEasy.back().time;
    endPosition = GSetting::SongLength * speedDefault + kRunStart;
    const std::pair<const char*, const std::vector<NoteGroup>*> others[] = {{"Normal", &dataTrapNormal},
                                                                            {"Advanced", &dataTrapAdvance}};
    for (const auto& [name, groups] : others) {
        if (groups->empty()) {
            Log(std::string("SongLength: the ") + name + " chart is empty");
            continue;
        }
        // The same time-to-distance formula as endPosition, so song length and end position stay a
        // matching pair when a longer chart takes over.
        float d = groups->back().time * speedDefault + kRunStart;
        if (d > endPosition) {
            GSetting::SongLength = groups->back().time;
            endPosition = d;
        }
    }
}

// Needs a time-sorted chart, as each note is compared only with the one before it. A lane 4 note
// that follows lane 0 at the same time belongs to a chord and is no break. The first note of the
// chart is never one, and the search stops after two breaks.
std::vector<float> InfiniteRun::FindBreaks(const Notes& easy) {
    std::vector<float> breaks;
    for (std::size_t i = 1; i < easy.size() && breaks.size() < 2; ++i)
        if (easy[i].stringIndex == 4 && !Approximately(easy[i].timeAppear, easy[i - 1].timeAppear))
            breaks.push_back(easy[i].timeAppear);
    return breaks;
}

SplineSetting InfiniteRun::MakeSplineSetting(float startTime, float endTime, float speed, float jumpTime,
                                             Vector3 curvation) {
    SplineSetting s;
    bool first = Approximately(startTime, 0);
    // Only the road starting at time 0 includes the run-up of kRunStart, which is also why its
    // StartDistance is 0. For each road EndDistance minus StartDistance equals this length.
    float length = (endTime - startTime) * speed + (first ? kRunStart : 0);
    // Steps come out no longer than about 250 units: a length of 2000 gives 9 steps of 222.2. The
    // minimum of 7 keeps the last of the three sections from being empty; with 6 steps
    // SectionCPCount would be 3 and that section would run from point 6 to point 6.
    int n = std::max(static_cast<int>(length / kStepPerTurn) + 1, 7);
    s.StartTime = startTime;
    s.EndTime = endTime;
    s.JumpTime = jumpTime;
    s.CPStepSize = length / static_cast<float>(n);
    s.StartDistance = first ? 0 : startTime * speed + kRunStart;
    s.EndDistance = endTime * speed + kRunStart;
    // Scales the turn limits to the real step, so short steps bend less: a base of 30 with steps
    // of 222.2 allows 26.7 degrees per point.
    s.CurvationX = curvation.x * s.CPStepSize / kStepPerTurn;
    s.CurvationY = curvation.y * s.CPStepSize / kStepPerTurn;
    s.CurvationZ = curvation.z * s.CPStepSize / kStepPerTurn;
    s.HeadCP = 0;
    s.TailCP = 0;
    s.TotalCP = n + 1;
    s.Sections = 3;
    // For 9 steps this is 9 / 3 + 1 = 4, which BuildRoad turns into sections over points 0 to 4, 4
    // to 8 and 8 to 9.
    s.SectionCPCount = static_cast<int>(std::lround(length / s.CPStepSize)) / 3 + 1;
    return s;
}

void InfiniteRun::CreateSplineSetting(float startTime, float endTime, float speed, float jumpTime) {
    Vector3 base{10, 30, 10};
    // The remote values replace all three base turns together; they are not mixed with the
    // defaults.
    if (GSetting::IsActiveCurvationRemote)
        base = {RemoteCfg::GetFloat(RemoteKey::CurvationX), RemoteCfg::GetFloat(RemoteKey::CurvationY),
                RemoteCfg::GetFloat(RemoteKey::CurvationZ)};
    ListSplineSettings.push_back(MakeSplineSetting(startTime, endTime, speed, jumpTime, base));
}

// Builds one road per frame, which spreads the mesh work. The roads must go in order, since each
// one starts from the end of the road before. If the settings list has no entry for a road, the
// routine ends without reaching FinishBuild.
engine::Routine InfiniteRun::SetupSpline(int index) {
    for (int road = index; road < 3; ++road) {
        co_await engine::NextFrame();
        if (road >= static_cast<int>(ListSplineSettings.size())) co_return;
        BuildRoad(road);
    }
    FinishBuild();
}

// Runs once all roads stand, because the end gate is placed on a finished spline.
// GenerateSpeedStep also fills the obstacle list that GenerateColor reads, so these two may not be
// swapped.
void InfiniteRun::FinishBuild() {
    TrackSpline = ListSplines[0];
    GenerateSpeedStep();
    GenerateColor();
    PrepareData();
}

// Lays the control points, anchors them and then surfaces the sections. Each road ends up with
// TotalCP + 1 points: the sections stop at index TotalCP - 1, and one further point shapes the
// curve past the surface. The point counts in the branches below must keep adding up to that.
void InfiniteRun::BuildRoad(int index) {
    engine::Spline* spline = ListSplines.at(index).get();
    if (!spline) return Log("BuildRoad " + std::to_string(index) + ": the road spline is gone");
    // The point and generator helpers work on TrackSpline and the member copies of the settings,
    // not on parameters, so these are set before any helper is called.
    TrackSpline = spline;
    const SplineSetting& s = ListSplineSettings.at(index);
    CurvationX = s.CurvationX;
    CurvationY = s.CurvationY;
    CurvationZ = s.CurvationZ;
    CPStepSize = s.CPStepSize;
    HeadCP = s.HeadCP;
    TailCP = s.TailCP;
    Sections = s.Sections;
    SectionCPCount = s.SectionCPCount;

    spline->Clear();
    // The heading builds up from point to point, so the previous road's last direction has to be
    // dropped.
    mDir = Vector3::Forward();
    if (index == 0) {
        spline->AddWorldPoint({0, 0, 0});
        spline->AddWorldPoint({0, 0, CPStepSize});
        // The first three added points go straight on from the two above, so the song opens on
        // four straight steps. TotalCP is at least 8, which leaves at least one turning point
        // before the ramp.
        for (int i = 0; i < s.TotalCP - 4; ++i) i < 3 ? addStrangeTrackCP() : addTrackCP();
    } else {
        const engine::Spline& prev = *ListSplines.at(index - 1);
        // The second to last point is where the previous road's surface ends. From there the new
        // road starts lower and ahead by the distance covered during the jump.
        Vector3 start = prev.PointWorldPosition(prev.pointCount() - 2) +
                        Vector3{0, -kRoadDrop, ListSplineSettings[index - 1].JumpTime * speedDefault};
        if (index == 2) Log("StartPos line 3: " + RunText(start));
        for (int i = 0; i < 4; ++i)
            spline->AddWorldPoint(start + Vector3{0, 0, CPStepSize * static_cast<float>(i)});
        // Road 2 turns on three points fewer than road 3 because the three ramp points follow: for
        // TotalCP 10 that is 4 + 4 + 3 = 11 points against 4 + 7 = 11.
        int turns = index == 1 ? s.TotalCP - 6 : s.TotalCP - 3;
        for (int i = 0; i < turns; ++i) addTrackCP();
    }
    if (index < 2) {
        // The ramp rises at 10, 30 and 60 degrees toward world +z, whatever came before it.
        Vector3 v{0, 0, CPStepSize};
        for (float pitch : {-10.0f, -20.0f, -30.0f}) {
            v = Quaternion::Euler(pitch, 0, 0) * v;
            spline->AddWorldPoint(spline->PointWorldPosition(spline->pointCount() - 1) + v);
        }
    }
    // A section count of 0 would make the loop step 0 and never end.
    if (SectionCPCount > 0)
        for (int i = TailCP; i < spline->pointCount() - HeadCP; i += SectionCPCount)
            spline->SetAnchor(i, true);

    // Drops the previous road's generators, so that index j below means section j of this road.
    mGenerators.clear();
    for (int i = 0; i < Sections; ++i) mGenerators.emplace_back(&buildGenerator(i));
    for (int j = 0; j < Sections; ++j) {
        int first = j * SectionCPCount;
        // Neighbouring sections share their border point, so their surfaces meet. The last section
        // takes whatever is left, which can be fewer steps than the others.
        int last = j == Sections - 1 ? s.TotalCP - 1 : (j + 1) * SectionCPCount;
        if (!updateSectionGenerator(*mGenerators[j], first, last)) {
            Log("Road " + std::to_string(index + 1) + " section " + std::to_string(j) + " failed: points " +
                std::to_string(first) + " to " + std::to_string(last) + "; the rest of the road stays bare");
            break;
        }
    }
    mCurrentGen = 0;
}

void InfiniteRun::addTrackCP() {
    float r1 = engine::Random::value(), s1 = engine::Random::value() < 0.5f ? -1.0f : 1.0f;
    float r2 = engine::Random::value(), s2 = engine::Random::value() < 0.5f ? -1.0f : 1.0f;
    float r3 = engine::Random::value(), s3 = engine::Random::value() < 0.5f ? -1.0f : 1.0f;
    mDir = Quaternion::Euler(-r1 * CurvationX * s1, r2 * CurvationY * s2, r3 * CurvationZ * s3) * mDir;
    engine::Spline& spline = *TrackSpline;
    int i = spline.AddWorldPoint(spline.PointWorldPosition(spline.pointCount() - 1) + mDir * CPStepSize);
    spline.SetAnchor(i, true);
}

// Adds a point along the unchanged heading, with a fixed identity rotation instead of an anchor.
// It needs at least one point on the spline to continue from.
void InfiniteRun::addStrangeTrackCP() {
    engine::Spline& spline = *TrackSpline;
    int i = spline.AddWorldPoint(spline.PointWorldPosition(spline.pointCount() - 1) + mDir * CPStepSize);
    spline.SetPointRotation(i, Quaternion::Identity());
}

// Reuses the child object and components of an earlier build when they exist, so building a road
// again does not pile up objects. Material, spline and size are set each time, so a reused
// generator also follows the current road and material.
engine::SplineMeshGenerator& InfiniteRun::buildGenerator(int index) {
    std::string name = "Generator " + std::to_string(index);
    engine::Transform& parent = TrackSpline->transform();
    engine::GameObject* go = nullptr;
    for (engine::Transform* c : parent.children())
        if (c->gameObject().name() == name) go = &c->gameObject();
    if (!go) go = &engine::GameObject::Create(name, &parent);
    auto* gen = go->GetComponent<engine::SplineMeshGenerator>();
    if (!gen) gen = &go->AddComponent<engine::SplineMeshGenerator>();
    auto* renderer = go->GetComponent<engine::render::MeshRenderer>();
    if (!renderer) renderer = &go->AddComponent<engine::render::MeshRenderer>();
    renderer->SetMaterial(RoadMaterial);
    gen->spline = TrackSpline;
    gen->width = kRoadWidth;
    gen->height = kRoadHeight;
    return *gen;
}

// Only the fraction of the reached V is carried on: after 2.3 the next section starts at 0.3. The
// value depends on the section before, so sections must be refreshed in order. A failed refresh
// leaves lastSectionEndV as it was.
bool InfiniteRun::updateSectionGenerator(engine::SplineMeshGenerator& generator, int startCP, int endCP) {
    generator.firstPoint = startCP;
    generator.lastPoint = endCP;
    // The V reached so far is baked into the section, so one shared material never seams.
    generator.startV = lastSectionEndV - std::floor(lastSectionEndV);
    // A missing texture or one with a zero side gives an aspect of 1, which avoids a division by
    // zero.
    auto texture = RoadMaterial ? RoadMaterial->mainTexture : nullptr;
    generator.textureAspect = texture && texture->width > 0 && texture->height > 0
                                  ? static_cast<float>(texture->width) / static_cast<float>(texture->height)
                                  : 1;
    if (!generator.Refresh()) return false;
    lastSectionEndV = generator.lastV();
    return true;
}

// A distance that lies on no road, such as the gap flown over at a break, gives 0. Both ends of a
// road count as part of it.
int InfiniteRun::RoadIndexAt(float distance) const {
    int road = 0;
    for (int i = 0; i < static_cast<int>(ListSplineSettings.size()); ++i)
        if (ListSplineSettings[i].StartDistance <= distance && distance <= ListSplineSettings[i].EndDistance)
            road = i;
    return road;
}

// Turns a distance along the whole run into a place on one road. The result keeps the run
// distance, while the spline is asked with the distance from that road's own start. Without a
// spline, position and rotation keep their defaults.
CSplinePoint InfiniteRun::GetCSplinePoint(bool isCheck, float distance, int roadType) const {
    CSplinePoint p;
    p.distance = distance;
    p.roadType = roadType;
    p.isRightSide = isCheck;
    int road = RoadIndexAt(distance);
    const engine::Spline* spline =
        road < static_cast<int>(ListSplines.size()) ? ListSplines[road].get() : nullptr;
    if (!spline) return p;
    float along = distance;
    if (road < static_cast<int>(ListSplineSettings.size())) along -= ListSplineSettings[road].StartDistance;
    // The point lies on the curve, so the nearest curve point is the point itself.
    p.position = spline->PositionAt(along);
    p.rotation = spline->RotationAt(along);
    return p;
}

CSplinePoint InfiniteRun::GetStartPoint(const engine::Spline& spline) const {
    CSplinePoint p;
    p.position = spline.PositionAt(0);
    p.rotation = spline.RotationAt(0);
    return p;
}

// Goes round in a circle, so the last road is followed by the first. A spline not in the list also
// gives the first road, and an empty list gives null.
engine::Spline* InfiniteRun::GetNextSpline(const engine::Spline* spline) const {
    for (std::size_t i = 0; i < ListSplines.size(); ++i)
        if (ListSplines[i].get() == spline) return ListSplines[(i + 1) % ListSplines.size()].get();
    return ListSplines.empty() ? nullptr : ListSplines[0].get();
}

// Returns 0 when CurrSpline is empty or not in the list, which callers cannot tell from being on
// the first road.
int InfiniteRun::GetCurrSplineId() const {
    for (std::size_t i = 0; i < ListSplines.size(); ++i)
        if (ListSplines[i] && ListSplines[i] == CurrSpline) return static_cast<int>(i);
    return 0;
}

// Only chooses the material; buildGenerator hands it to the renderers, so it must be chosen before
// the roads are built.
void InfiniteRun::SetRoad(int roadId) {
    Log("SetRoad " + std::to_string(roadId));
    PrefabSupport* support = PrefabSupport::Instance.get();
    if (!support || support->roadMaterials.empty()) return Log("SetRoad: no road materials");
    const auto& materials = support->roadMaterials;
    // Road ids count from 1 and are clamped: with five materials, 0 picks the first and 9 the
    // fifth. The list was checked to be non-empty, which the clamp range needs.
    int id = std::clamp(roadId, 1, static_cast<int>(materials.size()));
    RoadMaterial = GSetting::IsActiveCgRecord ? materials.back() : materials[id - 1];
}
