/*
 * Turns a song row into a list of timed notes. It plans the sections, picks chord progressions,
 * invents two-bar melody motifs, then writes pad, bass, drums and lead section by section and
 * sorts the result by tick. Harmony and melody are worked out in scale degrees, with 0 as the
 * tonic, and become pitches only when a note is added. The random choices come from one generator
 * seeded by the row, so the order of the draws matters: adding, removing or moving one changes the
 * songs of existing seeds.
 */
#include "songmaker/Composer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "songmaker/SeededRandom.h"

namespace songmaker {

namespace {

// One bar of a drum or bass part: 16 steps, '.' is a rest.
struct Style {
    const char* name;
    const char* kick;
    const char* snare;
    const char* clap;
    const char* hat;
    const char* openHat;
    // Needs all 16 characters, because WriteBass reads it without a check for empty. Drum patterns
    // may be empty strings, which DrumLine skips.
    const char* bass;                // 'r' root, 'f' fifth, 'o' octave
    // Each cell needs four characters. A cell is drawn by index, so repeating one gives it more
    // weight: ballad lists "x..." three times out of four.
    std::vector<const char*> cells;  // melody rhythms of one beat
    double restChance;               // a motif beat left silent
    int maxNoteSteps;                // longest melody note inside a phrase
    Sound sound;
};

const std::vector<Style>& Styles() {
    static const std::vector<Style> styles = {
        {"pop",
         "x.......x.x.....",
         "....x.......x...",
         "",
         "x.x.x.x.x.x.x.x.",
         "",
         "r.....r.r...f...",
         {"x...", "x.x.", "x..x", "xx.x", "x.xx", ".x.x"},
         0.15,
         4,
         {LeadVoice::Pulse, BassVoice::Sub, 0, true}},
        {"synthwave",
         "x...x...x...x...",
         "....x.......x...",
         "",
         "..x...x...x...x.",
         "",
         "r.r.r.r.r.r.r.r.",
         {"x...", "x.x.", "x..x", "x.x."},
         0.2,
         4,
         {LeadVoice::Saw, BassVoice::Saw, 0, true}},
        {"chill",
         "x......x..x.....",
         "....x.......x...",
         "",
         "x.x.x.x.x.x.x.x.",
         "",
         "r.......f.....r.",
         {"x...", "x..x", "x.x.", "x..."},
         0.3,
         6,
         {LeadVoice::Bell, BassVoice::Sub, 0.15f, true}},
        {"drive",
         "x...x...x...x...",
         "....x.......x...",
         "",
         "xxxxxxxxxxxxxxxx",
         "",
         "r.r.r.r.r.r.r.r.",
         {"x.x.", "x...", "x.xx", "x.x."},
         0.1,
         4,
         {LeadVoice::Saw, BassVoice::Saw, 0, true}},
        {"funk",
         "x..x..x...x..x..",
         "....x..x.x..x...",
         "",
         "xxxxxxxxxxxxxxxx",
         "",
         "r..o..r.f..r.o..",
         {"x.xx", "x..x", ".x.x", "xx.x", "x.x."},
         0.2,
         3,
         {LeadVoice::Pluck, BassVoice::Pluck, 0.12f, false}},
        {"ballad",
         "x.........x.....",
         "........x.......",
         "",
         "x...x...x...x...",
         "",
         "r.......r.......",
         {"x...", "x.x.", "x...", "x..."},
         0.35,
         8,
         {LeadVoice::Bell, BassVoice::Sub, 0, true}},
        {"house",
         "x...x...x...x...",
         "",
         "....x.......x...",
         "x.x.x.x.x.x.x.x.",
         "..x...x...x...x.",
         "..r...r...r...r.",
         {"x.x.", "x..x", ".xx.", "x..."},
         0.2,
         4,
         {LeadVoice::Pulse, BassVoice::Saw, 0, true}},
        {"rock",
         "x.....x.x.......",
         "....x.......x...",
         "",
         "x.x.x.x.x.x.x.x.",
         "",
         "r.r.r.r.f.f.f.f.",
         {"x...", "x.x.", "x.xx", "xx.."},
         0.15,
         4,
         {LeadVoice::Saw, BassVoice::Saw, 0, true}},
    };
    return styles;
}

// An unknown name gets the first entry, pop, so the order of the table matters here. KnowsStyle
// tells the two cases apart.
const Style& FindStyle(const std::string& name) {
    for (const auto& s : Styles()) {
        if (name == s.name) return s;
    }
    return Styles().front();
}

std::array<int, 7> ScaleOf(Mode mode) {
    switch (mode) {
        case Mode::Minor:
            return {0, 2, 3, 5, 7, 8, 10};
        case Mode::Dorian:
            return {0, 2, 3, 5, 7, 9, 10};
        case Mode::Mixolydian:
            return {0, 2, 4, 5, 7, 9, 10};
        default:
            return {0, 2, 4, 5, 7, 9, 11};
    }
}

using Progression = std::array<int, 4>;

// Each number is the scale degree of a chord's root, one chord per bar: {0, 4, 5, 3} in C major is
// C, G, Am, F. Every mode needs at least two entries, since PickProgressions draws from the size
// minus one.
std::vector<Progression> ProgressionsOf(Mode mode) {
    switch (mode) {
        case Mode::Major:
            return {{0, 4, 5, 3}, {5, 3, 0, 4}, {0, 5, 3, 4}, {0, 3, 4, 4}, {3, 4, 2, 5}, {0, 3, 5, 4}};
        case Mode::Mixolydian:
            return {{0, 6, 3, 0}, {0, 3, 6, 0}, {0, 4, 6, 3}, {6, 3, 0, 0}};
        default:
            return {{0, 5, 2, 6}, {0, 3, 6, 2}, {0, 6, 5, 6}, {5, 6, 0, 0}, {0, 3, 4, 0}, {0, 5, 3, 4}};
    }
}

// Rounds down where plain division rounds toward zero, so degrees below the tonic land in the
// octave beneath: FloorDiv(-1, 7) is -1 and Mod7(-1) is 6. b must be positive.
int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
int Mod7(int d) {
    return ((d % 7) + 7) % 7;
}

// A melody rhythm of two bars (onset steps 0..31) and the scale-degree move to each onset.
struct Motif {
    std::vector<int> onsets;
    std::vector<int> moves;
};

// Holds a reference to the recipe, which must outlive the writer. Write appends to a_ without
// clearing it, so each song needs a fresh writer.
class SongWriter {
public:
    SongWriter(const SongSpec& recipe)
        : spec_(recipe),
          style_(FindStyle(recipe.style)),
          scale_(ScaleOf(recipe.mode)),
          rng_(recipe.seed * 7919ull + 17) {}

    Arrangement Write() {
        a_.bpm = spec_.bpm;
        a_.sound = style_.sound;
        PlanSections();
        PickProgressions();
        for (int k = 0; k < 5; ++k) {
            motifs_[k][0] = MakeMotif(static_cast<SectionKind>(k));
            motifs_[k][1] = MakeMotif(static_cast<SectionKind>(k));
        }
        for (const auto& s : a_.sections) WriteSection(s);
        // Parts are written one after another, so ticks are out of order until here. The stable
        // sort keeps notes of equal tick in the order written.
        std::stable_sort(a_.notes.begin(), a_.notes.end(),
                         [](const MusicNote& x, const MusicNote& y) { return x.tick < y.tick; });
        return a_;
    }

private:
    void PlanSections() {
        // A 4/4 bar lasts 240 / bpm seconds, and the count is rounded to a multiple of four: 130
        // seconds at 120 bpm make 65 bars, which become 64.
        int bars = static_cast<int>(std::lround(spec_.seconds * spec_.bpm / 240.0 / 4.0)) * 4;
        a_.bars = bars;
        int intro = bars >= 72 ? 8 : 4;
        a_.sections.push_back({SectionKind::Intro, 0, intro});
        static const SectionKind plan[] = {SectionKind::Verse,  SectionKind::Chorus, SectionKind::Verse,
                                           SectionKind::Chorus, SectionKind::Bridge, SectionKind::Chorus,
                                           SectionKind::Verse,  SectionKind::Chorus, SectionKind::Chorus};
        int bar = intro;
        int end = bars - 4;
        for (int i = 0; bar < end; ++i) {
            // Intro, outro and total are multiples of four, so each length is 4 or 8 and fits the
            // two-bar units of WriteMelody. With 60 bars, the 52 between intro and outro become
            // six sections of 8 and one of 4.
            int length = std::min(8, end - bar);
            SectionKind kind = plan[i % std::size(plan)];
            if (bar + length >= end) kind = SectionKind::Chorus;  // finish on the chorus
            a_.sections.push_back({kind, bar, length});
            bar += length;
        }
        a_.sections.push_back({SectionKind::Outro, end, 4});
    }

    void PickProgressions() {
        auto all = ProgressionsOf(spec_.mode);
        int verse = rng_.Below(static_cast<int>(all.size()));
        // An offset of 1 to size - 1 keeps the chorus different from the verse: with four entries,
        // verse 3 and a draw of 2 give (3 + 1 + 2) % 4 = 2.
        int chorus =
            (verse + 1 + rng_.Below(static_cast<int>(all.size()) - 1)) % static_cast<int>(all.size());
        int bridge = rng_.Below(static_cast<int>(all.size()));
        if (bridge == chorus) bridge = (bridge + 1) % static_cast<int>(all.size());
        progressions_[static_cast<int>(SectionKind::Verse)] = all[verse];
        progressions_[static_cast<int>(SectionKind::Chorus)] = all[chorus];
        progressions_[static_cast<int>(SectionKind::Bridge)] = all[bridge];
        progressions_[static_cast<int>(SectionKind::Intro)] = all[chorus];
        progressions_[static_cast<int>(SectionKind::Outro)] = all[chorus];
    }

    Motif MakeMotif(SectionKind kind) {
        Motif m;
        double rest = style_.restChance + (kind == SectionKind::Bridge ? 0.25 : 0.0);
        for (int beat = 0; beat < 8; ++beat) {
            if (beat != 0 && rng_.Chance(rest)) continue;
            const char* cell = style_.cells[rng_.Below(static_cast<int>(style_.cells.size()))];
            // The bridge gets one note per beat, but a cell is still drawn for it above; skipping
            // that draw would shift the ones after it.
            if (kind == SectionKind::Bridge) cell = "x...";
            for (int s = 0; s < 4; ++s) {
                if (cell[s] == 'x') m.onsets.push_back(beat * 4 + s);
            }
        }
        // A first cell such as ".x.x" starts late. The added onset at 0 gives WriteMelody a
        // downbeat to tie to the chord.
        if (m.onsets.empty() || m.onsets.front() != 0) m.onsets.insert(m.onsets.begin(), 0);
        static const int moves[] = {-2, -1, -1, 0, 1, 1, 1, 2, 2, -3, 3, -1};
        for (std::size_t i = 0; i < m.onsets.size(); ++i)
            m.moves.push_back(moves[rng_.Below(std::size(moves))]);
        return m;
    }

    // The progression restarts with each section and loops every four bars. The last outro bar
    // takes the tonic chord whatever the progression says, so the song ends resolved.
    int ChordAt(const Section& s, int bar) const {
        if (s.kind == SectionKind::Outro && bar == s.EndBar() - 1) return 0;
        return progressions_[static_cast<int>(s.kind)][(bar - s.startBar) % 4];
    }

    // Pitch of a scale degree counted from the tonic of the octave that starts at base.
    int Pitch(int base, int degree) const {
        // In C major with base 60, degree 8 gives 60 + 12 + 2 = 74 and degree -1 gives 60 - 12 +
        // 11 = 59.
        return base + spec_.keyRoot + 12 * FloorDiv(degree, 7) +
               scale_[static_cast<std::size_t>(Mod7(degree))];
    }

    static int NearestChordTone(int degree, int chordRoot) {
        // Chord tones lie 0, 2 and 4 degrees above the root in any octave, so one is at most a
        // degree away. The lower candidate is tried first and wins a tie: degree 8 over root 0
        // becomes 7, not 9.
        for (int distance = 0; distance <= 3; ++distance) {
            for (int d : {degree - distance, degree + distance}) {
                int rel = Mod7(d - chordRoot);
                if (rel == 0 || rel == 2 || rel == 4) return d;
            }
        }
        return degree;
    }

    std::uint32_t Tick(int bar, int step) const {
        double swing = (step % 2 == 1) ? style_.sound.swing * kTicksPerStep : 0.0;
        return static_cast<std::uint32_t>(bar * kTicksPerBar + step * kTicksPerStep + std::lround(swing));
    }

    void Add(int bar, int step, int lengthSteps, int pitch, float velocity, Part part) {
        std::uint32_t tick = Tick(bar, step);
        // The end goes through Tick too, so with swing a note still stops where the following step
        // starts: at 0.15 a one-step note lasts 1.15 steps from an even step and 0.85 from an odd
        // one.
        std::uint32_t end = Tick(bar, step + lengthSteps);
        a_.notes.push_back({tick, std::max<std::uint32_t>(end - tick, 30), pitch, velocity, part});
    }

    void WriteSection(const Section& s) {
        for (int bar = s.startBar; bar < s.EndBar(); ++bar) {
            WritePad(s, bar);
            WriteBass(s, bar);
            WriteDrums(s, bar);
        }
        WriteMelody(s);
    }

    void WritePad(const Section& s, int bar) {
        if (!style_.sound.pad && s.kind != SectionKind::Intro && s.kind != SectionKind::Outro) return;
        int root = ChordAt(s, bar);
        float v = s.kind == SectionKind::Chorus ? 0.42f : 0.34f;
        // Every second scale degree from the root makes a triad, so the mode decides whether it is
        // major or minor.
        for (int t : {0, 2, 4}) Add(bar, 0, kStepsPerBar, Pitch(48, root + t), v, Part::Pad);
    }

    void WriteBass(const Section& s, int bar) {
        int inSection = bar - s.startBar;
        if (s.kind == SectionKind::Intro && inSection < s.bars / 2) return;
        int root = ChordAt(s, bar);
        int rootPitch = Pitch(36, root);
        // Keeps the root in the low octave: key root 9 and degree 4 in major give 36 + 9 + 7 = 52,
        // which drops to 40. Fifths and octaves are added later and may pass 47.
        if (rootPitch > 47) rootPitch -= 12;
        bool last = s.kind == SectionKind::Outro && bar == s.EndBar() - 1;
        const char* pattern = (s.kind == SectionKind::Bridge || last) ? "r..............." : style_.bass;
        for (int step = 0; step < kStepsPerBar; ++step) {
            char c = pattern[step];
            if (c == '.') continue;
            // A note holds until the next symbol or the end of the bar: "r.....r.r...f..." gives
            // lengths 6, 2, 4 and 4.
            int next = step + 1;
            while (next < kStepsPerBar && pattern[next] == '.') ++next;
            int pitch = c == 'f' ? rootPitch + 7 : c == 'o' ? rootPitch + 12 : rootPitch;
            Add(bar, step, next - step, pitch, step % 4 == 0 ? 0.85f : 0.7f, Part::Bass);
        }
    }

    void DrumLine(int bar, const char* pattern, Part part, float velocity, float offbeat) {
        if (!pattern || !*pattern) return;
        for (int step = 0; step < kStepsPerBar; ++step) {
            if (pattern[step] == 'x')
                Add(bar, step, 1, 0, step % 4 == 0 ? velocity : velocity * offbeat, part);
        }
    }

    void WriteDrums(const Section& s, int bar) {
        int inSection = bar - s.startBar;
        bool lastBar = bar == s.EndBar() - 1;
        switch (s.kind) {
            case SectionKind::Intro:
                DrumLine(bar, style_.hat, Part::HatClosed, 0.35f, 0.8f);
                if (inSection >= s.bars / 2) DrumLine(bar, "x...x...x...x...", Part::Kick, 0.8f, 1);
                break;
            case SectionKind::Verse:
            case SectionKind::Chorus: {
                bool chorus = s.kind == SectionKind::Chorus;
                if (chorus && inSection == 0) Add(bar, 0, 4, 0, 0.6f, Part::Crash);
                DrumLine(bar, style_.kick, Part::Kick, 1.0f, 0.85f);
                DrumLine(bar, style_.hat, Part::HatClosed, chorus ? 0.45f : 0.38f, 0.75f);
                if (chorus) DrumLine(bar, style_.openHat, Part::HatOpen, 0.35f, 1);
                DrumLine(bar, style_.clap, Part::Clap, 0.8f, 1);
                if (lastBar) {
                    // A style may have no snare pattern, as house does, and replace at position 12
                    // would throw on an empty string, so a plain backbeat stands in. The pop
                    // pattern becomes "....x.......xxxx".
                    std::string fill(style_.snare[0] ? style_.snare : "....x.......x...");
                    fill.replace(12, 4, "xxxx");
                    DrumLine(bar, fill.c_str(), Part::Snare, 0.8f, 0.8f);
                } else {
                    DrumLine(bar, style_.snare, Part::Snare, 0.85f, 0.7f);
                }
                break;
            }
            case SectionKind::Bridge:
                DrumLine(bar, "x.........x.....", Part::Kick, 0.9f, 0.8f);
                DrumLine(bar, "........x.......", Part::Snare, 0.75f, 1);
                DrumLine(bar, "x...x...x...x...", Part::HatClosed, 0.3f, 1);
                if (lastBar) DrumLine(bar, "............xxxx", Part::Snare, 0.7f, 0.9f);
                break;
            case SectionKind::Outro:
                if (lastBar) {
                    Add(bar, 0, 4, 0, 0.6f, Part::Crash);
                    DrumLine(bar, "x...............", Part::Kick, 1.0f, 1);
                } else {
                    DrumLine(bar, "x...x...x...x...", Part::Kick, 0.9f, 1);
                    DrumLine(bar, style_.hat, Part::HatClosed, 0.3f, 0.8f);
                }
                break;
        }
    }

    void WriteMelody(const Section& s) {
        if (s.kind == SectionKind::Intro) return;
        if (s.kind == SectionKind::Outro) {
            Add(s.EndBar() - 1, 0, kStepsPerBar, Pitch(72, 0), 0.7f, Part::Lead);
            return;
        }
        const auto& pair = motifs_[static_cast<int>(s.kind)];
        // Works in units of two bars, alternating the two motifs. The last unit is the cadence: it
        // plays only the first bar of its motif, then one held chord tone in the second.
        for (int unit = 0; unit * 2 < s.bars; ++unit) {
            const Motif& m = pair[unit % 2];
            bool cadence = unit * 2 + 2 >= s.bars;
            int firstBar = s.startBar + unit * 2;
            std::vector<std::pair<int, int>> notes;  // onset step, degree
            for (std::size_t i = 0; i < m.onsets.size(); ++i) {
                int step = m.onsets[i];
                if (cadence && step >= kStepsPerBar) break;
                int bar = firstBar + step / kStepsPerBar;
                int chord = ChordAt(s, bar);
                // The first onset ignores its move and takes the chord tone nearest to where the
                // melody stopped, which joins units and sections without a leap.
                int d = i == 0 ? NearestChordTone(degree_, chord) : degree_ + m.moves[i];
                // Folds the degree back into 2 to 11 by four degrees, so 13 becomes 9 and 0
                // becomes 4. The snap to a chord tone may then step one degree outside.
                if (d > 11) d -= 4;
                if (d < 2) d += 4;
                // Notes on the beat must fit the chord; those between beats may be passing tones.
                if (step % 4 == 0) d = NearestChordTone(d, chord);
                degree_ = d;
                notes.push_back({step, d});
            }
            if (cadence) {
                int chord = ChordAt(s, firstBar + 1);
                degree_ = NearestChordTone(degree_, chord);
                notes.push_back({kStepsPerBar, degree_});
            }
            for (std::size_t i = 0; i < notes.size(); ++i) {
                int step = notes[i].first;
                int next = i + 1 < notes.size() ? notes[i + 1].first : 2 * kStepsPerBar;
                // The last note of a unit may ring for up to 8 steps whatever the style's limit.
                // The cadence note has 16 steps left and so gets 8.
                int maxLength = i + 1 == notes.size() ? 8 : style_.maxNoteSteps;
                int length = std::min(next - step, maxLength);
                float v = (step % 4 == 0 ? 0.8f : 0.68f) + (s.kind == SectionKind::Chorus ? 0.08f : 0.0f);
                Add(firstBar + step / kStepsPerBar, step % kStepsPerBar, length, Pitch(60, notes[i].second),
                    v, Part::Lead);
            }
        }
    }

    const SongSpec& spec_;
    const Style& style_;
    std::array<int, 7> scale_;
    SeededRandom rng_;
    Arrangement a_;
    std::array<Progression, 5> progressions_{};
    std::array<std::array<Motif, 2>, 5> motifs_;
    // Last melody degree, carried across units and sections. The start value 7 is the tonic one
    // octave above Pitch's base.
    int degree_ = 7;
};

}  // namespace

bool Composer::KnowsStyle(const std::string& style) {
    for (const auto& s : Styles()) {
        if (style == s.name) return true;
    }
    return false;
}

Arrangement Composer::Compose(const SongSpec& recipe) {
    return SongWriter(recipe).Write();
}

}  // namespace songmaker
