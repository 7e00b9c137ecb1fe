/*
 * Turns an arrangement's lead notes and section plan into a sorted list of chart groups for the
 * Easy, Advanced and Normal charts. All placement happens on a grid of sixteenth-note slots, 16 to
 * a bar, and a slot becomes a tick only when its group is stored. Make builds a temporary
 * ChartBuilder, whose constructor lays the melody and the three- or four-lane stretches onto the
 * grid. Build then runs one pass after another, and the later passes read the marks left by the
 * earlier ones to find free slots and lanes.
 */
#include "songmaker/ChartMaker.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <set>

namespace songmaker {

namespace {

// Stands for "no object" in objectLane_ and "no pitch" in melody_, so it must stay outside the
// lane numbers and MIDI pitches, which start at 0.
constexpr int kFree = -1;

// Good for one Build call, since groups and slot marks pile up in the members. objectLane_ is
// shared by the three charts, so objects of one keep clear of another's; used_ is kept per chart
// and also covers breaks, switches and span markers, which are not objects.
class ChartBuilder {
public:
    explicit ChartBuilder(const Arrangement& a) : a_(a) {
        // One bar more than the song, so a lead note ringing over the end still has slots;
        // anything beyond is cut by the s < slots test.
        int slots = a.bars * kStepsPerBar + kStepsPerBar;
        objectLane_.assign(static_cast<std::size_t>(slots), kFree);
        // One row per chart, indexed by the Chart value, so those values must stay within 0 to 2.
        used_.assign(3, std::vector<bool>(static_cast<std::size_t>(slots), false));
        melody_.assign(static_cast<std::size_t>(slots), kFree);
        for (const auto& n : a.notes) {
            if (n.part != Part::Lead) continue;
            int first = static_cast<int>(n.tick / kTicksPerStep);
            // The last tick that sounds, not the one after it: tick 480 with length 240 covers
            // slots 4 and 5, not 6.
            int last = static_cast<int>((n.tick + n.length - 1) / kTicksPerStep);
            for (int s = first; s <= last && s < slots; ++s) melody_[static_cast<std::size_t>(s)] = n.pitch;
            leadOnsets_.push_back({first, static_cast<int>(n.length / kTicksPerStep), n.pitch});
            lowest_ = std::min(lowest_, n.pitch);
            highest_ = std::max(highest_, n.pitch);
        }
        // Without lead notes the limits are still 127 and 0; making them equal gives MelodyLane a
        // range of one pitch, and every lane comes out as 0.
        if (lowest_ > highest_) lowest_ = highest_ = 72;
        PlanLaneModes();
    }

    // The order matters. Breaks fill reserved_, which Add reads; switches claim their Advanced
    // slots before balls can; Easy objects stand first and the others step round them. Normal
    // comes last because a fake ball's lane depends on the objects on both sides of it.
    std::vector<ChartGroup> Build() {
        PlaceBreaks();
        PlaceSwitches();
        PlaceEasy();
        PlaceAdvanced();
        PlaceNormal();
        // The passes append chart by chart, not in time order. Groups on the same tick follow the
        // order of the Chart values.
        std::sort(groups_.begin(), groups_.end(), [](const ChartGroup& x, const ChartGroup& y) {
            return x.tick != y.tick ? x.tick < y.tick : x.chart < y.chart;
        });
        return groups_;
    }

private:
    struct Onset {
        int slot;
        int steps;
        int pitch;
    };

    // Runs of chorus sections play in four lanes, from a beat before the run to a beat before it ends.
    void PlanLaneModes() {
        fourLanes_.assign(objectLane_.size(), false);
        for (std::size_t i = 0; i < a_.sections.size(); ++i) {
            if (a_.sections[i].kind != SectionKind::Chorus) continue;
            // This section was already swallowed by the run that began before it.
            if (i > 0 && a_.sections[i - 1].kind == SectionKind::Chorus) continue;
            std::size_t j = i;
            while (j + 1 < a_.sections.size() && a_.sections[j + 1].kind == SectionKind::Chorus) ++j;
            // The range is half open: a run over bars 8 to 15 gives from 124 and to 252, so slot
            // 251 is the last with four lanes.
            int from = a_.sections[i].startBar * kStepsPerBar - 4;
            int to = a_.sections[j].EndBar() * kStepsPerBar - 4;
            runs_.push_back({from, to});
            for (int s = from; s < to; ++s) fourLanes_[static_cast<std::size_t>(s)] = true;
        }
    }

    int Lanes(int slot) const { return fourLanes_[static_cast<std::size_t>(slot)] ? 4 : 3; }

    // The lane follows the melody: higher notes to the right.
    int MelodyLane(int slot) const {
        int pitch = kFree;
        // In a rest, the last pitch heard within one bar back still decides the lane.
        for (int s = slot; s >= 0 && pitch == kFree && s > slot - kStepsPerBar; --s) {
            pitch = melody_[static_cast<std::size_t>(s)];
        }
        if (pitch == kFree) pitch = (lowest_ + highest_) / 2;
        int lanes = Lanes(slot);
        // The +1 keeps the highest pitch inside the last lane and the divisor above zero. With
        // pitches 60 to 71 and three lanes, 64 gives 4 * 3 / 12 = 1 and 71 gives 33 / 12 = 2.
        int lane = (pitch - lowest_) * lanes / (highest_ - lowest_ + 1);
        return std::clamp(lane, 0, lanes - 1);
    }

    bool ObjectNear(int slot, int distance) const {
        for (int s = std::max(0, slot - distance); s <= slot + distance; ++s) {
            if (static_cast<std::size_t>(s) < objectLane_.size() &&
                objectLane_[static_cast<std::size_t>(s)] != kFree) {
                return true;
            }
        }
        return false;
    }

    // Objects in reserved slots are dropped without telling the caller; switches and span markers
    // pass isObject as false and go in regardless. A gate leaves objectLane at its default and so
    // counts as standing in lane 0.
    void Add(int slot, Chart chart, std::vector<int> lanes, bool isObject, int objectLane = 0) {
        if (isObject && reserved_[static_cast<std::size_t>(slot)]) return;  // near a road break
        groups_.push_back({static_cast<std::uint32_t>(slot * kTicksPerStep), chart, std::move(lanes)});
        used_[static_cast<std::size_t>(chart)][static_cast<std::size_t>(slot)] = true;
        if (isObject) objectLane_[static_cast<std::size_t>(slot)] = objectLane;
    }

    bool Used(Chart chart, int slot) const {
        return used_[static_cast<std::size_t>(chart)][static_cast<std::size_t>(slot)];
    }

    // The run is cut into three roads at two lone Easy notes of code 4; the second around each
    // break belongs to no road (the ball jumps), so nothing stands near them.
    void PlaceBreaks() {
        reserved_.assign(objectLane_.size(), false);
        int songSteps = a_.bars * kStepsPerBar;
        double stepsPerSecond = a_.bpm / 60.0 * 4.0;
        // At 120 bpm there are 8 steps a second, so the radius is 6 + 1 = 7 slots on each side.
        int radius = static_cast<int>(stepsPerSecond * 0.75) + 1;
        for (int third : {1, 2}) {
            // Integer division rounds down to a multiple of 4: 1024 steps give 341 and then 340
            // for the first break, 682 and then 680 for the second.
            int slot = songSteps * third / 3 / 4 * 4;  // on a beat
            for (int s = std::max(0, slot - radius); s <= slot + radius && s < songSteps; ++s)
                reserved_[static_cast<std::size_t>(s)] = true;
            groups_.push_back({static_cast<std::uint32_t>(slot * kTicksPerStep), Chart::Easy, {4}});
            used_[static_cast<std::size_t>(Chart::Easy)][static_cast<std::size_t>(slot)] = true;
        }
    }

    void PlaceSwitches() {
        for (const auto& [from, to] : runs_) {
            Add(from, Chart::Advanced, {0, 2}, false);  // four lanes
            Add(to, Chart::Advanced, {0, 1}, false);    // three lanes
        }
    }

    void PlaceEasy() {
        for (std::size_t i = 0; i < a_.sections.size(); ++i) {
            const Section& s = a_.sections[i];
            bool runStart =
                s.kind == SectionKind::Chorus && (i == 0 || a_.sections[i - 1].kind != SectionKind::Chorus);
            for (int bar = s.startBar; bar < s.EndBar(); ++bar) {
                int inSection = bar - s.startBar;
                int down = bar * kStepsPerBar;
                if (s.kind == SectionKind::Intro) {
                    if (inSection > 0) Row(down);
                    continue;
                }
                // Tested before the troll gate, so a one-bar bridge, where s.bars / 2 is also 0,
                // gets the colour gate.
                if (inSection == 0 && (runStart || s.kind == SectionKind::Bridge)) {
                    Add(down, Chart::Easy, {0, 1, 2}, true);  // colour gate
                } else if (s.kind == SectionKind::Bridge && inSection == s.bars / 2) {
                    Add(down, Chart::Easy, {0, 1, 2, 3}, true);  // troll gate
                } else {
                    Row(down);
                }
                // A second object on beat three: gold on every other chorus bar, a row on the rest,
                // and one gold in the fourth bar of a verse.
                if (s.kind == SectionKind::Chorus) {
                    if (inSection % 2 == 1) {
                        Gold(down + 8);
                    } else {
                        Row(down + 8);
                    }
                } else if (s.kind == SectionKind::Verse && inSection == 3) {
                    Gold(down + 8);
                }
            }
        }
    }

    void Row(int slot) { Add(slot, Chart::Easy, {MelodyLane(slot)}, true, MelodyLane(slot)); }
    void Gold(int slot) {
        int lane = MelodyLane(slot);
        Add(slot, Chart::Easy, {lane, 4}, true, lane);
    }

    void PlaceAdvanced() {
        for (const auto& s : a_.sections) {
            if (s.kind == SectionKind::Verse) {
                // Claimed before the melody pass, so that the balls placed there keep at least one
                // slot away.
                int slot = s.startBar * kStepsPerBar + 8;
                if (!ObjectNear(slot, 1) && !Used(Chart::Advanced, slot))
                    Add(slot, Chart::Advanced, {4}, true, 1);
            }
        }
        int previous = -100;
        for (const auto& o : leadOnsets_) {
            SectionKind kind = KindAt(o.slot);
            if (kind == SectionKind::Intro || kind == SectionKind::Outro) continue;
            // Balls are at least two slots apart. Onsets are taken in the order of the
            // arrangement's notes, so one that comes earlier in time than the last ball gives a
            // negative gap and is skipped.
            if (o.slot - previous < 2 || ObjectNear(o.slot, 1) || Used(Chart::Advanced, o.slot)) continue;
            int lane = MelodyLane(o.slot);
            if (o.steps >= 6) {
                Add(o.slot, Chart::Advanced, {lane, 4}, true, lane);  // moving real ball
            } else {
                Add(o.slot, Chart::Advanced, {lane}, true, lane);
            }
            previous = o.slot;
            ballSlots_.insert(o.slot);
        }
        // Where the melody rests, keep the balls coming on the beat.
        for (const auto& s : a_.sections) {
            if (s.kind == SectionKind::Intro || s.kind == SectionKind::Outro) continue;
            for (int slot = s.startBar * kStepsPerBar; slot < s.EndBar() * kStepsPerBar; slot += 4) {
                auto after = ballSlots_.lower_bound(slot);
                int next = after == ballSlots_.end() ? 1 << 30 : *after;
                int before = after == ballSlots_.begin() ? -(1 << 30) : *std::prev(after);
                // A ball on this very slot gives next - slot = 0 and is refused here too. Each
                // filled beat counts for the next: in a long rest with Easy rows on slots 0 and
                // 16, balls land on 4, 12 and 20, since 8 and 16 are only four slots after one.
                if (slot - before < 6 || next - slot < 3 || ObjectNear(slot, 1) ||
                    Used(Chart::Advanced, slot)) {
                    continue;
                }
                int lane = MelodyLane(slot);
                Add(slot, Chart::Advanced, {lane}, true, lane);
                ballSlots_.insert(slot);
            }
        }
    }

    void PlaceNormal() {
        // One vibration span across the last chorus run.
        if (!runs_.empty()) {
            auto [from, to] = runs_.back();
            int start = FreeNormalSlot(from + 6);
            int end = FreeNormalSlot(to - 6);
            // Start and end go in as a pair or not at all; a failed search for the end returns -1
            // and fails this test too.
            if (start >= 0 && end > start) {
                Add(start, Chart::Normal, {0, 1}, false);
                Add(end, Chart::Normal, {0, 2}, false);
            }
        }
        for (const auto& s : a_.sections) {
            if (s.kind == SectionKind::Intro || s.kind == SectionKind::Outro) continue;
            bool chorus = s.kind == SectionKind::Chorus;
            for (int bar = s.startBar; bar < s.EndBar(); ++bar) {
                int inSection = bar - s.startBar;
                if (!chorus && inSection % 2 == 0) continue;
                // Steps in order of preference; the first clear one takes the bar's single fake
                // ball.
                for (int step : {12, 4, 14, 6}) {
                    int slot = bar * kStepsPerBar + step;
                    if (ObjectNear(slot, 1) || Used(Chart::Normal, slot)) continue;
                    int lane = FakeLane(slot);
                    if (chorus && inSection % 4 == 3) {
                        Add(slot, Chart::Normal, {lane, 4}, true, lane);  // moving fake ball
                    } else {
                        Add(slot, Chart::Normal, {lane}, true, lane);
                    }
                    break;
                }
            }
        }
    }

    int FreeNormalSlot(int slot) const {
        for (int s = slot; s < slot + 8; ++s) {
            if (!ObjectNear(s, 0) && !Used(Chart::Normal, s)) return s;
        }
        return -1;
    }

    // A fake ball keeps off the lanes of the balls just before and after it.
    int FakeLane(int slot) const {
        int lanes = Lanes(slot);
        std::vector<bool> taken(static_cast<std::size_t>(lanes), false);
        for (int s = slot - 4; s <= slot + 4; ++s) {
            if (s < 0 || static_cast<std::size_t>(s) >= objectLane_.size()) continue;
            int lane = objectLane_[static_cast<std::size_t>(s)];
            // Near a lane switch a neighbour may stand in lane 3 while this slot has three lanes,
            // so the bound protects taken.
            if (lane != kFree && lane < lanes) taken[static_cast<std::size_t>(lane)] = true;
        }
        // Starts away from the melody: with four lanes and melody lane 2 it tries (2 + 2 + 1) % 4
        // = 1 first, then 2, 3 and 0. If all are taken, lane 1 is used anyway.
        int preferred = (MelodyLane(slot) + lanes / 2 + 1) % lanes;
        for (int k = 0; k < lanes; ++k) {
            int lane = (preferred + k) % lanes;
            if (!taken[static_cast<std::size_t>(lane)]) return lane;
        }
        return preferred;
    }

    SectionKind KindAt(int slot) const {
        int bar = slot / kStepsPerBar;
        for (const auto& s : a_.sections) {
            if (bar >= s.startBar && bar < s.EndBar()) return s.kind;
        }
        // Slots outside the section plan count as outro, so PlaceAdvanced puts no melody balls
        // there.
        return SectionKind::Outro;
    }

    // Held by reference, so the arrangement must outlive the builder.
    const Arrangement& a_;
    std::vector<int> objectLane_;
    std::vector<std::vector<bool>> used_;
    std::vector<int> melody_;
    std::vector<bool> fourLanes_;
    std::vector<bool> reserved_;  // slots near a road break: no objects
    std::vector<std::pair<int, int>> runs_;
    std::vector<Onset> leadOnsets_;
    std::vector<ChartGroup> groups_;
    std::set<int> ballSlots_;
    int lowest_ = 127;
    int highest_ = 0;
};

}  // namespace

std::vector<ChartGroup> ChartMaker::Make(const Arrangement& arrangement) {
    return ChartBuilder(arrangement).Build();
}

}  // namespace songmaker
