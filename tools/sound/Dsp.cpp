#include "Dsp.h"

namespace snd {

float Adsr::at(double t, double hold) const {
    if (t < 0.0) return 0.0f;
    double level;
    if (t < attack) {
        level = t / attack;
    } else if (t < attack + decay) {
        level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
    } else {
        level = sustain;
    }
    if (t >= hold) {
        // Release from wherever the note was when it was let go.
        double atHold = hold < attack
            ? hold / attack
            : (hold < attack + decay ? 1.0 - (1.0 - sustain) * (hold - attack) / decay : sustain);
        double r = (t - hold) / release;
        level = r >= 1.0 ? 0.0 : atHold * (1.0 - r) * (1.0 - r);
    }
    return static_cast<float>(level);
}

namespace {
// Freeverb's tunings at 44.1 kHz, scaled to the working rate.
constexpr int kCombTuning[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassTuning[] = {556, 441, 341, 225};
// Added to each right-hand delay, 1116 against 1139 for instance, so the two sides differ although
// they get the same input.
constexpr int kStereoSpread = 23;

// At 48 kHz, 1116 samples become 1215. The minimum of 1 keeps a buffer from being empty, since
// comb and allpass read before they check the position.
std::size_t scaled(int samples, int rate) {
    return static_cast<std::size_t>(std::max(1L, std::lround(samples * (rate / 44100.0))));
}
}  // namespace

Reverb::Reverb(int rate, float roomSize, float damping) : feedback_(0.7f + 0.28f * roomSize), damp_(damping * 0.4f) {
    for (int t : kCombTuning) {
        combsL_.push_back({std::vector<float>(scaled(t, rate), 0.0f)});
        combsR_.push_back({std::vector<float>(scaled(t + kStereoSpread, rate), 0.0f)});
    }
    for (int t : kAllpassTuning) {
        passL_.push_back({std::vector<float>(scaled(t, rate), 0.0f)});
        passR_.push_back({std::vector<float>(scaled(t + kStereoSpread, rate), 0.0f)});
    }
}

float Reverb::comb(Comb& c, float x, float feedback, float damp) {
    float y = c.buf[c.pos];
    // A one-pole lowpass inside the loop, so high frequencies fade faster with each pass.
    c.store = y * (1.0f - damp) + c.store * damp;
    c.buf[c.pos] = x + c.store * feedback;
    if (++c.pos == c.buf.size()) c.pos = 0;
    return y;
}

float Reverb::allpass(Allpass& a, float x) {
    float b = a.buf[a.pos];
    a.buf[a.pos] = x + b * 0.5f;
    if (++a.pos == a.buf.size()) a.pos = 0;
    return b - x;
}

void Reverb::process(float inL, float inR, float& outL, float& outR) {
    float in = (inL + inR) * 0.015f;
    float l = 0.0f, r = 0.0f;
    for (auto& c : combsL_) l += comb(c, in, feedback_, damp_);
    for (auto& c : combsR_) r += comb(c, in, feedback_, damp_);
    for (auto& a : passL_) l = allpass(a, l);
    for (auto& a : passR_) r = allpass(a, r);
    outL = l;
    outR = r;
}

Echo::Echo(int rate, double seconds, float feedback, double lowpassHz)
    : bufL_(static_cast<std::size_t>(seconds * rate), 0.0f),
      bufR_(static_cast<std::size_t>(seconds * rate * 1.5), 0.0f),
      feedback_(feedback),
      toneL_(rate, lowpassHz),
      toneR_(rate, lowpassHz) {}

void Echo::process(float inL, float inR, float& outL, float& outR) {
    std::size_t pl = pos_ % bufL_.size();
    std::size_t pr = pos_ % bufR_.size();
    float dl = bufL_[pl];
    float dr = bufR_[pr];
    // Cross-feed so the repeats bounce between the sides and darken each time.
    bufL_[pl] = inL + toneL_.lowpass(dr) * feedback_;
    // dl and dr were both read before either write, so neither side picks up the new input early.
    bufR_[pr] = inR + toneR_.lowpass(dl) * feedback_;
    ++pos_;
    outL = dl;
    outR = dr;
}

void mixInto(Stereo& dst, const Mono& src, std::size_t start, float gain, float pan, bool wrap) {
    std::size_t n = dst.frames();
    if (n == 0) return;
    // Constant-power pan.
    double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4.0;
    float gl = gain * static_cast<float>(std::cos(angle));
    float gr = gain * static_cast<float>(std::sin(angle));
    for (std::size_t i = 0; i < src.size(); ++i) {
        std::size_t j = start + i;
        if (j >= n) {
            if (!wrap) break;
            // The modulo also covers a source longer than the loop, which wraps more than once.
            j %= n;
        }
        dst.l[j] += src[i] * gl;
        dst.r[j] += src[i] * gr;
    }
}

float peak(const Mono& x) {
    float p = 0.0f;
    for (float v : x) p = std::max(p, std::fabs(v));
    return p;
}

// Slides the window by adding the newest square and dropping the one that leaves. For 3, 4, 0 and
// a window of 2 the sums are 25 and 16, giving the root of 12.5. A window longer than the signal
// is cut to its length.
float loudestRms(const Mono& x, std::size_t window) {
    if (x.empty()) return 0.0f;
    window = std::clamp<std::size_t>(window, 1, x.size());
    double sum = 0.0, best = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sum += static_cast<double>(x[i]) * x[i];
        if (i >= window) sum -= static_cast<double>(x[i - window]) * x[i - window];
        if (i + 1 >= window) best = std::max(best, sum);
    }
    return static_cast<float>(std::sqrt(std::max(0.0, best) / window));
}

}  // namespace snd
