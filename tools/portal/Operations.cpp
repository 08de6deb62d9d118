/*
 * Answers portal requests in JSON. answer() finds the handler for the operation's name, applies
 * the checks common to all operations and then calls it; the handler reads its own parameters
 * through small validators and passes the results to the store. A Refusal thrown on the way, from
 * a check or a handler, is caught in answer() and becomes the reply, while other exceptions go on
 * to its caller. referralByAddress() stands apart and skips those common checks. Picture paths are
 * prefixed with the base URL, so setBaseUrl() has to be called before requests are answered.
 */
#include "Operations.h"

#include <charconv>

#include "Pictures.h"

namespace portal {
namespace {

using nlohmann::json;

// Longest accepted values; anything longer is refused before it is used.
constexpr size_t kShort = 64;
// Limits count bytes, so a non-ASCII letter in UTF-8 uses up two or more.
constexpr size_t kName = 254;
constexpr size_t kPassword = 256;
constexpr size_t kSession = 128;
constexpr size_t kProfile = 64 * 1024;
constexpr size_t kList = 4096;

// An empty value counts as absent, so "sid=" is treated like no sid at all; callers that must tell
// the two apart use p.get() directly.
std::optional<std::string> optional(const Params& p, const char* key, size_t max) {
    auto v = p.get(key);
    if (!v || v->empty()) return std::nullopt;
    if (v->size() > max) throw Refusal(std::string("Parameter too long: ") + key);
    return v;
}

std::string required(const Params& p, const char* key, size_t max) {
    auto v = optional(p, key, max);
    if (!v) throw Refusal(std::string("Missing parameter: ") + key);
    return *v;
}

// The whole text must be a number: "12x" stops at the x and fails, as do "+5" and a value beyond
// 64 bits. "-1" is accepted, so callers set the lower bound.
bool parseInt(std::string_view text, std::int64_t& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && p == text.data() + text.size();
}

std::int64_t integer(const std::string& text, const char* key, std::int64_t min, std::int64_t max) {
    std::int64_t v = 0;
    if (!parseInt(text, v) || v < min || v > max) throw Refusal(std::string("Invalid parameter: ") + key);
    return v;
}

// Accepts "5" and "4.99"; refuses ".99", "4." and "1.2.3", whose part after the first dot still
// holds a dot.
bool isDecimal(std::string_view text) {
    size_t dot = text.find('.');
    auto digits = [](std::string_view s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (dot == std::string_view::npos) return digits(text);
    return digits(text.substr(0, dot)) && digits(text.substr(dot + 1));
}

// Compares ASCII ranges, so the locale has no say. Empty text passes; the callers have already
// ruled it out with required().
bool isAlnum(std::string_view text) {
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

bool isHex32(std::string_view text) {
    return text.size() == 32 && text.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for most negative values, hence the casts to unsigned char.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool looksLikeEmail(std::string_view e) {
    size_t at = e.find('@');
    if (at == 0 || at == std::string_view::npos || e.find('@', at + 1) != std::string_view::npos) return false;
    std::string_view domain = e.substr(at + 1);
    size_t dot = domain.find('.');
    return dot != std::string_view::npos && dot > 0 && dot + 1 < domain.size() &&
        e.find_first_of(" \t\r\n") == std::string_view::npos;
}

// "3,7" gives 3 and 7, and so does "3,7,", because the loop ends once nothing is left. "3,,7" is
// refused for its empty item; an empty text gives an empty list.
std::vector<std::int64_t> idList(const std::string& text) {
    std::vector<std::int64_t> ids;
    std::string_view rest = text;
    while (!rest.empty()) {
        size_t comma = rest.find(',');
        std::string_view item = rest.substr(0, comma);
        std::int64_t id = 0;
        if (!parseInt(item, id) || id < 0) throw Refusal("Invalid parameter: RecentWeeklyPrizesReceived");
        ids.push_back(id);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return ids;
}

}  // namespace

Operations::Operations(Store& store, ProtocolSettings settings) : store_(store), settings_(std::move(settings)) {}

json Operations::answer(const Request& r, std::string& name) {
    auto op = r.query.get("fginit2");
    Handler handler = op ? handlerFor(*op) : nullptr;
    // Only known names reach the log.
    name = handler ? *op : "?";
    // Settled before the checks, so that even a malformed request for this operation gets false.
    bool qvr = name == "qvr-allowed";
    try {
        if (!r.wellFormed) throw Refusal("Malformed request");
        // nlohmann::json throws when it writes out a string that is not valid UTF-8, so such text
        // is stopped before it can enter an answer.
        if (!r.query.allUtf8() || !r.form.allUtf8()) throw Refusal("Invalid text encoding");
        if (!op || op->empty()) throw Refusal("Missing parameter: fginit2");
        if (!handler) throw Refusal("Unknown operation");
        checkGame(r.query);
        // Only the save carries a form; every other operation is a plain GET.
        if (r.post != (name == "savedata"))
            throw Refusal(r.post ? "Use GET for this operation" : "savedata needs a POST");
        return (this->*handler)(r);
    } catch (const Refusal& refusal) {
        if (qvr) return false;
        return {{"error", refusal.what()}};
    }
}

void Operations::checkGame(const Params& query) const {
    auto id = query.get("GameID");
    if (!id || !isHex32(*id)) throw Refusal("Unknown game");
    // The configured id keeps the case it was typed in, hence the comparison that ignores it.
    if (!settings_.gameId.empty() && !sameIgnoringCase(*id, settings_.gameId)) throw Refusal("Unknown game");
}

// A new operation needs a row here; one that expects a POST also needs the method test in answer()
// changed.
Operations::Handler Operations::handlerFor(const std::string& op) {
    static const std::map<std::string, Handler> table = {
        {"getversion", &Operations::getVersion},
        {"set-device-data", &Operations::setDeviceData},
        {"getdata", &Operations::getData},
        {"savedata", &Operations::saveData},
        {"appstore-purchase", &Operations::appStorePurchase},
        {"login", &Operations::login},
        {"logout", &Operations::logout},
        {"checkreferrer", &Operations::checkReferrer},
        {"register", &Operations::registerMember},
        {"qvr-allowed", &Operations::qvrAllowed},
    };
    auto it = table.find(op);
    return it == table.end() ? nullptr : it->second;
}

// Only a path with a leading slash gets the base URL; an empty or already complete address is
// returned as it is.
std::string Operations::absolute(const std::string& path) const {
    return path.starts_with("/") ? baseUrl_ + path : path;
}

json Operations::getVersion(const Request&) { return {{"version", settings_.version}}; }

json Operations::setDeviceData(const Request& r) {
    Member m = store_.memberForSession(required(r.query, "sid", kSession));
    DeviceReport report;
    report.deviceId = required(r.query, "DeviceID", kShort);
    if (!isAlnum(report.deviceId)) throw Refusal("Invalid parameter: DeviceID");
    // Going through a number normalises the text: "007" is recorded as "7".
    report.os = std::to_string(integer(required(r.query, "OS", kShort), "OS", -1, 99));
    report.form = std::to_string(integer(required(r.query, "Form", kShort), "Form", -1, 99));
    report.hardware = optional(r.query, "Hardware", kName).value_or("");
    store_.recordDevice(m.id, report);
    return {{"result", "ok"}};
}

void Operations::addPictures(json& reply, const Member& m) const {
    // Fully registered members have portraits; guests only the default
    // address, which the game replaces with its own picture.
    auto own = [&](const Member& who, const char* portraitPath) {
        return who.fullyRegistered() ? absolute(portraitPath) : std::string();
    };
    std::string fallback = absolute(kDefaultAvatarPath);
    reply["FreeUserProfileImage800x1200"] = own(m, kPortraitTallPath);
    reply["FreeUserAvatar800x1200"] = fallback;
    reply["FreeUserProfileImage338x338"] = own(m, kPortraitSquarePath);
    reply["FreeUserAvatar338x338"] = fallback;
    // No referrer, or an id that finds nobody, leaves this empty; the keys below are still sent,
    // with empty text.
    std::optional<Member> ref = m.referrerId ? store_.findMember(*m.referrerId) : std::nullopt;
    reply["ProfileImage800x1200"] = ref ? own(*ref, kPortraitTallPath) : "";
    reply["Avatar800x1200"] = ref ? fallback : "";
    reply["ProfileImage338x338"] = ref ? own(*ref, kPortraitSquarePath) : "";
    reply["Avatar338x338"] = ref ? fallback : "";
    reply["ReferrersName"] = !ref ? "" : ref->firstname.empty() ? ref->username : ref->firstname;
}

json Operations::getData(const Request& r) {
    Member m = store_.memberForSession(required(r.query, "sid", kSession));
    // Starts as an array so that a member without prizes gets [] and not null.
    json prizes = json::array();
    for (const Prize& p : store_.recentPrizes(m.id))
        prizes.push_back({{"id", p.id},
                          {"notified", p.notified ? 1 : 0},
                          {"prize", p.prize},
                          {"type", p.type},
                          {"image", absolute(p.image)}});
    json reply = {
        {"Username", m.username},       {"mid", std::to_string(m.id)}, {"MembersFirstName", m.firstname},
        {"MembersEmail", m.email},      {"MemberPoints", m.points},    {"PrizeEntries", store_.prizeEntries(m.id)},
        {"RecentWeeklyPrizes", prizes}, {"MembersProfile", m.profile},
    };
    addPictures(reply, m);
    return reply;
}

json Operations::saveData(const Request& r) {
    Member m = store_.memberForSession(required(r.query, "sid", kSession));
    const Params& f = r.form;
    // Fields not sent stay unset. Every value is checked before the single store_.save() call, so
    // one bad field refuses the whole request.
    SaveRequest save;
    // Read with get(), not optional(): an empty profile that was sent is passed on as empty text,
    // where optional() would drop it.
    if (auto profile = f.get("MembersProfile")) {
        if (profile->size() > kProfile) throw Refusal("Parameter too long: MembersProfile");
        // Stored only when the game can read it back.
        if (!profile->empty() && !json::accept(*profile)) throw Refusal("Invalid parameter: MembersProfile");
        save.profile = *profile;
    }
    if (auto spent = optional(f, "SpentPoints", kShort))
        save.spentPoints = integer(*spent, "SpentPoints", 0, 1000000000);
    if (auto stars = optional(f, "PrizeStars", kShort)) save.prizeStars = integer(*stars, "PrizeStars", 0, 3);
    if (auto level = optional(f, "PrizeStarsLevel", kShort)) integer(*level, "PrizeStarsLevel", 0, 100);
    if (auto shown = f.get("RecentWeeklyPrizesReceived")) {
        if (shown->size() > kList) throw Refusal("Parameter too long: RecentWeeklyPrizesReceived");
        save.shownPrizes = idList(*shown);
    }
    SaveOutcome out = store_.save(m.id, save);
    return {{"PrizeEntries", out.prizeEntries}, {"MemberPoints", out.points}};
}

// Works in two steps. Status 0 opens a purchase and returns its hid; status 1 or 2 closes the
// purchase named by that hid. Product and price are checked both times, though the second step
// passes on only the hid and the status.
json Operations::appStorePurchase(const Request& r) {
    Member m = store_.memberForSession(required(r.query, "sid", kSession));
    std::string product = required(r.query, "product", kShort * 2);
    std::string price = required(r.query, "price", kShort / 4);
    if (!isDecimal(price)) throw Refusal("Invalid parameter: price");
    int status = static_cast<int>(integer(required(r.query, "status", kShort), "status", 0, 2));
    if (status == 0) return {{"hid", std::to_string(store_.startPurchase(m.id, product, price))}};
    std::int64_t hid = integer(required(r.query, "hid", kShort), "hid", 1, INT64_MAX);
    store_.finishPurchase(m.id, hid, status);
    return {{"hid", std::to_string(hid)}, {"status", status}};
}

json Operations::login(const Request& r) {
    std::string name = required(r.query, "Username", kName);
    std::string password = required(r.query, "Password", kPassword);
    return {{"sid", store_.login(name, password)}};
}

json Operations::logout(const Request& r) {
    store_.logout(required(r.query, "sid", kSession));
    return {{"result", "ok"}};
}

json Operations::checkReferrer(const Request& r) {
    auto ref = store_.findMember(required(r.query, "RefUsername", kName));
    // The outer braces make an object; a single pair would give the array ["RefUsernameExists",
    // 0].
    if (!ref) return {{"RefUsernameExists", 0}};
    return {{"RefUsernameExists", 1}, {"RefID", ref->id}};
}

json Operations::registerMember(const Request& r) {
    if (r.query.get("RegType") == "quick-reg") return registerDevice(r);
    // has() catches any other RegType, an empty one included; full registration sends none.
    if (r.query.has("RegType")) throw Refusal("Invalid parameter: RegType");
    FullRegistration form;
    // A numeric member id, as checkReferrer returns it, while registerDevice takes RefID as text.
    form.referrerId = integer(required(r.query, "RefID", kShort), "RefID", 1, INT64_MAX);
    form.email = required(r.query, "Email", kName);
    if (!looksLikeEmail(form.email)) throw Refusal("Please enter a valid e-mail address;Email");
    form.firstname = required(r.query, "Firstname", kShort);
    form.lastname = required(r.query, "Lastname", kShort);
    form.password = required(r.query, "Password", kPassword);
    form.guestSession = optional(r.query, "sid", kSession);
    return {{"sid", store_.registerFull(form)}};
}

json Operations::registerDevice(const Request& r) {
    std::string referrer = required(r.query, "RefID", kName);
    std::string device = required(r.query, "DeviceID", kShort);
    if (!isAlnum(device)) throw Refusal("Invalid parameter: DeviceID");
    std::string firstname = optional(r.query, "Firstname", kShort).value_or("");
    return {{"sid", store_.registerDevice(device, referrer, firstname)}};
}

// An unknown name and a guest both give false.
json Operations::qvrAllowed(const Request& r) {
    auto member = store_.findMember(required(r.query, "Username", kName));
    return member && member->fullyRegistered();
}

json Operations::referralByAddress(const Params& query) const {
    // An absent act compares unequal too and gets the error.
    if (query.get("act") != "get-last-redirected-software-visitor-by-ip") return {{"error", "Unknown act"}};
    if (settings_.referralByAddress.empty()) return {{"result", false}};
    return {{"result", true}, {"info", {{"ReferrerUsername", settings_.referralByAddress}}}};
}

}  // namespace portal
