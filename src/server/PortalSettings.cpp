/*
 * Gathers the portal settings from the defaults, the environment and the arguments, and decides
 * which values are accepted. entries() ties a setting to its option, variable, member and check;
 * resolve and set both work from that table. resolve overwrites first and checks afterwards, so
 * only the value that wins has to be valid. Addresses go through hostOf, which returns an empty
 * string for a missing scheme, credentials or an unclosed bracket, and acceptableBaseUrl refuses
 * an empty host.
 */
#include "server/PortalSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/net/Url.h"

namespace {

std::string lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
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
    // An IPv6 host has colons of its own, so it is taken before the cut at the port below:
    // "[::1]:8080" has its closing bracket at 4 and yields "::1".
    if (authority.starts_with("[")) {
        auto close = authority.find(']');
        return close == std::string::npos ? std::string() : authority.substr(1, close - 1);
    }
    return lower(authority.substr(0, authority.find(':')));
}

// 127.a.b.c with four decimal parts, not a name that merely starts so.
bool isLoopbackV4(const std::string& host) {
    if (!host.starts_with("127.")) return false;
    int parts = 0;
    std::size_t at = 0;
    while (at <= host.size()) {
        std::size_t end = host.find('.', at);
        if (end == std::string::npos) end = host.size();
        const std::string part = host.substr(at, end - at);
        // The length and digit tests come first: std::stoi then gets one to three digits and
        // cannot throw.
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
    // Tested before the scheme, so that https without a readable host is refused too.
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

bool PortalSettings::validMailAddress(const std::string& address) {
    const auto at = address.find('@');
    if (address.size() > 254 || at == std::string::npos || at == 0 || at + 1 == address.size()) return false;
    if (address.find('@', at + 1) != std::string::npos) return false;
    // As unsigned char, bytes from 0x80 up pass; as negative chars they would compare below the
    // space and be refused as controls.
    return std::none_of(address.begin(), address.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

bool PortalSettings::validFacebookId(const std::string& id) {
    return !id.empty() && id.size() <= 64 &&
        std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

namespace {
bool acceptablePortal(const std::string& url) {
    return PortalSettings::acceptableBaseUrl(PortalSettings::normalized(url));
}
}  // namespace

const std::vector<PortalSettings::Entry>& PortalSettings::entries() {
    static const std::vector<Entry> all{
        {"--portal", "URL", "the portal's base address (https, or http on loopback)", "NIMBRAX_PORTAL",
         &PortalSettings::baseUrl, acceptablePortal,
         "the portal address must be https (http only for a loopback address)"},
        {"--game-id", "HEX", "the game identifier at the portal (32 hexadecimal digits)", "NIMBRAX_GAME_ID",
         &PortalSettings::gameId, validGameId, "the game id must be 32 hexadecimal digits"},
        {"--alert-to", "ADDRESS", "who gets the mail about a player's lost progression (default: nobody)",
         "NIMBRAX_ALERT_TO", &PortalSettings::alertTo, validMailAddress,
         "the alert mail's recipient must be one e-mail address"},
        {"--alert-from", "ADDRESS", "the sender of that mail", "NIMBRAX_ALERT_FROM", &PortalSettings::alertFrom,
         validMailAddress, "the alert mail's sender must be one e-mail address"},
        {"--facebook-id", "ID", "the game's app id at the social network", "NIMBRAX_FACEBOOK_ID",
         &PortalSettings::facebookId, validFacebookId,
         "the Facebook app id must be letters, digits, - or _ (at most 64)"},
    };
    return all;
}

std::optional<PortalSettings> PortalSettings::resolve(const std::vector<std::string>& args, std::string& error) {
    PortalSettings s;
    // An empty variable counts as unset and leaves the default in place.
    for (const Entry& e : entries())
        if (const char* env = std::getenv(e.env); env && *env) s.*e.member = env;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Both calls of entries() return the same static vector, so the two iterators belong
        // together.
        const auto e = std::find_if(entries().begin(), entries().end(),
                                    [&](const Entry& entry) { return args[i] == entry.option; });
        if (e == entries().end()) continue;
        if (i + 1 >= args.size()) {
            error = args[i] + " needs a value";
            return std::nullopt;
        }
        // The ++i steps over the value, so it is never matched as an option itself. When an option
        // is repeated, the last value wins.
        s.*e->member = args[++i];
    }
    // An empty --alert-to argument undoes the environment's address and is skipped here, while an
    // empty --portal reaches its check and is refused.
    for (const Entry& e : entries()) {
        const std::string& value = s.*e.member;
        // The mail addresses may stay unset; every other setting has a value.
        if (value.empty() && e.member != &PortalSettings::baseUrl && e.member != &PortalSettings::gameId) continue;
        if (!e.valid(value)) {
            error = e.refusal;
            return std::nullopt;
        }
    }
    s.baseUrl = normalized(s.baseUrl);
    return s;
}

// Unlike resolve, this checks an empty value for every entry, and each of the checks refuses it.
// On a refusal the member keeps its old value.
std::optional<std::string> PortalSettings::set(const Entry& entry, const std::string& value) {
    if (!entry.valid(value)) return std::string(entry.refusal);
    this->*entry.member = value;
    return std::nullopt;
}
