#pragma once
// A finished level as the portal save reports it.
#include <cstdint>

struct ResultVO {
    std::uint32_t stars = 0;       // stars newly won, never below 0
    std::uint32_t difficulty = 1;  // the game has one difficulty
};
