#pragma once
// Gems bought with real money that the portal has not confirmed yet. The
// store's word is final (on Android the purchase is consumed at once), so the
// credit goes to the device's store before anything is asked of the portal.
// For a member the balance is also kept apart, under the member's name,
// until a portal save holds it: a profile loaded before that (the game was
// killed while the report or the save was out) gets the balance back.
#include <cstdint>

class PaidGems {
public:
    PaidGems() = delete;

    static constexpr const char* KEY = "paidGems";

    // Adds `gems` to the balance (capped at the largest balance) and saves
    // the progression on the device at once.
    static void credit(std::uint32_t gems);
    // The progression was written on the device: a kept balance follows it.
    static void track();
    // A portal save holding `gems` went through: the kept balance is home.
    static void settled(std::uint32_t gems);
    // After a member's profile came from the portal: a kept balance above the
    // portal's comes back. True while one is kept (the caller then saves).
    static bool restore();
};
