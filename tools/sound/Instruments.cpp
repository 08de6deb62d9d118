/*
 * Renders single notes and drum hits into mono buffers, and adds such buffers into a longer mix.
 * Each voice keeps its oscillators, filters and noise as locals captured by reference, and
 * render() calls the lambda once per sample in time order, so their state advances with the sample
 * index and nothing carries over between notes. Voices with a hold take their length from the
 * envelope; the others last a fixed time or a multiple of tau.
 */
#include "Instruments.h"

namespace snd {

// A negative time starts at 0, and the start is truncated to a whole frame: 0.065 s at 44100 is
// 2866.5, so frame 2866. dst never grows, so size it for the tails first.
void addAt(Mono& dst, const Mono& src, int rate, double at, float gain) {
    auto start = static_cast<std::size_t>(std::max(0.0, at) * rate);
    for (std::size_t i = 0; i < src.size() && start + i < dst.size(); ++i) dst[start + i] += src[i] * gain;
}

Mono bell(int rate, double hz, double tau) {
    // Inharmonic partials that die faster the higher they are.
    Osc a(rate), b(rate), c(rate);
    return render(rate, tau * 6.0, [&](double t) {
        float attack = static_cast<float>(std::min(1.0, t / 0.002));
        return attack *
            (a.sine(hz) * decay(t, tau) + 0.3f * b.sine(hz * 2.756) * decay(t, tau * 0.5) +
             0.12f * c.sine(hz * 5.404) * decay(t, tau * 0.25));
    });
}

Mono pluck(int rate, double hz, double tau, double brightness) {
    Osc tri(rate), sq(rate);
    Svf filter(rate, hz * 4.0, 0.9);
    return render(rate, tau * 6.0, [&](double t) {
        // The cutoff falls from 1.5 + 8 * brightness times the pitch towards 1.5 times; a
        // brightness of 0.6 starts it at 6.3 * hz.
        filter.set(hz * (1.5 + brightness * 8.0 * std::exp(-t / 0.05)), 0.9);
        float x = tri.triangle(hz) + 0.3f * sq.square(hz, 0.3);
        float attack = static_cast<float>(std::min(1.0, t / 0.003));
        return filter.lowpass(x) * attack * decay(t, tau);
    });
}

Mono brass(int rate, double hz, double hold) {
    Adsr env{0.03, 0.15, 0.7, 0.25};
    Osc a(rate), b(rate, 0.37);
    Svf filter(rate, hz, 0.8);
    // Five cents each way: 440 Hz becomes about 441.3 and 438.7, which beat slowly against each
    // other.
    double up = std::pow(2.0, 5.0 / 1200.0);
    return render(rate, env.length(hold), [&](double t) {
        float e = env.at(t, hold);
        // The tone opens as the note swells, as a horn does.
        filter.set(hz * (1.5 + 5.0 * e), 0.8);
        return filter.lowpass(0.5f * (a.saw(hz * up) + b.saw(hz / up))) * e;
    });
}

Mono lead(int rate, double hz, double hold) {
    Adsr env{0.04, 0.2, 0.8, 0.3};
    Osc body(rate), edge(rate), lfo(rate);
    return render(rate, env.length(hold), [&](double t) {
        // Vibrato fades in after the onset, like a held sung note.
        double depth = 0.004 * std::min(1.0, std::max(0.0, (t - 0.15) / 0.3));
        // Depth is zero until 0.15 s and full at 0.45 s, so a shorter note never reaches it.
        double f = hz * (1.0 + depth * lfo.sine(5.0));
        return (body.sine(f) + 0.3f * edge.triangle(f)) * env.at(t, hold);
    });
}

Mono padVoice(int rate, double hz, double hold, double cutoff, double detuneCents) {
    Adsr env{0.6, 0.6, 0.8, 1.4};
    // A negative detuneCents puts a below the note and b above it, the mirror of the positive
    // case.
    double up = std::pow(2.0, detuneCents / 1200.0);
    Osc a(rate), b(rate, 0.5), c(rate, 0.25);
    Svf filter(rate, cutoff, 0.6);
    return render(rate, env.length(hold), [&](double t) {
        float x = a.saw(hz * up) + b.saw(hz / up) + 0.5f * c.triangle(hz * 0.5);
        return filter.lowpass(x) * 0.3f * env.at(t, hold);
    });
}

Mono bassNote(int rate, double hz, double hold) {
    Adsr env{0.006, 0.25, 0.55, 0.08};
    Osc sub(rate), buzz(rate);
    Svf filter(rate, hz * 3.0, 0.7);
    return render(rate, env.length(hold), [&](double t) {
        // Only the buzz passes the closing filter; the sine at hz is added outside it and keeps
        // its level.
        filter.set(hz * (2.0 + 4.0 * std::exp(-t / 0.06)), 0.7);
        return (sub.sine(hz) + 0.45f * filter.lowpass(buzz.saw(hz))) * env.at(t, hold);
    });
}

Mono kick(int rate) {
    Osc osc(rate);
    return render(rate, 0.45, [&](double t) {
        // The pitch drops from 138 Hz at the onset towards 48 Hz.
        double f = 48.0 + 90.0 * std::exp(-t / 0.035);
        return osc.sine(f) * decay(t, 0.14) * static_cast<float>(std::min(1.0, t / 0.002));
    });
}

Mono snare(int rate, std::uint32_t seed) {
    Noise noise(seed);
    Osc body(rate);
    Svf band(rate, 1900.0, 0.9);
    return render(rate, 0.35, [&](double t) {
        float n = band.bandpass(noise.next()) * decay(t, 0.07);
        return n + 0.35f * body.sine(185.0) * decay(t, 0.04);
    });
}

Mono hat(int rate, std::uint32_t seed, double tau) {
    Noise noise(seed);
    Svf high(rate, 7500.0, 0.8);
    return render(rate, tau * 6.0, [&](double t) { return high.highpass(noise.next()) * decay(t, tau); });
}

}  // namespace snd
