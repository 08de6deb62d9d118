#pragma once
// The power-up ids that level settings, blocks, falling items, the shop and
// the HUD share. A falling item's value is 100 + the id (101 the fireball);
// the ids are also the index of the item's picture in AssetsHolder::bonusTxs.
#include <cstdint>

enum class PowerUp : std::int32_t {
    ExtraLife = 0,
    Fireball = 1,
    Laser = 2,
    DoubleLaser = 3,
    MultiBall = 4,
    SlowBall = 5,
    WidePaddle = 6,
    Barrier = 7,
    GhostPaddle = 8,
    Blank9 = 9,  // a picture and no effect, like 12 to 14
    Missile = 10,
    GuidedMissile = 11,
    Blank12 = 12,
    Blank13 = 13,
    Blank14 = 14,
    OneGem = 15,
    FiveGems = 16,
    TenGems = 17,
};

inline constexpr std::int32_t kPowerUpCount = 18;
inline constexpr std::int32_t kPowerUpItemBase = 100;

constexpr std::int32_t powerUpId(PowerUp p) { return static_cast<std::int32_t>(p); }
// The falling item's value that carries this power-up.
constexpr std::int32_t itemValueOf(PowerUp p) { return kPowerUpItemBase + powerUpId(p); }
