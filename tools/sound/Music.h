#pragma once
// The music loop: a calm space-arcade theme, seamless end to start.
#include "Dsp.h"

namespace snd {

constexpr int kMusicRate = 44100;
constexpr double kMusicBpm = 100.0;
constexpr int kMusicBars = 72;  // 4/4: 172.8 s

Stereo renderMusicLoop();

}  // namespace snd
