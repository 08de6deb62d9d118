/*
 * Reads the challenge server's address and, if there is a valid one, switches the challenge on.
 * parse() checks the text strictly and returns nothing at the first mismatch. apply() then stores
 * the settings, installs the client library and sets Config::MULTIPLAYER, in that order. It has to
 * run before the first ChallengeServer::getInstance(), which takes its host, port and library when
 * the client is made.
 */
#include "server/ChallengeSettings.h"

#include <charconv>
#include <cstdlib>

#include "Config.h"
#ifndef __EMSCRIPTEN__
#include "engine/services/MqttMultiplayer.h"
#endif
#include "engine/services/Services.h"
#include "logger/Log.h"
#include "server/ChallengeServer.h"

namespace challengesettings {

namespace {

// The whole text must be a number from 1 to 65535: "9933" passes, while "9933x", "0", "65536" and
// an empty text do not.
std::optional<int> portOf(const std::string& text) {
    int port = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (ec != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535) return std::nullopt;
    return port;
}

// The colon is not allowed, so an IPv6 address without brackets is refused: "a:b:80" splits at its
// last colon and leaves "a:b" as host.
bool plainHost(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    return host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") ==
        std::string::npos;
}

// An unset variable and an empty one look the same to the callers.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

}  // namespace

std::optional<ChallengeAddress> parse(const std::string& text) {
    std::string host = text, port;
    if (text.starts_with("[")) {
        const auto close = text.find(']');
        if (close == std::string::npos) return std::nullopt;
        // For "[a:b]:9000" the bracket closes at 4, the host is the 3 characters from 1, "a:b",
        // and the rest ":9000" gives the port.
        host = text.substr(1, close - 1);
        const std::string rest = text.substr(close + 1);
        if (!rest.empty() && !rest.starts_with(":")) return std::nullopt;
        if (!rest.empty()) port = rest.substr(1);
        if (host.empty() || host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string::npos)
            return std::nullopt;
    } else if (const auto colon = text.rfind(':'); colon != std::string::npos) {
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
        if (!plainHost(host)) return std::nullopt;
    } else if (!plainHost(host)) {
        return std::nullopt;
    }
    ChallengeAddress a{host, ChallengeServer::PORT};
    // A colon with nothing after it counts as a port left out, and the default stays.
    if (!port.empty()) {
        auto p = portOf(port);
        if (!p) return std::nullopt;
        a.port = *p;
    }
    return a;
}

void apply(const std::optional<ChallengeAddress>& option) {
    std::optional<ChallengeAddress> address = option;
    // A given option wins outright: the environment is then not even read.
    if (!address) {
        const std::string fromEnv = env(ADDRESS_ENV);
        if (!fromEnv.empty()) {
            address = parse(fromEnv);
            if (!address) logger::error(std::string(ADDRESS_ENV) + " is not HOST[:PORT]: the challenge stays off");
        }
    }
    if (!address) return;
#ifdef __EMSCRIPTEN__
    // A page cannot open the broker's TCP port: the challenge stays off there.
    logger::error("the challenge needs a direct connection to its server, which a web page does not have");
    return;
#else
    ChallengeServer::configure({address->host, address->port, env(PASSWORD_ENV)});
    // Starts from a copy of the current set, so the other services stay as they are.
    auto set = eng::Services::current();
    set.multiplayer = eng::make<eng::MqttMultiplayerClient>(ChallengeServer::ROOM_NAME);
    eng::Services::install(set);
    Config::MULTIPLAYER = true;
    logger::log("Challenge on, server " + address->host + ":" + std::to_string(address->port));
#endif
}

}  // namespace challengesettings
