#pragma once
// Voices shared by the effects, the jingles and the music loop. Each call
// renders one note, starting at its onset, long enough for its tail.
#include <cstdint>

#include "Dsp.h"

namespace snd {

// Renders `seconds` of a signal given as f(t).
template <class F>
Mono render(int rate, double seconds, F f) {
    Mono out(static_cast<std::size_t>(std::max(0.0, seconds) * rate), 0.0f);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = f(static_cast<double>(i) / rate);
    return out;
}

// Adds src into dst at `at` seconds (clipped at dst's end).
void addAt(Mono& dst, const Mono& src, int rate, double at, float gain = 1.0f);

Mono bell(int rate, double hz, double tau);
Mono pluck(int rate, double hz, double tau, double brightness);
Mono brass(int rate, double hz, double hold);
Mono lead(int rate, double hz, double hold);
Mono padVoice(int rate, double hz, double hold, double cutoff, double detuneCents);
Mono bassNote(int rate, double hz, double hold);
Mono kick(int rate);
Mono snare(int rate, std::uint32_t seed);
Mono hat(int rate, std::uint32_t seed, double tau);

}  // namespace snd
