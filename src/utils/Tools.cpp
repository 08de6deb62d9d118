#include "utils/Tools.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Value.h"
#include "engine/net/Http.h"

namespace {

// An empty text gives one empty part and a trailing separator a last empty one, so the result
// never has zero parts.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (std::size_t next; (next = text.find(sep, at)) != std::string::npos; at = next + 1)
        parts.push_back(text.substr(at, next - at));
    parts.push_back(text.substr(at));
    return parts;
}

// Each part all digits, or none.
std::optional<std::vector<std::uint64_t>> versionParts(const std::string& text) {
    std::vector<std::uint64_t> out;
    for (const auto& part : split(text, '.')) {
        // At most nine digits keep stoull from overflowing and the digit check keeps it from
        // throwing; "1..2", "1.5b" and an empty text are refused.
        if (part.empty() || part.size() > 9 || part.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        out.push_back(std::stoull(part));
    }
    return out;
}

// 26 + 26 + 10 characters: must follow the length of RANDOM_CHARS, or an index could pass its end.
constexpr std::size_t kCharCount = 62;

}  // namespace

double Tools::formatVersion(const std::string& version) {
    std::vector<std::string> parts = split(version, '.');
    while (parts.size() < 6) parts.emplace_back("0");
    // Stays empty only for a text of nothing but five or more dots; an empty text still gains five
    // zeros from the padding.
    std::string joined;
    for (const auto& p : parts) joined += p;
    // Read as a number the way a script would: the whole text or NaN.
    return eng::toNumber(eng::Value(joined.empty() ? std::string("x") : joined));
}

std::optional<int> Tools::compareVersions(const std::string& a, const std::string& b) {
    auto pa = versionParts(a), pb = versionParts(b);
    if (!pa || !pb) return std::nullopt;
    const std::size_t n = std::max(pa->size(), pb->size());
    // Missing parts count as 0: "1.5" against "1.5.2" compares 1,5,0 with 1,5,2 and gives -1 at
    // the third part.
    pa->resize(n, 0);
    pb->resize(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        if ((*pa)[i] != (*pb)[i]) return (*pa)[i] < (*pb)[i] ? -1 : 1;
    return 0;
}

bool Tools::isNewerVersion(const std::string& available, const std::string& installed) {
    auto c = compareVersions(available, installed);
    return c && *c > 0;
}

std::string Tools::generateRandomString(std::uint32_t length) {
    std::string out;
    out.reserve(length);
    for (std::uint32_t i = 0; i < length; ++i)
        out += RANDOM_CHARS[eng::Random::game().nextInt(static_cast<int>(kCharCount))];
    return out;
}

std::string Tools::generateSecureRandomString(std::uint32_t length) {
    std::random_device source;  // the system's entropy source on our targets
    std::string out;
    out.reserve(length);
    // Counts characters kept, not bytes drawn, since a byte may be dropped: 247 gives index 61,
    // the last one, while 250 is drawn again.
    while (out.size() < length) {
        const unsigned byte = source() & 0xFF;
        // 248 = 4 x 62: dropping the rest keeps every character equally likely.
        if (byte < 248) out += RANDOM_CHARS[byte % kCharCount];
    }
    return out;
}

std::string Tools::alertBody(const std::string& username, double backupLvlUnlocked, double currentLvlUnlocked) {
    auto integer = [](double d) { return eng::numberToText(std::isfinite(d) ? std::trunc(d) : 0); };
    return username + " has lost his progression" + "\nBackup lvls unlocked : " + integer(backupLvlUnlocked) +
        ", current Lvl Unlocked : " + integer(currentLvlUnlocked);
}

void Tools::sendAlertEmail(const std::string& username, double backupLvlUnlocked, double currentLvlUnlocked) {
    if (alertMail.endpoint.empty() || alertMail.to.empty()) return;
    eng::Http::send(eng::HttpRequest::postForm(alertMail.endpoint,
                                               {{"to", alertMail.to},
                                                {"from", alertMail.from},
                                                {"subject", ALERT_SUBJECT},
                                                {"body", alertBody(username, backupLvlUnlocked, currentLvlUnlocked)}}),
                    [](const eng::HttpResult&) {});
}
