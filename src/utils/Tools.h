#pragma once
// Small helpers of the profile and the version check: version numbers,
// random texts and the progression alert mail.
#include <cstdint>
#include <optional>
#include <string>

// Where the progression alert mail goes: settings, never outside input.
// Nobody gets it until a recipient is set (--alert-to).
struct AlertMailSettings {
    std::string endpoint;
    std::string to;
    std::string from;
};

class Tools {
public:
    Tools() = delete;

    // "1.5" -> 150000, "1.5.2" -> 152000, "1.10" -> 1100000: six digits'
    // worth of parts run together; not a number (NaN) when it does not read.
    // This is the old comparison number; compare versions with compareVersions.
    static double formatVersion(const std::string& version);
    // Part by part as numbers ("1.10" is newer than "1.9", "1.5" equals
    // "1.5.0"): -1, 0 or 1; none when either text is not a version.
    static std::optional<int> compareVersions(const std::string& a, const std::string& b);
    // True only when `available` is a version newer than `installed`.
    static bool isNewerVersion(const std::string& available, const std::string& installed);

    static constexpr const char* RANDOM_CHARS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // `length` characters drawn uniformly from RANDOM_CHARS with the game's generator.
    static std::string generateRandomString(std::uint32_t length);
    // The same from the system's secure source: for identifiers (the device id)
    // that must not follow from the game's seed.
    static std::string generateSecureRandomString(std::uint32_t length);

    static inline AlertMailSettings alertMail;
    static constexpr const char* ALERT_SUBJECT = "NMX Progression fail";

    static std::string alertBody(const std::string& username, double backupLvlUnlocked, double currentLvlUnlocked);
    // Posts the alert form (to, from, subject, body); nobody waits for the answer.
    static void sendAlertEmail(const std::string& username, double backupLvlUnlocked, double currentLvlUnlocked);
};
