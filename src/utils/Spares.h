#pragma once
// The game's pools (shots, explosions, effects, bonus items, the map's
// rockets) keep what ended in a list of spares and reuse it; some are
// stocked when a level starts.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

// The last spare, taken off the list; null when none is left.
template <class T>
eng::Ref<T> takeSpare(std::vector<eng::Ref<T>>& spare) {
    if (spare.empty()) return nullptr;
    eng::Ref<T> one = std::move(spare.back());
    spare.pop_back();
    return one;
}

// Spares made ahead with make() until there are n, or make() gives none
// (what a level can need, so that play makes none).
template <class T, class Make>
void stockSpares(std::vector<eng::Ref<T>>& spare, std::size_t n, Make make) {
    spare.reserve(n);
    while (spare.size() < n) {
        auto one = make();
        if (!one) return;
        spare.push_back(std::move(one));
    }
}
