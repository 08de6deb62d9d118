#pragma once
// Decoded Ogg Vorbis for the sound checks.
#include <cmath>
#include <span>
#include <string>
#include <vector>

namespace soundtest {

struct Pcm {
    int rate = 0;
    std::vector<std::vector<float>> channels;
    std::string error;  // empty when decoding worked

    std::size_t frames() const { return channels.empty() ? 0 : channels[0].size(); }
    double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0.0; }
    std::size_t framesIn(double s) const { return static_cast<std::size_t>(s * rate); }
};

Pcm decodeOgg(std::span<const unsigned char> bytes);

// Largest absolute sample over frames [from, to) of every channel.
float peakOf(const Pcm& pcm, std::size_t from, std::size_t to);
// Root-mean-square over frames [from, to) of every channel.
float rmsOf(const Pcm& pcm, std::size_t from, std::size_t to);

inline float toDb(float v) { return v > 0.0f ? 20.0f * std::log10(v) : -200.0f; }

}  // namespace soundtest
