// Makes the game's interface and run sound effects as 16-bit mono WAV files:
//   sfx <output folder>
// Every sound is synthesized from a few sines and filtered noise, faded in and out so it never
// clicks, then scaled so that its loudest 50 ms window has the same loudness as every other
// sound's, with the peak kept below -1 dBFS.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTargetWindowRms = 0.2;  // about -14 dBFS
constexpr double kPeakLimit = 0.89;       // about -1 dBFS

using Samples = std::vector<double>;

// Deterministic noise, so the files are the same on every build.
class Noise {
public:
    double Next() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 53) * 2 - 1;
    }

private:
    std::uint64_t state_ = 0x5eed;
};

Samples Silence(double seconds) {
    return Samples(static_cast<std::size_t>(seconds * kRate), 0.0);
}

// A decaying partial: amplitude * e^(-t/decay) * sin(2 pi f t), starting at start seconds.
void AddTone(Samples& s, double start, double freq, double amplitude, double decay, double length) {
    auto from = static_cast<std::size_t>(start * kRate);
    auto count = static_cast<std::size_t>(length * kRate);
    for (std::size_t i = 0; i < count && from + i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double attack = std::min(1.0, t / 0.004);
        s[from + i] += amplitude * attack * std::exp(-t / decay) * std::sin(2 * kPi * freq * t);
    }
}

// A bell-like note: a fundamental with a few inharmonic partials.
void AddBell(Samples& s, double start, double freq, double amplitude, double decay) {
    AddTone(s, start, freq, amplitude, decay, decay * 5);
    AddTone(s, start, freq * 2.0, amplitude * 0.35, decay * 0.6, decay * 3);
    AddTone(s, start, freq * 3.01, amplitude * 0.15, decay * 0.4, decay * 2);
}

// A sine whose frequency glides from f0 to f1 over the length.
void AddSweep(Samples& s, double start, double f0, double f1, double amplitude, double length) {
    auto from = static_cast<std::size_t>(start * kRate);
    auto count = static_cast<std::size_t>(length * kRate);
    double phase = 0;
    for (std::size_t i = 0; i < count && from + i < s.size(); ++i) {
        double u = static_cast<double>(i) / static_cast<double>(count);
        double f = f0 * std::pow(f1 / f0, u);
        phase += 2 * kPi * f / kRate;
        double env = std::sin(kPi * u);  // swells and fades
        s[from + i] += amplitude * env * std::sin(phase);
    }
}

// Noise through a one-pole low-pass whose cutoff falls, with a decaying envelope.
void AddNoiseBurst(Samples& s, double start, double length, double amplitude, double decay,
                   double cutoffStart, double cutoffEnd) {
    Noise noise;
    auto from = static_cast<std::size_t>(start * kRate);
    auto count = static_cast<std::size_t>(length * kRate);
    double y = 0;
    for (std::size_t i = 0; i < count && from + i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double u = static_cast<double>(i) / static_cast<double>(count);
        double cutoff = cutoffStart + (cutoffEnd - cutoffStart) * u;
        double a = 1 - std::exp(-2 * kPi * cutoff / kRate);
        y += a * (noise.Next() - y);
        s[from + i] += amplitude * std::exp(-t / decay) * y;
    }
}

// Short linear fades at both ends so no sound starts or stops on a step.
void Fade(Samples& s, double inSeconds, double outSeconds) {
    auto in = std::min(s.size(), static_cast<std::size_t>(inSeconds * kRate));
    auto out = std::min(s.size(), static_cast<std::size_t>(outSeconds * kRate));
    for (std::size_t i = 0; i < in; ++i) s[i] *= static_cast<double>(i) / static_cast<double>(in);
    for (std::size_t i = 0; i < out; ++i)
        s[s.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(out);
}

double LoudestWindowRms(const Samples& s) {
    const std::size_t window = kRate / 20;
    double best = 0;
    for (std::size_t at = 0; at < s.size(); at += window / 2) {
        double sum = 0;
        std::size_t n = std::min(window, s.size() - at);
        for (std::size_t i = 0; i < n; ++i) sum += s[at + i] * s[at + i];
        if (n > 0) best = std::max(best, std::sqrt(sum / static_cast<double>(window)));
    }
    return best;
}

void Normalize(Samples& s) {
    double rms = LoudestWindowRms(s);
    if (rms <= 0) return;
    double gain = kTargetWindowRms / rms;
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    gain = std::min(gain, kPeakLimit / peak);
    for (double& v : s) v *= gain;
}

bool WriteWav(const std::filesystem::path& path, const Samples& s) {
    auto put32 = [](std::ofstream& o, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto put16 = [](std::ofstream& o, std::uint16_t v) {
        o.put(static_cast<char>(v & 0xff));
        o.put(static_cast<char>(v >> 8));
    };
    auto tmp = path;
    tmp += ".tmp";
    std::ofstream o(tmp, std::ios::binary);
    auto dataBytes = static_cast<std::uint32_t>(s.size() * 2);
    o.write("RIFF", 4);
    put32(o, 36 + dataBytes);
    o.write("WAVEfmt ", 8);
    put32(o, 16);
    put16(o, 1);  // PCM
    put16(o, 1);  // mono
    put32(o, kRate);
    put32(o, kRate * 2);
    put16(o, 2);
    put16(o, 16);
    o.write("data", 4);
    put32(o, dataBytes);
    for (double v : s) {
        long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767);
        put16(o, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    o.close();
    if (!o) return false;
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

struct Effect {
    const char* name;
    std::function<Samples()> make;
};

double Note(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

const std::vector<Effect>& Effects() {
    static const std::vector<Effect> effects = {
        {"loading",
         [] {  // a rising four-note chime
             Samples s = Silence(1.4);
             const int notes[] = {72, 76, 79, 84};
             for (int i = 0; i < 4; ++i) AddBell(s, 0.12 * i, Note(notes[i]), 0.4, 0.25);
             return s;
         }},
        {"Bonus_Win",
         [] {  // a quick major fanfare ending on a held chord
             Samples s = Silence(1.1);
             const int notes[] = {67, 72, 76, 79};
             for (int i = 0; i < 4; ++i) AddBell(s, 0.08 * i, Note(notes[i]), 0.35, 0.18);
             for (int n : {72, 76, 79, 84}) AddTone(s, 0.34, Note(n), 0.18, 0.3, 0.76);
             return s;
         }},
        {"buy_sound",
         [] {  // two bright coin blips
             Samples s = Silence(0.45);
             AddBell(s, 0.0, 1976, 0.4, 0.05);
             AddBell(s, 0.07, 2637, 0.45, 0.09);
             return s;
         }},
        {"click",
         [] {  // a short tick
             Samples s = Silence(0.06);
             AddTone(s, 0.0, 1800, 0.6, 0.008, 0.06);
             AddNoiseBurst(s, 0.0, 0.02, 0.25, 0.004, 6000, 3000);
             return s;
         }},
        {"die-explosion",
         [] {  // a dull thump under falling noise
             Samples s = Silence(0.9);
             AddNoiseBurst(s, 0.0, 0.9, 0.9, 0.22, 4000, 300);
             AddSweep(s, 0.0, 140, 45, 0.6, 0.45);
             return s;
         }},
        {"mystery_open_2",
         [] {  // a rising whoosh that opens into sparkles
             Samples s = Silence(1.1);
             AddSweep(s, 0.0, 300, 1200, 0.35, 0.5);
             AddNoiseBurst(s, 0.0, 0.5, 0.12, 0.3, 800, 5000);
             const int notes[] = {84, 88, 91, 96, 91, 96};
             for (int i = 0; i < 6; ++i) AddBell(s, 0.45 + 0.06 * i, Note(notes[i]), 0.22, 0.12);
             return s;
         }},
        {"popup_open",
         [] {  // a soft upward blip
             Samples s = Silence(0.2);
             AddSweep(s, 0.0, 420, 940, 0.6, 0.18);
             return s;
         }},
        {"star",
         [] {  // a bright ping
             Samples s = Silence(0.5);
             AddBell(s, 0.0, Note(93), 0.4, 0.09);
             AddBell(s, 0.05, Note(100), 0.3, 0.09);
             return s;
         }},
        {"MissionCompleted",
         [] {  // an ascending fanfare with a final chord
             Samples s = Silence(1.5);
             const int notes[] = {60, 64, 67, 72};
             for (int i = 0; i < 4; ++i) {
                 AddTone(s, 0.13 * i, Note(notes[i]), 0.3, 0.2, 0.3);
                 AddTone(s, 0.13 * i, Note(notes[i]) * 2, 0.1, 0.12, 0.3);
             }
             for (int n : {72, 76, 79}) AddBell(s, 0.52, Note(n), 0.2, 0.3);
             return s;
         }},
        // The run's own sounds: short enough to sit on the music's beat without smearing it.
        {"collect",
         [] {  // a bright two-note pluck
             Samples s = Silence(0.22);
             AddBell(s, 0.0, Note(88), 0.4, 0.04);
             AddBell(s, 0.035, Note(95), 0.35, 0.06);
             return s;
         }},
        {"hop",
         [] {  // a soft rising whoosh with a light tick on top
             Samples s = Silence(0.28);
             AddSweep(s, 0.0, 260, 720, 0.5, 0.22);
             AddNoiseBurst(s, 0.0, 0.2, 0.12, 0.08, 2500, 6000);
             return s;
         }},
        {"die",
         [] {  // a short falling crunch
             Samples s = Silence(0.5);
             AddNoiseBurst(s, 0.0, 0.5, 0.8, 0.1, 5000, 400);
             AddSweep(s, 0.0, 320, 60, 0.6, 0.3);
             return s;
         }},
    };
    return effects;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sfx <output folder>\n");
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    for (const auto& effect : Effects()) {
        Samples s = effect.make();
        Fade(s, 0.002, 0.02);
        Normalize(s);
        auto path = out / (std::string(effect.name) + ".wav");
        if (!WriteWav(path, s)) {
            std::fprintf(stderr, "sfx: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
