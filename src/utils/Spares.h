#pragma once
// The game's pools (shots, explosions, effects, bonus items, the map's
// rockets) keep what ended in a list of spares and reuse it.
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
