#pragma once
// Where the portal lives and which game we are: compiled-in defaults,
// overridden by the environment (NIMBRAX_PORTAL, NIMBRAX_GAME_ID) and then
// by the command line (--portal URL, --game-id HEX).
#include <optional>
#include <string>
#include <vector>

struct PortalSettings {
    static constexpr const char* DEFAULT_BASE_URL = "https://portal.brenholt.com";
    // The local portal accepts any id unless told one; run it with this one
    // to check the game's requests the way the real portal does.
    static constexpr const char* DEFAULT_GAME_ID = "6e1b7a3c9d2f4e8a0b5c7d9e1f3a5b7c";

    std::string baseUrl = DEFAULT_BASE_URL;
    std::string gameId = DEFAULT_GAME_ID;

    // Defaults, then the environment, then the arguments (unknown ones are
    // left to the caller). A bad value is refused with a one-line error
    // that never repeats the address.
    static std::optional<PortalSettings> resolve(const std::vector<std::string>& args, std::string& error);

    // https, or http to a loopback host (tests and the local portal).
    static bool acceptableBaseUrl(const std::string& url);
    static bool validGameId(const std::string& id);
    // Without the trailing "/" that the requests add themselves.
    static std::string normalized(std::string url);
};
