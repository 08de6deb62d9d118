#pragma once
// Where the portal lives, which game we are, where the progression alert
// mail goes and the social network's app id: compiled-in defaults,
// overridden by the environment (NIMBRAX_PORTAL, NIMBRAX_GAME_ID,
// NIMBRAX_ALERT_TO, NIMBRAX_ALERT_FROM, NIMBRAX_FACEBOOK_ID) and then by the
// command line (--portal URL, --game-id HEX, --alert-to, --alert-from,
// --facebook-id).
#include <optional>
#include <string>
#include <vector>

struct PortalSettings {
    static constexpr const char* DEFAULT_BASE_URL = "https://portal.brenholt.com";
    // The local portal accepts any id unless told one; run it with this one
    // to check the game's requests the way the real portal does.
    static constexpr const char* DEFAULT_GAME_ID = "6e1b7a3c9d2f4e8a0b5c7d9e1f3a5b7c";

    static constexpr const char* DEFAULT_FACEBOOK_ID = "nimbrax-local";
    // Where the alert form is posted, under the portal's address.
    static constexpr const char* ALERT_MAIL_PATH = "/alert-mail.php";

    std::string baseUrl = DEFAULT_BASE_URL;
    std::string gameId = DEFAULT_GAME_ID;
    // No recipient by default: no alert mail leaves unless one is set.
    std::string alertTo;
    std::string alertFrom;
    std::string facebookId = DEFAULT_FACEBOOK_ID;

    // One setting: its option, its environment variable, its member, the
    // check of a value and the one-line error when it fails (never the value).
    struct Entry {
        const char* option;
        const char* valueName;
        const char* help;
        const char* env;
        std::string PortalSettings::* member;
        bool (*valid)(const std::string&);
        const char* refusal;
    };
    static const std::vector<Entry>& entries();
    // Sets the entry's member when the value passes its check; else the refusal.
    std::optional<std::string> set(const Entry& entry, const std::string& value);

    // Defaults, then the environment, then the arguments (unknown ones are
    // left to the caller). A bad value is refused with a one-line error
    // that never repeats the address.
    static std::optional<PortalSettings> resolve(const std::vector<std::string>& args, std::string& error);

    // https, or http to a loopback host (tests and the local portal).
    static bool acceptableBaseUrl(const std::string& url);
    // The same rule for every other address the portal hands us (profile
    // and prize pictures): nothing it names is fetched in clear elsewhere.
    static bool acceptableAddress(const std::string& url) { return acceptableBaseUrl(url); }
    static bool validGameId(const std::string& id);
    // A plain address: one "@", no spaces or controls, at most 254 characters.
    static bool validMailAddress(const std::string& address);
    // Letters, digits, "-" and "_", at most 64.
    static bool validFacebookId(const std::string& id);
    // Without the trailing "/" that the requests add themselves.
    static std::string normalized(std::string url);
};
