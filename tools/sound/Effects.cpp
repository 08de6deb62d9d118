#include "Effects.h"

#include "Instruments.h"

namespace snd {
namespace {

constexpr int R = kEffectRate;

Mono wallHit() {
    // A few inharmonic partials ring like a struck metal plate; a noise click
    // gives the tick its edge.
    const double freqs[] = {2350, 3720, 5180, 6930};
    const float amps[] = {1.0f, 0.6f, 0.4f, 0.25f};
    const double taus[] = {0.022, 0.016, 0.012, 0.008};
    Osc osc[] = {Osc(R), Osc(R), Osc(R), Osc(R)};
    Noise noise(11);
    Svf high(R, 4000.0);
    return render(R, 0.11, [&](double t) {
        float x = 0.5f * high.highpass(noise.next()) * decay(t, 0.003);
        for (int i = 0; i < 4; ++i) x += amps[i] * osc[i].sine(freqs[i]) * decay(t, taus[i]);
        return x;
    });
}

Mono plHit() {
    // A low thump whose pitch drops and wobbles, like a spring giving way.
    Osc body(R), spring(R), lfo(R);
    Noise noise(23);
    Svf low(R, 800.0);
    return render(R, 0.24, [&](double t) {
        double wobble = 1.0 + 0.06 * lfo.sine(18.0) * std::exp(-t / 0.08);
        double f = (95.0 + 120.0 * std::exp(-t / 0.03)) * wobble;
        float x = body.sine(f) * decay(t, 0.07);
        x += 0.25f * spring.sine(420.0 * wobble) * decay(t, 0.05);
        x += 0.4f * low.lowpass(noise.next()) * decay(t, 0.01);
        return x * static_cast<float>(std::min(1.0, t / 0.001));
    });
}

Mono blockBreak() {
    // Glass shards: many short high pings scattered over the first 45 ms,
    // over a bright noise burst.
    Noise rnd(37);
    Mono out = render(R, 0.32, [](double) { return 0.0f; });
    for (int i = 0; i < 24; ++i) {
        double at = rnd.range(0.0f, 0.045f);
        double hz = rnd.range(2200.0f, 8500.0f);
        double tau = rnd.range(0.02f, 0.09f);
        float amp = rnd.range(0.3f, 1.0f);
        Osc a(R), b(R);
        addAt(out,
              render(R, tau * 5.0,
                     [&](double t) {
                         return (a.sine(hz) + 0.4f * b.sine(hz * 2.43)) * decay(t, tau) *
                             static_cast<float>(std::min(1.0, t / 0.0005));
                     }),
              R, at, amp * 0.25f);
    }
    Noise noise(41);
    Svf band(R, 5000.0, 1.2), low(R, 1500.0);
    addAt(out,
          render(R, 0.2,
                 [&](double t) {
                     float n = noise.next();
                     return 0.8f * band.bandpass(n) * decay(t, 0.025) + low.lowpass(n) * decay(t, 0.012);
                 }),
          R, 0.0);
    return out;
}

Mono ballFall() {
    // A whistle sliding down for half a second, then a dull thud.
    Osc whistle(R), edge(R), lfo(R), thud(R);
    Noise noise(53);
    Svf low(R, 300.0);
    return render(R, 0.72, [&](double t) {
        float x = 0.0f;
        if (t < 0.5) {
            double f = 1500.0 * std::pow(180.0 / 1500.0, t / 0.5) * (1.0 + 0.015 * lfo.sine(6.0));
            float env = static_cast<float>(std::min(1.0, t / 0.004) * std::min(1.0, (0.5 - t) / 0.08));
            x += 0.6f * env * (whistle.sine(f) + 0.2f * edge.triangle(f));
        }
        double h = t - 0.5;
        if (h >= 0.0) {
            double f = 50.0 + 70.0 * std::exp(-h / 0.04);
            x += thud.sine(f) * decay(h, 0.07) + 0.6f * low.lowpass(noise.next()) * decay(h, 0.04);
        }
        return x;
    });
}

Mono laserShot() {
    // A fast downward sweep through a resonant filter, with one short echo.
    Osc sq(R), saw(R);
    Svf filter(R, 3000.0, 2.0);
    Mono dry = render(R, 0.22, [&](double t) {
        double f = 180.0 + 2400.0 * std::exp(-t / 0.045);
        filter.set(f * 3.0, 2.0);
        float x = 0.5f * sq.square(f, 0.3) + 0.3f * saw.saw(f * 1.01);
        return filter.lowpass(x) * decay(t, 0.09) * static_cast<float>(std::min(1.0, t / 0.002));
    });
    Mono out(static_cast<std::size_t>(0.3 * R), 0.0f);
    addAt(out, dry, R, 0.0);
    addAt(out, dry, R, 0.06, 0.35f);
    return out;
}

Mono bonus() {
    // Two quick bell notes a fifth apart with a few high sparkles.
    Mono out(static_cast<std::size_t>(0.45 * R), 0.0f);
    addAt(out, bell(R, midiHz(88), 0.1), R, 0.0);
    addAt(out, bell(R, midiHz(95), 0.1), R, 0.07);
    Noise rnd(67);
    for (int i = 0; i < 6; ++i) {
        double at = rnd.range(0.05f, 0.3f);
        addAt(out, bell(R, rnd.range(4000.0f, 8000.0f), 0.015), R, at, 0.15f);
    }
    return out;
}

void addRoom(Mono& x, float wet) {
    // A small room, so the tones don't sound pasted on.
    Reverb room(R, 0.5f, 0.5f);
    for (float& v : x) {
        float l, r;
        room.process(v, v, l, r);
        v += wet * 0.5f * (l + r);
    }
}

Mono lifeBonus() {
    // A bright rising arpeggio over two octaves, the top note held.
    const int notes[] = {72, 76, 79, 84, 88, 91};
    Mono out(static_cast<std::size_t>(0.9 * R), 0.0f);
    for (int i = 0; i < 6; ++i) {
        double tau = i == 5 ? 0.16 : 0.1;
        addAt(out, pluck(R, midiHz(notes[i]), tau, 1.0), R, 0.065 * i, 0.7f);
        addAt(out, bell(R, midiHz(notes[i] + 12), tau * 0.8), R, 0.065 * i, 0.2f);
    }
    addRoom(out, 0.6f);
    return out;
}

Mono enemyCrash() {
    // A resonant filter wobbling over a sinking buzz (the squelch), opened by
    // a small pop.
    Osc saw(R), pop(R);
    Svf filter(R, 1000.0, 6.0), band(R, 1200.0, 1.0);
    Noise noise(71);
    return render(R, 0.52, [&](double t) {
        float x = 0.0f;
        double f = 140.0 * (1.0 - 0.5 * std::min(1.0, t / 0.35));
        double cutoff = 300.0 + 2200.0 * (0.5 + 0.5 * std::sin(kTwoPi * 11.0 * t)) * std::exp(-t / 0.2);
        filter.set(cutoff, 6.0);
        float env = decay(t, 0.15) * static_cast<float>(std::min(1.0, t / 0.005));
        x += 0.5f * filter.lowpass(saw.saw(f)) * env;
        double p = t - 0.02;
        if (p >= 0.0) {
            x += 0.8f * band.bandpass(noise.next()) * decay(p, 0.02);
            x += 0.5f * pop.sine(150.0 + 450.0 * std::exp(-p / 0.015)) * decay(p, 0.03);
        }
        return x;
    });
}

Mono playerCrash() {
    // A low boom under a crushed, decimated noise and a ring-modulated buzz
    // with crackles, all driven into saturation.
    Osc boom(R), buzz(R), ring(R);
    Noise noise(83), crackle(89);
    Svf band(R, 2000.0, 0.8), low(R, 2500.0);
    float held = 0.0f;
    double holdPhase = 0.0;
    return render(R, 0.82, [&](double t) {
        float x = boom.sine(40.0 + 30.0 * std::exp(-t / 0.08)) * decay(t, 0.25);
        // Sample-and-hold at a falling rate gives the digital crunch.
        holdPhase += (4000.0 - 2500.0 * std::min(1.0, t / 0.6)) / R;
        if (holdPhase >= 1.0) {
            holdPhase -= 1.0;
            held = noise.next();
        }
        x += 0.8f * band.bandpass(held) * decay(t, 0.18);
        x += 0.5f * low.lowpass(buzz.saw(55.0) * ring.square(31.0)) * decay(t, 0.3);
        if (crackle.unit() > 0.995f) x += 0.7f * crackle.next() * decay(t, 0.25);
        return static_cast<float>(std::tanh(2.5 * x) / std::tanh(2.5));
    });
}

Mono levelComplete() {
    // A fanfare: a quick run up to a held major chord, a bass note and a
    // sparkle on top.
    Mono out(static_cast<std::size_t>(2.6 * R), 0.0f);
    struct N {
        int note;
        double at, hold;
    };
    const N run[] = {{67, 0.0, 0.1}, {72, 0.13, 0.1}, {76, 0.26, 0.1}, {79, 0.39, 0.2}, {76, 0.65, 0.1}};
    for (const N& n : run) addAt(out, brass(R, midiHz(n.note), n.hold), R, n.at, 0.5f);
    for (int note : {72, 76, 79, 84}) addAt(out, brass(R, midiHz(note), 1.35), R, 0.78, 0.32f);
    addAt(out, bassNote(R, midiHz(48), 1.3), R, 0.78, 0.6f);
    addAt(out, kick(R), R, 0.78, 0.5f);
    const int sparkle[] = {96, 100, 103, 108};
    for (int i = 0; i < 4; ++i) addAt(out, bell(R, midiHz(sparkle[i]), 0.2), R, 1.0 + 0.1 * i, 0.12f);
    addRoom(out, 0.8f);
    return out;
}

Mono gameOver() {
    // Four falling notes, each closing like a muted horn, the last held and
    // wavering over a low minor chord.
    Mono out(static_cast<std::size_t>(2.6 * R), 0.0f);
    const int notes[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        double hold = i == 3 ? 0.9 : 0.3;
        double hz = midiHz(notes[i]);
        Osc tone(R), sub(R), lfo(R);
        Svf wah(R, 1000.0, 2.5);
        Adsr env{0.03, 0.2, 0.75, 0.35};
        addAt(out,
              render(R, env.length(hold),
                     [&](double t) {
                         double vib = i == 3 ? 1.0 + 0.012 * lfo.sine(4.5 - 2.0 * std::min(1.0, t / 1.2)) : 1.0;
                         wah.set(hz * (1.2 + 3.0 * std::exp(-t / 0.15)), 2.5);
                         float x = tone.square(hz * vib, 0.4) * 0.6f + sub.triangle(hz * vib * 0.5);
                         return wah.lowpass(x) * env.at(t, hold);
                     }),
              R, 0.42 * i, 0.5f);
    }
    for (int note : {45, 52, 57, 60}) addAt(out, padVoice(R, midiHz(note), 0.7, 900.0, 6.0), R, 1.26, 0.5f);
    addRoom(out, 0.8f);
    return out;
}

Mono buttonConfirm() {
    // A short rising blip.
    Osc body(R), top(R);
    return render(R, 0.1, [&](double t) {
        double f = 880.0 + 440.0 * std::min(1.0, t / 0.015);
        float env = decay(t, 0.025) * static_cast<float>(std::min(1.0, t / 0.002));
        return (body.sine(f) + 0.2f * top.triangle(f * 2.0)) * env;
    });
}

struct Recipe {
    const char* name;
    Mono (*make)();
    float trimDb;  // the most frequent sounds sit a little lower
};

const Recipe kRecipes[] = {
    {"Snd_wallHit", wallHit, -4.0f},     {"Snd_plHit", plHit, -2.0f},
    {"Snd_blckE", blockBreak, 0.0f},     {"Snd_ballFall", ballFall, 0.0f},
    {"Snd_laserShot", laserShot, -2.0f}, {"Snd_bonus", bonus, 0.0f},
    {"Snd_LifeBonus", lifeBonus, 0.0f},  {"Snd_enCrash", enemyCrash, 0.0f},
    {"Snd_PlrCrash", playerCrash, 0.0f}, {"Snd_levelComplete", levelComplete, -2.0f},
    {"Snd_gameOver", gameOver, -2.0f},   {"Snd_buttonConfirm", buttonConfirm, -5.0f},
};

constexpr float kTargetRmsDb = -15.0f;  // loudest 50 ms window
constexpr float kPeakCeiling = 0.89f;   // -1 dBFS

Mono finish(Mono body, float trimDb) {
    // Fades so neither end clicks; the tail's is long enough to sound natural.
    std::size_t fadeIn = R / 2000, fadeOut = std::min<std::size_t>(R * 3 / 100, body.size());
    for (std::size_t i = 0; i < fadeIn && i < body.size(); ++i) body[i] *= static_cast<float>(i) / fadeIn;
    for (std::size_t i = 0; i < fadeOut; ++i)
        body[body.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / fadeOut));

    float rms = loudestRms(body, R / 20), top = peak(body);
    float gain = 1.0f;
    if (rms > 0.0f && top > 0.0f) gain = std::min(dbGain(kTargetRmsDb + trimDb) / rms, kPeakCeiling / top);

    Mono out(static_cast<std::size_t>(kLeadInSeconds * R), 0.0f);
    out.reserve(out.size() + body.size());
    for (float v : body) out.push_back(v * gain);
    return out;
}

}  // namespace

std::vector<std::string> effectNames() {
    std::vector<std::string> names;
    for (const Recipe& r : kRecipes) names.emplace_back(r.name);
    return names;
}

Effect renderEffect(const std::string& name) {
    for (const Recipe& r : kRecipes)
        if (name == r.name) return {name, finish(r.make(), r.trimDb)};
    return {name, {}};
}

}  // namespace snd
