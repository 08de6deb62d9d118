/*
 * Settles the portal address and game id from defaults, environment and arguments, each later
 * source replacing the earlier one. Only the final values are validated, so a bad environment
 * value does no harm when an argument overrides it. Trailing slashes are trimmed before the
 * address is tested, the order Server::setBaseUrl follows too.
 */
#include "server/PortalSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/net/Url.h"

namespace {

std::string lower(std::string s) {
    // Taking the character as unsigned matters: tolower is undefined for negative values other
    // than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// "host" of "scheme://host:port/path", without user info or brackets.
std::string hostOf(const std::string& url) {
    auto start = url.find("://");
    if (start == std::string::npos) return {};
    start += 3;
    auto end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (authority.find('@') != std::string::npos) return {};  // no credentials in the address
    if (authority.starts_with("[")) {
        auto close = authority.find(']');
        // For "[::1]:80" the bracket closes at index 4, so three characters from index 1 give
        // "::1". An unclosed bracket gives no host, which acceptableBaseUrl refuses.
        return close == std::string::npos ? std::string() : authority.substr(1, close - 1);
    }
    return lower(authority.substr(0, authority.find(':')));
}

// 127.a.b.c with four decimal parts, not a name that merely starts so.
bool isLoopbackV4(const std::string& host) {
    if (!host.starts_with("127.")) return false;
    int parts = 0;
    std::size_t at = 0;
    // The bound includes size() so that a trailing dot is seen: "127.0.0.1." leaves at == 10, an
    // empty fifth part, and is refused.
    while (at <= host.size()) {
        std::size_t end = host.find('.', at);
        if (end == std::string::npos) end = host.size();
        const std::string part = host.substr(at, end - at);
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(part) > 255)
            return false;
        ++parts;
        at = end + 1;
    }
    return parts == 4;
}

bool isLoopback(const std::string& host) { return host == "localhost" || host == "::1" || isLoopbackV4(host); }

}  // namespace

bool PortalSettings::acceptableBaseUrl(const std::string& url) {
    const std::string scheme = eng::Url::scheme(url);
    const std::string host = hostOf(url);
    if (host.empty()) return false;
    if (scheme == "https") return true;
    return scheme == "http" && isLoopback(host);
}

bool PortalSettings::validGameId(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

std::string PortalSettings::normalized(std::string url) {
    while (url.ends_with("/")) url.pop_back();
    return url;
}

std::optional<PortalSettings> PortalSettings::resolve(const std::vector<std::string>& args, std::string& error) {
    PortalSettings s;
    if (const char* env = std::getenv("NIMBRAX_PORTAL"); env && *env) s.baseUrl = env;
    if (const char* env = std::getenv("NIMBRAX_GAME_ID"); env && *env) s.gameId = env;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--portal" && args[i] != "--game-id") continue;
        // An option in last place has no value to take. Otherwise the next argument is taken as it
        // stands, even if it looks like an option.
        if (i + 1 >= args.size()) {
            error = args[i] + " needs a value";
            return std::nullopt;
        }
        (args[i] == "--portal" ? s.baseUrl : s.gameId) = args[i + 1];
        ++i;
    }
    s.baseUrl = normalized(s.baseUrl);
    if (!acceptableBaseUrl(s.baseUrl)) {
        error = "the portal address must be https (http only for a loopback address)";
        return std::nullopt;
    }
    if (!validGameId(s.gameId)) {
        error = "the game id must be 32 hexadecimal digits";
        return std::nullopt;
    }
    return s;
}
