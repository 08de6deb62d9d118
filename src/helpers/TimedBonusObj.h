#pragma once
// A power-up due from second bonusTime of play on.
#include <cstdint>

struct TimedBonusObj {
    TimedBonusObj(std::int32_t bID, std::int32_t bTime) : bonusID(bID), bonusTime(bTime) {}

    std::int32_t bonusID;
    std::int32_t bonusTime;
};
