#include "Music.h"

#include <algorithm>
#include <array>
#include <future>
#include <span>

#include "Instruments.h"
#include "Score.h"

namespace snd {
namespace {

constexpr int R = kMusicRate;
constexpr double kBeat = 60.0 / kMusicBpm;
constexpr double kBar = 4.0 * kBeat;

// Everything a part writes: the dry mix and what it sends to the echo and the
// reverb.
struct Bus {
    Stereo dry, echo, reverb;
    explicit Bus(std::size_t frames) : dry(frames), echo(frames), reverb(frames) {}
};

struct Send {
    float gain, pan, echo, reverb;
};

void place(Bus& bus, const Mono& note, double at, const Send& s) {
    auto start = static_cast<std::size_t>(std::lround(at * R));
    mixInto(bus.dry, note, start, s.gain, s.pan, false);
    if (s.echo > 0.0f) mixInto(bus.echo, note, start, s.gain * s.echo, s.pan, false);
    if (s.reverb > 0.0f) mixInto(bus.reverb, note, start, s.gain * s.reverb, s.pan, false);
}

// Chord tones (as pitches) placed in [low, low + 12), lowest first.
std::vector<int> voiced(const Chord& c, int low) {
    std::vector<int> out;
    for (int iv : c.intervals) {
        int p = c.root + iv;
        while (p < low) p += 12;
        while (p >= low + 12) p -= 12;
        out.push_back(p);
    }
    std::sort(out.begin(), out.end());
    return out;
}

void padBar(Bus& bus, const Chord& c, double at, double cutoff) {
    for (int p : voiced(c, 55)) {
        // Two detuned copies spread left and right make the pad wide.
        for (float side : {-1.0f, 1.0f}) {
            Mono v = padVoice(R, midiHz(p), kBar - 0.1, cutoff, 7.0 * side);
            place(bus, v, at, {0.22f, 0.6f * side, 0.0f, 0.35f});
        }
    }
}

void arpBar(Bus& bus, const Chord& c, double at, float level) {
    std::vector<int> t = voiced(c, 60);
    const int order[] = {0, 1, 2, 3, 4, 3, 2, 1};
    for (int i = 0; i < 8; ++i) {
        int p = order[i] < 4 ? t[order[i]] : t[0] + 12;
        float accent = i % 2 == 0 ? 1.0f : 0.75f;
        Mono n = pluck(R, midiHz(p), 0.18, 0.6);
        place(bus, n, at + i * kBeat * 0.5, {0.16f * level * accent, i % 2 ? 0.3f : -0.3f, 0.4f, 0.3f});
    }
}

void bassBar(Bus& bus, const Chord& c, double at, bool held) {
    struct Hit {
        double beat, hold;
        int offset;
    };
    static const Hit kGroove[] = {{0, 1.4, 0}, {1.5, 0.4, 0}, {2, 0.9, 7}, {3, 0.4, 12}, {3.5, 0.4, 0}};
    static const Hit kHeld[] = {{0, 3.8, 0}};
    auto hits = held ? std::span<const Hit>(kHeld) : std::span<const Hit>(kGroove);
    for (const Hit& h : hits) {
        Mono n = bassNote(R, midiHz(c.root + h.offset), h.hold * kBeat);
        place(bus, n, at + h.beat * kBeat, {0.42f, 0.0f, 0.0f, 0.0f});
    }
}

struct Kit {
    Mono kick = snd::kick(R), snare = snd::snare(R, 101), closedHat = hat(R, 103, 0.03), openHat = hat(R, 107, 0.09);
};

void drumBar(Bus& bus, const Kit& kit, double at, int level) {
    for (int i = 0; i < 8; ++i) {
        double t = at + i * kBeat * 0.5;
        bool open = level >= 2 && i == 7;
        place(bus, open ? kit.openHat : kit.closedHat, t, {i % 2 ? 0.05f : 0.08f, 0.25f, 0.0f, 0.1f});
    }
    for (int beat : {0, 2}) place(bus, kit.kick, at + beat * kBeat, {0.5f, 0.0f, 0.0f, 0.0f});
    if (level >= 2)
        for (int beat : {1, 3}) place(bus, kit.snare, at + beat * kBeat, {0.16f, -0.1f, 0.0f, 0.35f});
}

void melodyLine(Bus& bus, const std::vector<ScoreNote>& line, double at, int transpose, bool bellVoice) {
    for (const ScoreNote& n : line) {
        double hz = midiHz(n.pitch + transpose);
        double hold = n.beats * kBeat * 0.92;
        if (bellVoice) {
            place(bus, bell(R, hz, 0.25 + 0.1 * n.beats), at + n.beat * kBeat, {0.16f, -0.15f, 0.35f, 0.5f});
        } else {
            place(bus, lead(R, hz, hold), at + n.beat * kBeat, {0.2f, 0.1f, 0.25f, 0.45f});
        }
    }
}

struct Section {
    const std::array<Chord, 8>* chords;
    double padCutoff;
    float arpLevel;
    int bass;    // 0 none, 1 held, 2 groove
    int drums;   // 0 none, 1 kick and hats, 2 full
    int melody;  // index into the tunes, -1 none
    bool bellVoice;
};

// Room after a section's last bar for the tails of its notes.
constexpr double kTailSeconds = 5.0;

// Renders one 8-bar section's parts into a bus of its own, from the section's
// start, tails included (sections run in parallel).
Bus renderSection(const Section& s, const Kit& kit) {
    Bus bus(static_cast<std::size_t>((8 * kBar + kTailSeconds) * R));
    const double at = 0.0;
    for (int b = 0; b < 8; ++b) {
        const Chord& c = (*s.chords)[b];
        double t = at + b * kBar;
        padBar(bus, c, t, s.padCutoff);
        if (s.arpLevel > 0.0f) arpBar(bus, c, t, s.arpLevel);
        if (s.bass > 0) bassBar(bus, c, t, s.bass == 1);
        if (s.drums > 0) drumBar(bus, kit, t, s.drums);
    }
    if (s.melody >= 0) melodyLine(bus, tunes()[s.melody], at, 0, s.bellVoice);
    return bus;
}

// Adds src into dst from frame `start`; what runs past the end wraps to the
// beginning, which is what makes the loop seamless.
void addInto(Stereo& dst, const Stereo& src, float gain, std::size_t start = 0) {
    for (std::size_t i = 0; i < src.frames(); ++i) {
        std::size_t j = (start + i) % dst.frames();
        dst.l[j] += src.l[i] * gain;
        dst.r[j] += src.r[i] * gain;
    }
}

}  // namespace

Stereo renderMusicLoop() {
    const auto& home = homeProgression();
    const auto& away = awayProgression();
    // Intro, groove, tune, tune varied, bridge, bridge tune, breakdown, tune,
    // a soft close that leads back into the intro.
    const Section sections[] = {
        {&home, 900.0, 0.8f, 0, 0, -1, false},  {&home, 1200.0, 1.0f, 2, 1, -1, false},
        {&home, 1400.0, 1.0f, 2, 2, 0, false},  {&home, 1500.0, 1.0f, 2, 2, 1, false},
        {&away, 1100.0, 0.9f, 1, 1, -1, false}, {&away, 1400.0, 1.0f, 2, 2, 2, false},
        {&home, 1000.0, 0.9f, 1, 1, 0, true},   {&home, 1500.0, 1.0f, 2, 2, 1, false},
        {&away, 1000.0, 0.8f, 1, 0, 2, true},
    };
    static_assert(sizeof(sections) / sizeof(sections[0]) * 8 == kMusicBars);

    const auto frames = static_cast<std::size_t>(std::lround(kMusicBars * kBar * R));
    const Kit kit;
    // Sections are independent until the shared echo and reverb: render them on
    // their own threads and sum in a fixed order (same result every run).
    std::vector<std::future<Bus>> jobs;
    for (std::size_t i = 0; i < std::size(sections); ++i)
        jobs.push_back(std::async(std::launch::async, renderSection, std::cref(sections[i]), std::cref(kit)));
    Bus mix(frames);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        Bus part = jobs[i].get();
        auto start = static_cast<std::size_t>(std::lround(i * 8 * kBar * R));
        addInto(mix.dry, part.dry, 1.0f, start);
        addInto(mix.echo, part.echo, 1.0f, start);
        addInto(mix.reverb, part.reverb, 1.0f, start);
    }

    const auto warmup = static_cast<std::size_t>(8.0 * R);
    Echo echo(R, kBeat * 0.75, 0.4f, 3000.0);
    Stereo echoed = processLooped(echo, mix.echo, warmup);
    addInto(mix.dry, echoed, 0.5f);
    addInto(mix.reverb, echoed, 0.3f);
    Reverb hall(R, 0.7f, 0.4f);
    Stereo wet = processLooped(hall, mix.reverb, warmup);
    addInto(mix.dry, wet, 1.0f);

    float top = std::max(peak(mix.dry.l), peak(mix.dry.r));
    if (top > 0.0f) {
        float gain = 0.8f / top;
        for (float& v : mix.dry.l) v *= gain;
        for (float& v : mix.dry.r) v *= gain;
    }
    return std::move(mix.dry);
}

}  // namespace snd
