#pragma once
// A per-user copy of the progression on this device, kept so that a portal
// copy that falls behind (fewer unlocked levels) can be noticed and replaced.
#include <optional>
#include <string>

#include "engine/core/Value.h"

class Backup {
public:
    Backup() = delete;

    static std::string keyFor(const std::string& username) { return "backup_" + username; }
    // The backed-up count of unlocked levels (0 without a backup).
    static double backedUpCount(const std::string& username);

    // False (with an error line and the alert mail) when the progression has
    // fewer unlocked levels than the backup. Sets a missing count to 0.
    static bool check(eng::Value& progression, const std::string& username);
    // Keeps the progression as the backup unless it falls behind the old one.
    static void update(eng::Value& progression, const std::string& username);
    // The backed-up progression object (the name is the game's own).
    static std::optional<eng::Value> recorver(const std::string& username);
};
