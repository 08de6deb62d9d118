/*
 * Produces repeatable pseudo-random numbers: equal seeds give equal sequences. Each draw goes
 * through nextU64(), which advances the generator's four words of state.
 */
#include "engine/core/Random.h"

namespace eng {
namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
inline std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::seed_(std::uint64_t s) {
    // splitmix() advances s on each call, so the four words differ and cannot all be zero, a state
    // the generator would never leave.
    for (auto& v : s_) v = splitmix(s);
}

// xoshiro256**
std::uint64_t Random::nextU64() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

double Random::next() { return static_cast<double>(nextU64() >> 11) * 0x1.0p-53; }

int Random::nextInt(int n) {
    if (n <= 0) return 0;
    // next() stays below 1, so with n 6 a draw of 0.99 gives 5.94, cut to 5.
    return static_cast<int>(next() * n);
}

Random& Random::game() {
    static Random r(1);
    return r;
}

Random& Random::visual() {
    static Random r(1 ^ 0x5DEECE66Dull);
    return r;
}

void Random::seedAll(std::uint64_t s) {
    game().seed(s);
    // Matches the start-up seeds, so seedAll(1) restores both generators to their first state.
    visual().seed(s ^ 0x5DEECE66Dull);
}

}  // namespace eng
