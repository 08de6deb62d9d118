#pragma once
// The seedable generators. Every random draw of the game goes through
// Random::game(); visual effects (particles) draw from Random::visual() so
// they never shift the game's sequence.
#include <cstdint>

namespace eng {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { seed_(seed); }

    void seed(std::uint64_t s) { seed_(s); }
    std::uint64_t nextU64();
    // Uniform in [0, 1), 53 bits: (x >> 11) * 2^-53.
    double next();
    // Uniform integer in [0, n); 0 when n <= 0.
    int nextInt(int n);

    static Random& game();
    static Random& visual();
    // Reseeds both shared generators (the visual one from a derived seed).
    static void seedAll(std::uint64_t s);

private:
    void seed_(std::uint64_t s);
    std::uint64_t s_[4]{};
};

}  // namespace eng
