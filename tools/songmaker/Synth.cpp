/*
 * Renders an arrangement to stereo samples. Renderer::Run goes through the notes, and Note sends
 * each one to a voice that computes its samples and adds them to the dry bus and, for some voices,
 * to the delay and room buses. Mix runs after all the notes: it adds the echoes and the room to
 * the dry sound, removes the DC offset, scales the whole song to the target peak and fades its
 * end. Noise is seeded from note ticks, so the same arrangement gives the same sound.
 */
#include "songmaker/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "songmaker/SeededRandom.h"

namespace songmaker {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Equal temperament around pitch 69 at 440 Hz: 81 gives 880 and 57 gives 220.
double Frequency(int pitch) {
    return 440.0 * std::pow(2.0, (pitch - 69) / 12.0);
}

// Band-limited steps for the saw and pulse waves.
double PolyBlep(double t, double dt) {
    // t is the phase in cycles and dt the phase step per sample. The result is nonzero only within
    // one step of the wrap: it rises from 0 to 1 before it and from -1 to 0 after it. With dt =
    // 0.01 and t = 0.005, t becomes 0.5 and the result is -0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// A phase counter in cycles, kept in [0, 1). Each wave method returns the current sample and then
// steps the phase, so it must be called exactly once per output sample; a second call would raise
// the pitch.
class Oscillator {
public:
    Oscillator(double frequency, double sampleRate, double phase = 0)
        : dt_(frequency / sampleRate), t_(phase) {}
    double Saw() {
        double v = 2.0 * t_ - 1.0 - PolyBlep(t_, dt_);
        Advance();
        return v;
    }
    double Pulse(double width) {
        double v = t_ < width ? 1.0 : -1.0;
        v += PolyBlep(t_, dt_);
        // Shifts the phase so that the falling edge at width lands on 0, where PolyBlep expects a
        // jump. With a width of 0.35, phase 0.36 becomes 0.01. The rising edge at 0 is added and
        // this falling one subtracted.
        double t2 = std::fmod(t_ + 1.0 - width, 1.0);
        v -= PolyBlep(t2, dt_);
        Advance();
        return v;
    }
    double Sine() {
        double v = std::sin(kTwoPi * t_);
        Advance();
        return v;
    }

private:
    void Advance() {
        t_ += dt_;
        // One subtraction is enough as long as the frequency stays below the sample rate.
        if (t_ >= 1.0) t_ -= 1.0;
    }
    double dt_;
    double t_;
};

// Zero-delay state-variable low-pass filter.
class LowPass {
public:
    // The cutoff is passed per sample so that voices can sweep it during a note. The filter keeps
    // state between calls, so each note needs its own instance.
    double Process(double x, double cutoff, double sampleRate, double resonance = 0.7) {
        // The tangent grows without bound at half the sample rate, so the cutoff is held to 0.45
        // of it, which is 19845 Hz at 44100.
        double g = std::tan(std::numbers::pi * std::min(cutoff, sampleRate * 0.45) / sampleRate);
        double k = 1.0 / resonance;
        double a1 = 1.0 / (1.0 + g * (g + k));
        double v3 = x - ic2_;
        double v1 = a1 * ic1_ + g * a1 * v3;
        double v2 = ic2_ + g * v1;
        // v1 is the band-pass and v2 the low-pass output. Both integrator states are updated only
        // after the outputs are known, ready for the next sample.
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        return v2;
    }

private:
    double ic1_ = 0, ic2_ = 0;
};

// Attack, decay to a sustain level while held, then release.
double Envelope(double t, double held, double attack, double decay, double sustain, double release) {
    // Climbs in a straight line to 1 at the end of the attack, then falls exponentially towards
    // sustain.
    auto level = [&](double u) {
        if (u < attack) return u / attack;
        return sustain + (1.0 - sustain) * std::exp(-(u - attack) / decay);
    };
    if (t < held) return level(t);
    double r = t - held;
    // The release starts from the level reached at held, so a note let go halfway through its
    // attack falls from 0.5 without a jump. The last factor reaches exactly zero after six release
    // times, which is why the pitched voices render held + release * 6 seconds.
    return level(held) * std::exp(-r / release) * std::max(0.0, 1.0 - r / (release * 6));
}

class Bus {
public:
    explicit Bus(std::size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
    void Add(std::size_t i, double v, double pan) {
        // Drops samples past the end, so the voices need not shorten notes that ring beyond the
        // buffer.
        if (i >= left.size()) return;
        // Equal-power panning: pan 0 gives each side about 0.707 of v, and -1 gives all of it to
        // the left. Pan must stay within -1 to 1, or a square root gets a negative argument.
        left[i] += static_cast<float>(v * std::sqrt(0.5 * (1.0 - pan)));
        right[i] += static_cast<float>(v * std::sqrt(0.5 * (1.0 + pan)));
    }
    std::vector<float> left, right;
};

class Renderer {
public:
    // The two extra seconds leave room for releases, echoes and the room after the last bar. The
    // arrangement is held by reference and must outlive the renderer.
    Renderer(const Arrangement& a, int sampleRate)
        : a_(a),
          sr_(sampleRate),
          frames_(static_cast<std::size_t>((a.Seconds() + 2.0) * sampleRate)),
          dry_(frames_),
          send_(frames_),
          delay_(frames_) {}

    StereoBuffer Run() {
        for (const auto& n : a_.notes) Note(n);
        return Mix();
    }

private:
    std::size_t Start(const MusicNote& n) const {
        return static_cast<std::size_t>(n.tick * a_.SecondsPerTick() * sr_);
    }
    double Held(const MusicNote& n) const { return n.length * a_.SecondsPerTick(); }

    void Note(const MusicNote& n) {
        switch (n.part) {
            case Part::Lead:
                Lead(n);
                break;
            case Part::Bass:
                Bass(n);
                break;
            case Part::Pad:
                Pad(n);
                break;
            case Part::Kick:
                Kick(n);
                break;
            case Part::Snare:
                Snare(n);
                break;
            case Part::Clap:
                Clap(n);
                break;
            case Part::HatClosed:
                Hat(n, 0.045, 0.25);
                break;
            case Part::HatOpen:
                Hat(n, 0.22, -0.25);
                break;
            case Part::Crash:
                Crash(n);
                break;
        }
    }

    void Lead(const MusicNote& n) {
        const double f = Frequency(n.pitch), held = Held(n);
        const LeadVoice voice = a_.sound.lead;
        const double release = voice == LeadVoice::Bell ? 0.5 : voice == LeadVoice::Pluck ? 0.15 : 0.12;
        const std::size_t count = static_cast<std::size_t>((held + release * 6) * sr_);
        // The second oscillator is tuned 0.6% higher and starts at another phase, so the pair
        // beats slowly: at 440 Hz, about 2.6 times a second.
        Oscillator o1(f, sr_), o2(f * 1.006, sr_, 0.37), mod(f * 2.0, sr_);
        Oscillator vib(5.2, sr_);
        LowPass lp;
        double bellPhase = 0;
        const std::size_t start = Start(n);
        for (std::size_t i = 0; i < count; ++i) {
            double t = static_cast<double>(i) / sr_;
            double v = 0, env = 1;
            // A 5.2 Hz swing of up to 0.3%, which grows over the first third of a second so that
            // the start of a note stays steady.
            double wobble = 1.0 + 0.003 * vib.Sine() * std::min(1.0, t * 3);
            switch (voice) {
                case LeadVoice::Pulse:
                    env = Envelope(t, held, 0.008, 0.25, 0.6, release);
                    v = lp.Process(0.6 * o1.Pulse(0.35 + 0.1 * wobble) + 0.4 * o2.Pulse(0.5),
                                   2600 + 2400 * env, sr_);
                    break;
                case LeadVoice::Saw:
                    env = Envelope(t, held, 0.01, 0.3, 0.65, release);
                    v = lp.Process(0.5 * (o1.Saw() + o2.Saw()), 1800 + 3200 * env * env, sr_, 0.9);
                    break;
                case LeadVoice::Bell: {
                    env = Envelope(t, held, 0.004, 0.6, 0.25, release);
                    // The modulation index falls from 2.6 towards 0.4, so the strike is bright and
                    // the ring mellow.
                    double index = 2.2 * std::exp(-t * 5) + 0.4;
                    // The phase is summed step by step because the frequency keeps changing;
                    // computing it as frequency times t would make the wave jump.
                    bellPhase += kTwoPi * f * wobble / sr_;
                    v = std::sin(bellPhase + index * mod.Sine());
                    break;
                }
                case LeadVoice::Pluck:
                    env = Envelope(t, held, 0.003, 0.12, 0.25, release);
                    // The filter closes from 5900 Hz towards 900 Hz on its own curve, apart from
                    // the loudness envelope.
                    v = lp.Process(o1.Saw(), 900 + 5000 * std::exp(-t * 18), sr_);
                    break;
            }
            double out = v * env * n.velocity * 0.3;
            dry_.Add(start + i, out, 0.0);
            delay_.Add(start + i, out * 0.35, 0.0);
            send_.Add(start + i, out * 0.3, 0.0);
        }
    }

    // Feeds the dry bus only, which keeps the low notes out of the delay and the room.
    void Bass(const MusicNote& n) {
        const double f = Frequency(n.pitch), held = Held(n);
        const BassVoice voice = a_.sound.bass;
        const double release = 0.06;
        const std::size_t count = static_cast<std::size_t>((held + release * 6) * sr_);
        Oscillator o1(f, sr_), sub(f * 0.5, sr_);
        LowPass lp;
        const std::size_t start = Start(n);
        for (std::size_t i = 0; i < count; ++i) {
            double t = static_cast<double>(i) / sr_;
            double v = 0, env = 1;
            switch (voice) {
                case BassVoice::Sub:
                    env = Envelope(t, held, 0.005, 0.4, 0.8, release);
                    // tanh flattens the peaks of the sine and so adds overtones, while the second
                    // oscillator adds a plain tone one octave lower.
                    v = std::tanh(1.6 * o1.Sine()) * 0.8 + 0.2 * sub.Sine();
                    break;
                case BassVoice::Saw:
                    env = Envelope(t, held, 0.004, 0.2, 0.7, release);
                    v = lp.Process(o1.Saw(), 300 + 1500 * std::exp(-t * 9), sr_, 1.1) + 0.3 * sub.Sine();
                    break;
                case BassVoice::Pluck:
                    env = Envelope(t, held, 0.002, 0.15, 0.4, release);
                    v = lp.Process(o1.Saw(), 400 + 2600 * std::exp(-t * 14), sr_, 1.2);
                    break;
            }
            dry_.Add(start + i, v * env * n.velocity * 0.42, 0.0);
        }
    }

    void Pad(const MusicNote& n) {
        const double f = Frequency(n.pitch), held = Held(n), release = 0.35;
        const std::size_t count = static_cast<std::size_t>((held + release * 6) * sr_);
        Oscillator o1(f * 0.997, sr_, 0.1), o2(f * 1.004, sr_, 0.6);
        LowPass lp;
        const std::size_t start = Start(n);
        // Spreads chord notes by pitch: 60 goes left at -0.45, 61 to the centre and 62 right at
        // 0.45. The room send below uses the opposite side.
        const double pan = ((n.pitch % 3) - 1) * 0.45;
        for (std::size_t i = 0; i < count; ++i) {
            double t = static_cast<double>(i) / sr_;
            double env = Envelope(t, held, 0.25, 1.0, 0.85, release);
            double v = lp.Process(0.5 * (o1.Saw() + o2.Saw()), 1400, sr_);
            double out = v * env * n.velocity * 0.16;
            dry_.Add(start + i, out, pan);
            send_.Add(start + i, out * 0.5, -pan);
        }
    }

    void Kick(const MusicNote& n) {
        const std::size_t start = Start(n), count = static_cast<std::size_t>(0.45 * sr_);
        double phase = 0;
        for (std::size_t i = 0; i < count; ++i) {
            double t = static_cast<double>(i) / sr_;
            // The pitch drops from 155 Hz towards 45 Hz.
            double f = 45 + 110 * std::exp(-t * 35);
            phase += kTwoPi * f / sr_;
            // The second term is a click that has faded to about 5% after 10 ms.
            double v = std::sin(phase) * std::exp(-t * 7) + 0.3 * std::exp(-t * 300);
            dry_.Add(start + i, v * n.velocity * 0.62, 0.0);
        }
    }

    // Noise with a one-pole high-pass, seeded by the hit's tick so every render is the same.
    class Noise {
    public:
        explicit Noise(std::uint32_t seed) : rng_(seed) {}
        double White() { return rng_.Unit() * 2.0 - 1.0; }
        double High(double coefficient) {
            double x = White();
            // Passes changes in the input and lets steady levels die away; a smaller coefficient
            // removes more of the low end.
            double y = coefficient * (last_ + x - lastIn_);
            lastIn_ = x;
            last_ = y;
            return y;
        }

    private:
        SeededRandom rng_;
        double last_ = 0, lastIn_ = 0;
    };

    void Snare(const MusicNote& n) {
        const std::size_t start = Start(n), count = static_cast<std::size_t>(0.3 * sr_);
        // Each drum type derives its seed differently, so drums hit together do not share the same
        // noise: at tick 0 the seeds are 7 for snare, 3 for clap, 1 for hats and 5 for crash.
        Noise noise(n.tick * 31 + 7);
        Oscillator tone(185, sr_);
        for (std::size_t i = 0; i < count; ++i) {
            double t = static_cast<double>(i) / sr_;
            double v = 0.7 * noise.High(0.85) * std::exp(-t * 18) + 0.5 * tone.Sine() * std::exp(-t * 30);
            dry_.Add(start + i, v * n.velocity * 0.36, 0.05);
            send_.Add(start + i, v * n.velocity * 0.08, 0.0);
        }
    }

    void Clap(const MusicNote& n) {
        const std::size_t start = Start(n), count = static_cast<std::size_t>(0.25 * sr_);
        Noise noise(n.tick * 17 + 3);
        LowPass lp;
        for (std::size_t i = 0; i < count; ++i) {
            double t = static_cast<double>(i) / sr_;
            // Three bursts of 4 ms, starting at 0, 10 and 20 ms with quieter gaps between them,
            // then one decaying tail from 30 ms.
            double burst = t < 0.03 ? (std::fmod(t, 0.01) < 0.004 ? 1.0 : 0.3) : std::exp(-(t - 0.03) * 16);
            double v = lp.Process(noise.High(0.9), 2200, sr_, 1.5) * burst;
            dry_.Add(start + i, v * n.velocity * 0.5, -0.1);
            send_.Add(start + i, v * n.velocity * 0.15, 0.0);
        }
    }

    void Hat(const MusicNote& n, double decay, double pan) {
        // After six decay times the noise is down to about 0.25%, so stopping there is hardly
        // heard.
        const std::size_t start = Start(n), count = static_cast<std::size_t>(decay * 6 * sr_);
        Noise noise(n.tick * 13 + 1);
        for (std::size_t i = 0; i < count; ++i) {
            double t = static_cast<double>(i) / sr_;
            double v = noise.High(0.6) * std::exp(-t / decay);
            dry_.Add(start + i, v * n.velocity * 0.22, pan);
        }
    }

    void Crash(const MusicNote& n) {
        const std::size_t start = Start(n), count = static_cast<std::size_t>(2.0 * sr_);
        Noise noise(n.tick * 7 + 5);
        for (std::size_t i = 0; i < count; ++i) {
            double t = static_cast<double>(i) / sr_;
            // The last factor ramps up over 2.5 ms to soften the start.
            double v = noise.High(0.7) * std::exp(-t * 2.2) * std::min(1.0, t * 400);
            dry_.Add(start + i, v * n.velocity * 0.16, -0.3);
        }
    }

    // A ping-pong delay of three sixteenths and a small room of parallel combs and all-passes.
    StereoBuffer Mix() {
        StereoBuffer out;
        out.sampleRate = sr_;
        out.left = dry_.left;
        out.right = dry_.right;

        // At 120 bpm three sixteenths last 0.375 s, about 16537 frames at 44100.
        std::size_t d = static_cast<std::size_t>(3 * kTicksPerStep * a_.SecondsPerTick() * sr_);
        std::vector<float> dl(frames_, 0.0f), dr(frames_, 0.0f);
        for (std::size_t i = 0; i < frames_; ++i) {
            float tapL = i >= d ? dl[i - d] : 0.0f;
            float tapR = i >= d ? dr[i - d] : 0.0f;
            // New sound enters the left line only, and each line feeds the other, so the echoes
            // change sides. An input of 1 comes back as 0.5 on the left, then 0.2 on the right,
            // then 0.08 on the left.
            dl[i] = delay_.left[i] + delay_.right[i] + 0.4f * tapR;
            dr[i] = 0.4f * tapL;
            out.left[i] += 0.5f * tapL;
            out.right[i] += 0.5f * tapR;
        }

        auto room = [&](const std::vector<float>& in, std::vector<float>& dest, int spread) {
            static const int combs[] = {1116, 1188, 1277, 1356};
            static const int allpasses[] = {556, 441};
            std::vector<float> wet(frames_, 0.0f);
            for (int c : combs) {
                // The lengths are given for 44100 Hz and scaled to the actual rate, so the room
                // keeps its size.
                std::size_t len = static_cast<std::size_t>((c + spread) * sr_ / 44100);
                std::vector<float> buf(len, 0.0f);
                float damp = 0;
                for (std::size_t i = 0, k = 0; i < frames_; ++i, k = (k + 1 == len ? 0 : k + 1)) {
                    float y = buf[k];
                    // Smooths the signal before it is fed back, so high tones die out sooner. The
                    // feedback of 0.78 has to stay below 1 for the room to decay at all.
                    damp = y * 0.6f + damp * 0.4f;
                    buf[k] = in[i] + damp * 0.78f;
                    wet[i] += y * 0.25f;
                }
            }
            for (int ap : allpasses) {
                std::size_t len = static_cast<std::size_t>((ap + spread) * sr_ / 44100);
                std::vector<float> buf(len, 0.0f);
                for (std::size_t i = 0, k = 0; i < frames_; ++i, k = (k + 1 == len ? 0 : k + 1)) {
                    float b = buf[k];
                    // The all-passes work in place, one after the other, on the summed combs,
                    // turning their separate echoes into a denser tail.
                    float y = -wet[i] + b;
                    buf[k] = wet[i] + b * 0.5f;
                    wet[i] = y;
                }
            }
            for (std::size_t i = 0; i < frames_; ++i) dest[i] += 0.45f * wet[i];
        };
        room(send_.left, out.left, 0);
        // The longer lines on the right make the two sides differ, which gives the room its width.
        room(send_.right, out.right, 23);

        // Remove the DC that the kick's click and the one-pole noise filters leave behind.
        for (auto* channel : {&out.left, &out.right}) {
            double x1 = 0, y1 = 0;
            // Sets a high-pass at about 20 Hz; at 44100 r is about 0.997.
            const double r = 1.0 - kTwoPi * 20.0 / sr_;
            for (float& v : *channel) {
                double y = v - x1 + r * y1;
                x1 = v;
                y1 = y;
                v = static_cast<float>(y);
            }
        }
        float peak = 0;
        for (std::size_t i = 0; i < frames_; ++i)
            peak = std::max({peak, std::fabs(out.left[i]), std::fabs(out.right[i])});
        // Measured after the DC filter, which can move the peak. A silent song has a peak of 0 and
        // keeps a gain of 1 rather than dividing by zero.
        float gain = peak > 0 ? Synth::kPeak / peak : 1.0f;
        // A short fade at the very end so that the tail stops at silence.
        std::size_t fade = static_cast<std::size_t>(0.5 * sr_);
        for (std::size_t i = 0; i < frames_; ++i) {
            float g = gain;
            // Covers the last half second. The final frame is scaled by 1 / fade, which is 1/22050
            // at 44100.
            if (i + fade > frames_) g *= static_cast<float>(frames_ - i) / static_cast<float>(fade);
            out.left[i] *= g;
            out.right[i] *= g;
        }
        return out;
    }

    const Arrangement& a_;
    int sr_;
    // Must stay declared before the buses: members are initialised in declaration order, and the
    // buses are sized from it.
    std::size_t frames_;
    Bus dry_, send_, delay_;
};

}  // namespace

StereoBuffer Synth::Render(const Arrangement& arrangement, int sampleRate) {
    return Renderer(arrangement, sampleRate).Run();
}

}  // namespace songmaker
