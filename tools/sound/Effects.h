#pragma once
// The game's twelve sound effects, each rendered from its own recipe.
#include <string>
#include <vector>

#include "Dsp.h"

namespace snd {

constexpr int kEffectRate = 44100;
// The game starts every effect 14 or 15 ms in; the onset sits just after that
// so nothing is cut and the encoder's pre-echo stays out of the skipped part.
constexpr double kLeadInSeconds = 0.020;

struct Effect {
    std::string name;
    Mono samples;  // mono, kEffectRate, lead-in included, loudness-matched
};

std::vector<std::string> effectNames();
// The finished effect for a name of effectNames(); empty samples for others.
Effect renderEffect(const std::string& name);

}  // namespace snd
