// The obstacle half of InfiniteRun's preparation: the chords of the three charts become the
// distance-sorted obstacle points, with lane modes, vibration spans, the end gate and the
// colour plan.

#include <algorithm>

#include "data/GSetting.h"
#include "data/RemoteCfg.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "run/InfiniteRun.h"
#include "run/RunConstants.h"
#include "run/RunText.h"

using engine::Log;

namespace {

constexpr float kEndGateSeconds = 1.5f;  // of travel after the last point

// Matches length and order exactly: lanes {1, 0} do not equal {0, 1}.
bool Is(const std::vector<int>& lanes, std::initializer_list<int> codes) {
    return std::equal(lanes.begin(), lanes.end(), codes.begin(), codes.end());
}

}  // namespace

// Gathers notes of about the same time into chords. Each note is compared with the time of the
// chord's first note, so a chord cannot drift along a run of close notes. Lanes keep the chart's
// order, which the chord patterns in PointKind rely on.
std::vector<NoteGroup> InfiniteRun::GroupNotes(const Notes& chart) {
    Notes sorted = chart;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.timeAppear < b.timeAppear; });
    std::vector<NoteGroup> groups;
    for (const auto& note : sorted) {
        if (!groups.empty() && Approximately(note.timeAppear, groups.back().time))
            groups.back().lanes.push_back(note.stringIndex);
        else
            groups.push_back({note.timeAppear, {note.stringIndex}});
    }
    return groups;
}

void InfiniteRun::PrepareNoteData() {
    listObstasclePos.clear();
    dataTrapEasy = GroupNotes(dataNoteEasy);
    dataTrapNormal = GroupNotes(dataNoteNormal);
    dataTrapAdvance = GroupNotes(dataNoteAdvance);
}

void InfiniteRun::GenerateSpeedStep() {
    Log("GenerateSpeedStep");
    currSpeedStep = 0;
    GenerateColorTrap();
}

ObstascleType InfiniteRun::PointKind(int chart, const std::vector<int>& lanes, bool whiteGate, int& line) {
    bool single = lanes.size() == 1 && lanes[0] >= 0 && lanes[0] <= 3;
    bool withFour = lanes.size() == 2 && lanes[0] >= 0 && lanes[0] <= 3 && lanes[1] == 4;
    line = single || withFour ? lanes[0] : 0;
    switch (chart) {
        case 0:
            if (single) return ObstascleType::THREE_BALL;
            if (withFour) return ObstascleType::GOLD;
            if (Is(lanes, {0, 1, 2}))
                return whiteGate ? ObstascleType::WHITE_GATE : ObstascleType::COLOR_GATE;
            if (Is(lanes, {0, 1, 2, 3})) return ObstascleType::TROLL_GATE;
            break;
        case 1:
            if (single) return ObstascleType::STATIC_FAKE_BALL;
            if (withFour) return ObstascleType::MOVE_FAKE_BALL;
            break;
        case 2:
            if (single) return ObstascleType::STATIC_REAL_BALL;
            if (withFour) return ObstascleType::MOVE_REAL_BALL;
            break;
        default:
            break;
    }
    return ObstascleType::NONE;
}

// Works in passes that build on each other: read the chords, sort the lane modes and points,
// number the points and give them their mode, place the end gate, and last fit the vibration spans
// to the sorted points.
void InfiniteRun::GenerateColorTrap() {
    listObstasclePos.clear();
    listSwitchLineNumber.clear();
    listVibrate.clear();
    currVibrate.reset();
    bool whiteGate = RemoteCfg::GetBool(RemoteKey::ActiveWhiteGate);
    RunDirector* dir = director();

    const std::vector<NoteGroup>* charts[] = {&dataTrapEasy, &dataTrapNormal, &dataTrapAdvance};
    for (int chart = 0; chart < 3; ++chart) {
        for (const NoteGroup& g : *charts[chart]) {
            float distance = g.time * speedDefault + kRunStart;
            // In the Normal chart {0, 1} opens a vibration span and {0, 2} closes it. A second
            // opening replaces one still open, and a closing with nothing open is ignored. Neither
            // chord becomes an obstacle.
            if (chart == 1 && Is(g.lanes, {0, 1})) {
                currVibrate = VibrateSetting{g.time, 0};
                continue;
            }
            if (chart == 1 && Is(g.lanes, {0, 2})) {
                if (currVibrate && currVibrate->startTime != 0) {
                    currVibrate->endTime = g.time;
                    listVibrate.push_back(*currVibrate);
                    currVibrate.reset();
                }
                continue;
            }
            // In the Advanced chart {0, 1} switches to three lanes and {0, 2} to four.
            if (chart == 2 && (Is(g.lanes, {0, 1}) || Is(g.lanes, {0, 2}))) {
                listSwitchLineNumber.push_back({distance, g.lanes[1] == 1 ? 3 : 4});
                continue;
            }
            CSplinePoint point;
            point.timeAppear = g.time;
            point.distance = distance;
            // A lone lane 4 in the Advanced chart is a MISTERY_BOX. It is kept only if it lies
            // strictly inside a road for which the director reports a box, and its line then holds
            // the road index, not a lane. Without a director no such point is added.
            if (chart == 2 && Is(g.lanes, {4})) {
                point.obstascleType = ObstascleType::MISTERY_BOX;
                for (int road = 0; road < static_cast<int>(ListSplineSettings.size()) && road < 3; ++road) {
                    const SplineSetting& s = ListSplineSettings[road];
                    if (s.StartDistance < distance && distance < s.EndDistance && dir &&
                        dir->HasMisteryBox(road)) {
                        point.line = road;
                        listObstasclePos.push_back(point);
                    }
                }
                continue;
            }
            point.obstascleType = PointKind(chart, g.lanes, whiteGate, point.line);
            if (point.obstascleType != ObstascleType::NONE) listObstasclePos.push_back(point);
        }
    }

    Log("listSwitchLineNumber count " + std::to_string(listSwitchLineNumber.size()));
    auto byStart = [](const SwitchLineNumber& a, const SwitchLineNumber& b) {
        return a.StartDistance < b.StartDistance;
    };
    std::stable_sort(listSwitchLineNumber.begin(), listSwitchLineNumber.end(), byStart);
    if (!listSwitchLineNumber.empty()) {
        // The stretch before the first switch must be in the other mode: if the first switch goes
        // to four lanes, the run starts with three. Without any switch the list stays empty and
        // all points keep isFourBall false.
        int opposite = listSwitchLineNumber.front().LineNumber == 3 ? 4 : 3;
        listSwitchLineNumber.push_back({kRunStart, opposite});
        std::stable_sort(listSwitchLineNumber.begin(), listSwitchLineNumber.end(), byStart);
    }

    std::stable_sort(listObstasclePos.begin(), listObstasclePos.end(), SortByDistance);
    const auto& modes = listSwitchLineNumber;
    for (std::size_t i = 0; i < listObstasclePos.size(); ++i) {
        CSplinePoint& p = listObstasclePos[i];
        // The id is the index in the sorted list, so it can only be given after the sort.
        p.roadId = static_cast<int>(i);
        p.isFourBall = false;
        for (std::size_t k = 0; k < modes.size(); ++k) {
            bool after = modes[k].StartDistance < p.distance;
            bool beforeNext = k + 1 == modes.size() || modes[k + 1].StartDistance > p.distance;
            if (after && beforeNext) {
                p.isFourBall = modes[k].LineNumber == 4;
                break;
            }
        }
    }

    // The gate stands past the song's end even when the last chords make no point.
    float songEnd = endPosition + kEndGateSeconds * speedDefault;
    // Takes the later of the last point and the song's end, plus 1.5 seconds of travel. Road 3
    // runs 7 seconds past the song, so the gate still falls on it.
    float gate = listObstasclePos.empty()
                     ? songEnd
                     : std::max(listObstasclePos.back().distance + kEndGateSeconds * speedDefault, songEnd);
    if (dir) dir->SetEndGamePoint(GetCSplinePoint(false, gate, 0));

    int realBalls = 0, gold = 0;
    for (const CSplinePoint& p : listObstasclePos) {
        switch (p.obstascleType) {
            case ObstascleType::THREE_BALL:
            case ObstascleType::FOUR_BALL:
            case ObstascleType::STATIC_REAL_BALL:
            case ObstascleType::MOVE_REAL_BALL:
                ++realBalls;
                break;
            case ObstascleType::GOLD:
                ++gold;
                break;
            default:
                break;
        }
    }
    Log("Max Score: " + std::to_string(MaxScore(realBalls)));
    Log("Gold: " + std::to_string(gold));

    // Each span runs from the first point at or after its start to the last point before its end.
    for (VibrateSetting& span : listVibrate) {
        // With points at 10, 12, 15 and 18 seconds, a span from 11 to 16 becomes 12 to 15. The
        // loop ends at the span's end, since the start comes earlier and is already fitted.
        for (std::size_t i = 0; i + 1 < listObstasclePos.size(); ++i) {
            float a = listObstasclePos[i].timeAppear, b = listObstasclePos[i + 1].timeAppear;
            if (a < span.startTime && span.startTime <= b) span.startTime = b;
            if (a < span.endTime && span.endTime <= b) {
                span.endTime = a;
                break;
            }
        }
    }
}

// Each ball in an unbroken run is worth one more than the last, up to 20: 25 balls give 210 for
// the first 20 and 100 for the other five, 310 in all.
int InfiniteRun::MaxScore(int realBalls) {
    int score = 0;
    for (int m = 1; m <= realBalls; ++m) score += std::min(m, 20);
    return score;
}

// Removes a random entry and returns it, keeping the rest in order. Each entry owns a stretch of
// 100: with three entries a pick of 250 gives index 2. The list must not be empty, because size()
// - 1 would wrap around.
int InfiniteRun::TakeRandom(std::vector<int>& from) {
    float pick = engine::Random::Range(0.0f, static_cast<float>(from.size()) * 100 - 1);
    auto index = std::min(static_cast<std::size_t>(static_cast<int>(pick) / 100), from.size() - 1);
    int value = from[index];
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(index));
    return value;
}

void InfiniteRun::GenerateColor() {
    // A count of 1 or less falls back to 4, so there are at least two colours and the code below
    // always has a remainder to work with.
    int count = GSetting::ColorCount > 1 ? GSetting::ColorCount : 4;
    std::vector<int> palette;
    for (int i = 0; i < count; ++i) palette.push_back(i);

    listStartColor.clear();
    for (int i = 0; i < count - 1; ++i) listStartColor.push_back(TakeRandom(palette));
    listStartColor.push_back(palette.back());

    listSwitchColor.clear();
    // The entry at distance 0 gives points before the first gate their colours.
    listSwitchColor.push_back({0, listStartColor, false});
    for (const CSplinePoint& p : listObstasclePos) {
        if (p.obstascleType != ObstascleType::COLOR_GATE) continue;
        const std::vector<int>& before = listSwitchColor.back().Colors;
        // The leading colour moves to the end and the others are shuffled in front of it, so each
        // gate brings a new first colour: {2, 0, 3, 1} may become {3, 1, 0, 2}. Head and rest are
        // copies, because the push_back below may move the list and leave the reference before
        // dangling.
        int head = before.front();
        std::vector<int> rest(before.begin() + 1, before.end());
        std::vector<int> order;
        for (int i = 0; i < count - 2; ++i) order.push_back(TakeRandom(rest));
        order.push_back(rest.back());
        order.push_back(head);
        listSwitchColor.push_back({p.distance, order, false});
    }
    // Waits until all switches are listed, since SwitchAt looks for the next entry to know where a
    // colour order ends.
    for (CSplinePoint& p : listObstasclePos) SetColor(p);
}

// Finds the last switch at or before the distance, so a gate itself already has the order it
// brings in. A distance before the first entry gives null.
const SwitchColor* InfiniteRun::SwitchAt(float distance) const {
    for (std::size_t i = 0; i < listSwitchColor.size(); ++i) {
        bool last = i + 1 == listSwitchColor.size();
        if (listSwitchColor[i].Distance <= distance && (last || listSwitchColor[i + 1].Distance > distance))
            return &listSwitchColor[i];
    }
    return nullptr;
}

// An index outside the colour table gives white, since the number of colours and the table size
// are not checked against each other.
engine::Color InfiniteRun::PaletteColor(int index) {
    if (index >= 0 && index < static_cast<int>(GSetting::Colors.size())) return GSetting::Colors[index];
    return engine::Color::White();
}

// Appends to listColor without clearing it, so it should run once per freshly made point. A point
// with no switch gets no colours.
void InfiniteRun::SetColor(CSplinePoint& point) const {
    if (const SwitchColor* s = SwitchAt(point.distance))
        for (int index : s->Colors) point.listColor.push_back(PaletteColor(index));
}
