#pragma once
// A power-up due when the level's destroyed-block count reaches bonusBlock.
#include <cstdint>

struct SetBonusObj {
    SetBonusObj(std::int32_t bID, std::int32_t bBlock) : bonusID(bID), bonusBlock(bBlock) {}

    std::int32_t bonusID;
    std::int32_t bonusBlock;
};
