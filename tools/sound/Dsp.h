#pragma once
// Small building blocks for synthesising the game's sounds: oscillators,
// envelopes, a seeded noise source, filters and a reverb. Everything is plain
// float maths with no hidden state outside the objects, so a given recipe
// renders the same samples on every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace snd {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Mono = std::vector<float>;

struct Stereo {
    Mono l, r;
    explicit Stereo(std::size_t frames = 0) : l(frames, 0.0f), r(frames, 0.0f) {}
    std::size_t frames() const { return l.size(); }
};

inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
inline float dbGain(float db) { return std::pow(10.0f, db / 20.0f); }

// xorshift32 with a fixed seed: the same noise every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1u) {}
    std::uint32_t bits() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [0, 1).
    float unit() { return static_cast<float>(bits() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [-1, 1).
    float next() { return unit() * 2.0f - 1.0f; }
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }

private:
    std::uint32_t state_;
};

// A phase accumulator with band-limited (polyBLEP) saw and square, so bright
// waveforms don't alias into hiss at high pitches.
class Osc {
public:
    explicit Osc(int rate, double phase = 0.0) : rate_(rate), phase_(phase) {}
    float sine(double hz) { return static_cast<float>(std::sin(kTwoPi * advance(hz))); }
    float triangle(double hz) {
        double p = advance(hz);
        return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    }
    float saw(double hz) {
        double dt = hz / rate_;
        double p = advance(hz);
        return static_cast<float>(2.0 * p - 1.0 - blep(p, dt));
    }
    float square(double hz, double duty = 0.5) {
        double dt = hz / rate_;
        double p = advance(hz);
        double v = p < duty ? 1.0 : -1.0;
        v += blep(p, dt);
        double q = p - duty;
        if (q < 0.0) q += 1.0;
        v -= blep(q, dt);
        // Centre it: an uneven duty cycle would otherwise carry a DC offset
        // that thumps at every note's start and end.
        return static_cast<float>(v - (2.0 * duty - 1.0));
    }
    double phase() const { return phase_; }

private:
    // Returns the phase before stepping, in [0, 1).
    double advance(double hz) {
        double p = phase_;
        phase_ += hz / rate_;
        phase_ -= std::floor(phase_);
        return p;
    }
    static double blep(double p, double dt) {
        if (dt <= 0.0) return 0.0;
        if (p < dt) {
            double x = p / dt;
            return x + x - x * x - 1.0;
        }
        if (p > 1.0 - dt) {
            double x = (p - 1.0) / dt;
            return x * x + x + x + 1.0;
        }
        return 0.0;
    }
    int rate_;
    double phase_;
};

// Topology-preserving state-variable filter: stable while the cutoff sweeps.
class Svf {
public:
    Svf(int rate, double cutoff, double q = 0.707) : rate_(rate) { set(cutoff, q); }
    void set(double cutoff, double q = 0.707) {
        double fc = std::clamp(cutoff, 10.0, rate_ * 0.49);
        double g = std::tan(kPi * fc / rate_);
        k_ = 1.0 / q;
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    void process(float x) {
        double v3 = x - ic2_;
        double v1 = a1_ * ic1_ + a2_ * v3;
        double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        low_ = v2;
        band_ = v1;
        high_ = x - k_ * v1 - v2;
    }
    float lowpass(float x) {
        process(x);
        return static_cast<float>(low_);
    }
    float bandpass(float x) {
        process(x);
        return static_cast<float>(band_);
    }
    float highpass(float x) {
        process(x);
        return static_cast<float>(high_);
    }

private:
    int rate_;
    double k_ = 1.4, a1_ = 0, a2_ = 0, a3_ = 0;
    double ic1_ = 0, ic2_ = 0, low_ = 0, band_ = 0, high_ = 0;
};

// Exponential decay from 1 with time constant tau (seconds).
inline float decay(double t, double tau) { return t < 0.0 ? 0.0f : static_cast<float>(std::exp(-t / tau)); }

// Attack-decay-sustain-release over a note that is held for `hold` seconds.
struct Adsr {
    double attack = 0.01, decay = 0.1, sustain = 0.7, release = 0.2;
    float at(double t, double hold) const;
    double length(double hold) const { return hold + release; }
};

// Freeverb-style stereo reverb (parallel damped combs into series allpasses).
class Reverb {
public:
    Reverb(int rate, float roomSize, float damping);
    void process(float inL, float inR, float& outL, float& outR);

private:
    struct Comb {
        std::vector<float> buf;
        std::size_t pos = 0;
        float store = 0;
    };
    struct Allpass {
        std::vector<float> buf;
        std::size_t pos = 0;
    };
    static float comb(Comb& c, float x, float feedback, float damp);
    static float allpass(Allpass& a, float x);
    std::vector<Comb> combsL_, combsR_;
    std::vector<Allpass> passL_, passR_;
    float feedback_, damp_;
};

// Stereo echo with the right channel delayed further (a gentle ping-pong).
class Echo {
public:
    Echo(int rate, double seconds, float feedback, double lowpassHz);
    void process(float inL, float inR, float& outL, float& outR);

private:
    std::vector<float> bufL_, bufR_;
    std::size_t pos_ = 0;
    float feedback_;
    Svf toneL_, toneR_;
};

// Runs an effect over a loop so its tail wraps into the beginning: the effect
// is first warmed up on the loop's last `warmup` seconds (output dropped), then
// run over the whole loop. The result joins its own start without a seam.
template <class Effect>
Stereo processLooped(Effect& fx, const Stereo& in, std::size_t warmupFrames) {
    std::size_t n = in.frames();
    warmupFrames = std::min(warmupFrames, n);
    float l, r;
    for (std::size_t i = n - warmupFrames; i < n; ++i) fx.process(in.l[i], in.r[i], l, r);
    Stereo out(n);
    for (std::size_t i = 0; i < n; ++i) fx.process(in.l[i], in.r[i], out.l[i], out.r[i]);
    return out;
}

// Adds `src` (scaled, panned: -1 left .. 1 right) into `dst` from frame
// `start`, wrapping past the end back to frame 0 when `wrap` is set, else
// clipping.
void mixInto(Stereo& dst, const Mono& src, std::size_t start, float gain, float pan, bool wrap);

// Peak and loudest-window RMS of a signal.
float peak(const Mono& x);
float loudestRms(const Mono& x, std::size_t window);

}  // namespace snd
