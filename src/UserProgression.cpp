// The progression half of User: the progression object, its read-back from
// the local store or the portal, the save and unlockNextLevel.
#include <cmath>

#include "Config.h"
#include "User.h"
#include "display/Popup.h"
#include "helpers/LevelsHolder.h"
#include "logger/Log.h"
#include "server/Server.h"
#include "utils/Backup.h"
#include "utils/Cookie.h"
#include "utils/PaidGems.h"

namespace {

// The app-wide popup unless a test or a screen routes the messages elsewhere.
std::uint64_t showMessage(const std::string& text, bool lock) {
    if (User::links.showMessage) return User::links.showMessage(text, lock);
    if (Popup* p = Popup::existing()) return p->show(text, lock);
    return 0;
}

void hideMessage(std::uint64_t ticket) {
    if (ticket == 0) return;
    if (User::links.hideMessage) User::links.hideMessage(ticket);
    else if (Popup* p = Popup::existing()) p->hide(ticket);
}

// Bounds of what the game can use; a member outside them takes its default.
constexpr std::size_t kMaxLevels = 1000;
constexpr double kMaxStars = 3, kMaxScore = 4294967295.0, kMaxStock = 2147483647.0, kMaxGems = 4294967295.0;
constexpr std::size_t kFirstLevelsOpen = 3;
// Enough for any real progression (a few kilobytes); the copy of an unreadable
// one must not push the store past its own size limit.
constexpr std::size_t kMaxSetAside = 256 * 1024;
constexpr const char* kUnreadableKey = "unreadableProgression";

// Whole numbers as integers, so the text reads 3 and not 3.0.
eng::Value number(double d) {
    // Below 9e15 a double still holds each whole number exactly, so the cast loses nothing; 2.5,
    // infinities and NaN stay doubles.
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9e15) return static_cast<std::int64_t>(d);
    return d;
}

// A gap is written as null to keep later entries at their index: a 1 at indices 0 and 2 alone
// gives [1,null,1], and fromArray() leaves index 1 unset again.
eng::Value toArray(const SparseArray& a) {
    eng::Value out = eng::Value::array();
    for (std::size_t i = 0; i < a.size(); ++i) out.push_back(a.has(i) ? number(a.get(i)) : eng::Value(nullptr));
    return out;
}

std::uint32_t unlockedCount(const SparseArray& a) {
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a.has(i) && a.get(i) == 1;
    return n;
}

// Returns a reference to a shared null for a missing key, so callers can treat absent and null
// alike. A reference into obj lasts no longer than obj.
const eng::Value& member(const eng::Value& obj, const char* key) {
    static const eng::Value none;
    auto it = obj.find(key);
    return it == obj.end() ? none : *it;
}

void badMember(const char* key, const eng::Value& v, const std::string& fallback) {
    std::string shown = v.dump(-1, ' ', false, eng::Value::error_handler_t::replace);
    if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
    logger::error(std::string("User : saved progression member ") + key + " = " + shown + " is not usable; " +
                  fallback + " instead");
}

// A finite number within [0, max]; null (absent) gives `absent` silently,
// anything else `fallback` with a log line.
double count(const eng::Value& p, const char* key, double max, double absent, double fallback) {
    const eng::Value& v = member(p, key);
    if (v.is_null()) return absent;
    if (v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 0 && v.get<double>() <= max)
        return v.get<double>();
    badMember(key, v, eng::numberToText(fallback));
    return fallback;
}

// A level array: entries are numbers within [0, max] or null (never set);
// other entries are dropped, the rest kept. Not an array: `fallback`.
SparseArray levels(const eng::Value& p, const char* key, double max, const SparseArray& fallback) {
    const eng::Value& v = member(p, key);
    if (v.is_null()) return fallback;
    if (!v.is_array()) {
        badMember(key, v, "the default");
        return fallback;
    }
    SparseArray out;
    bool dropped = v.size() > kMaxLevels;
    for (std::size_t i = 0; i < v.size() && i < kMaxLevels; ++i) {
        const eng::Value& e = v[i];
        if (e.is_null()) continue;
        if (e.is_number() && std::isfinite(e.get<double>()) && e.get<double>() >= 0 && e.get<double>() <= max)
            out.set(i, e.get<double>());
        else dropped = true;
    }
    if (dropped) badMember(key, v, "its usable entries");
    return out;
}

SparseArray firstLevelsOpen() {
    SparseArray a;
    for (std::size_t i = 0; i < kFirstLevelsOpen; ++i) a.set(i, 1);
    return a;
}

// A copy of a progression nothing can be read from, kept in the store before
// any save writes over the original.
void setAside(const eng::Value& stored, const char* from) {
    std::string text = stored.is_string() ? stored.get<std::string>()
                                          : stored.dump(-1, ' ', false, eng::Value::error_handler_t::replace);
    if (text.size() > kMaxSetAside) text.resize(kMaxSetAside);
    Cookie::write(kUnreadableKey, text);
    logger::error(std::string("User : the progression ") + from + " cannot be read; kept as \"" + kUnreadableKey +
                  "\", using the backup or a new player's");
}

// The stored value as a progression object: none when absent, false or empty
// (a new player), and none, set aside, when it cannot be read at all.
std::optional<eng::Value> readProgression(const std::optional<eng::Value>& stored, const char* from) {
    if (!stored || stored->is_null() || *stored == eng::Value(false) || *stored == eng::Value("")) return std::nullopt;
    std::optional<eng::Value> obj = stored->is_string() ? eng::parseJson(stored->get<std::string>()) : *stored;
    if (!obj || !obj->is_object()) {
        setAside(*stored, from);
        return std::nullopt;
    }
    return obj;
}

}  // namespace

eng::Value User::progressionObject() {
    eng::Value p = eng::Value::object();
    p["lvlStars"] = toArray(Config::lvlStars);
    p["lvlScores"] = toArray(Config::lvlScores);
    p["lvlUnlocked"] = toArray(Config::lvlUnlocked);
    p["lives"] = number(Config::lives);
    p["gems"] = gems;
    p["shotSingle"] = shotSingle;
    p["shotDouble"] = shotDouble;
    p["shotMissile"] = shotMissile;
    p["shotMisGuided"] = shotMisGuided;
    p["fireball"] = fireball;
    p["currentLevel"] = currentLevel;
    p["nbUnlockLevel"] = unlockedCount(Config::lvlUnlocked);
    return p;
}

void User::applyNewPlayerProgress() {
    Config::lvlUnlocked = firstLevelsOpen();
    Config::lvlStars.clear();
    Config::lvlScores.clear();
    Config::lives = Config::NB_LIVES;
}

void User::parseProgression(const std::optional<eng::Value>& stored, const char* from) {
    std::optional<eng::Value> progression = readProgression(stored, from);
    std::optional<eng::Value> backup = Backup::recorver(username);
    if (backup && !backup->is_object()) backup.reset();
    if (!progression) {
        // Nothing readable: the backup of this member, else a new player
        // (gems, stocks and the fireball keep their values).
        if (backup) applyProgression(*backup);
        else applyNewPlayerProgress();
        return;
    }
    if (!Backup::check(*progression, username) && backup) progression = backup;
    applyProgression(*progression);
}

// Member by member: one bad member takes its default, the others stand.
void User::applyProgression(const eng::Value& p) {
    Config::lvlUnlocked = levels(p, "lvlUnlocked", 1, firstLevelsOpen());
    // Whatever the save says, a player can always play the first levels.
    bool opened = false;
    for (std::size_t i = 0; i < kFirstLevelsOpen; ++i) {
        opened |= Config::lvlUnlocked.get(i) != 1;
        Config::lvlUnlocked.set(i, 1);
    }
    if (opened) badMember("lvlUnlocked", member(p, "lvlUnlocked"), "the first levels open");
    Config::lvlStars = levels(p, "lvlStars", kMaxStars, {});
    Config::lvlScores = levels(p, "lvlScores", kMaxScore, {});
    gems = static_cast<std::uint32_t>(count(p, "gems", kMaxGems, 0, 0));
    shotSingle = static_cast<std::int32_t>(count(p, "shotSingle", kMaxStock, 0, 0));
    shotDouble = static_cast<std::int32_t>(count(p, "shotDouble", kMaxStock, 0, 0));
    shotMissile = static_cast<std::int32_t>(count(p, "shotMissile", kMaxStock, 0, 0));
    shotMisGuided = static_cast<std::int32_t>(count(p, "shotMisGuided", kMaxStock, 0, 0));
    const eng::Value& f = member(p, "fireball");
    if (!f.is_null() && !f.is_boolean() && !f.is_number()) badMember("fireball", f, "false");
    fireball = (f.is_boolean() || f.is_number()) && eng::truthy(f);
    clampCurrentLevel();
    Config::lives = count(p, "lives", kMaxStock, Config::NB_LIVES, Config::NB_LIVES);
}

void User::clampCurrentLevel() {
    if (LevelsHolder::loaded() && currentLevel > LevelsHolder::totalLevels())
        currentLevel = LevelsHolder::totalLevels();
    if (currentLevel < 1) currentLevel = 1;
}

// The 1-based number of a level is the 0-based index of the one after it: level 3 sets index 3,
// which is level 4. The change is in memory until the next save().
void User::unlockNextLevel(std::uint32_t level) { Config::lvlUnlocked.set(level, 1); }

eng::Value User::saveForm(const std::string& progressionText, const std::optional<ResultVO>& resultVo) {
    eng::Value form = eng::Value::object();
    form["MembersProfile"] = progressionText;
    form["ChargeForGame"] = "0";
    if (resultVo && isFullRegistered()) {
        form["PrizeStars"] = std::to_string(resultVo->stars);
        form["PrizeStarsLevel"] = std::to_string(resultVo->difficulty);
    }
    // Comma-joined ids of the notified prizes, so p1 and p3 give "p1,p3"; with prizes but none
    // notified the field is sent empty.
    if (prizes_ && !prizes_->empty()) {
        std::string ids;
        for (const auto& p : *prizes_)
            if (p.notified) ids += (ids.empty() ? "" : ",") + p.id;
        form["RecentWeeklyPrizesReceived"] = ids;
    }
    return form;
}

void User::save(SaveDone callback, bool showPopup, std::optional<ResultVO> resultVo) {
    const std::uint64_t ticket = showPopup ? showMessage("Saving...", true) : 0;
    eng::Value progression = progressionObject();
    const std::string text = progression.dump();
    // The local save stands whatever the portal says.
    Cookie::write("progression", text);
    PaidGems::track();

    const auto sid = sessionID();
    if (!sid) {
        hideMessage(ticket);
        if (callback) callback(SaveResult{});
        return;
    }
    Backup::update(progression, username);
    const bool withResult = resultVo.has_value();
    Server::getInstance().saveData(*sid, saveForm(text, resultVo),
                                   [ticket, withResult, callback, sentGems = gems](const ServerEvent& reply) {
                                       if (!reply.isFailure() && !reply.hasError()) PaidGems::settled(sentGems);
                                       onSaveReply(reply, ticket, withResult, callback);
                                   });
}

void User::onSaveReply(const ServerEvent& reply, std::uint64_t ticket, bool withResult, const SaveDone& done) {
    SaveResult result;
    if (reply.isFailure()) {
        showMessage("Save Failed", false);
        result.status = SaveResult::Status::Failed;
    } else if (reply.hasError()) {
        // Left up until the player taps it.
        showMessage("Error while saving\n" + reply.errorText(), false);
        result.status = SaveResult::Status::Refused;
        result.error = reply.errorText();
    } else {
        // The old count is kept before it is overwritten: with a result, 2 then 3 reports a new
        // entry, and 2 then 2 does not. Without a result the count is still updated.
        const std::uint32_t before = prizeEntries;
        prizeEntries = eng::toUint32(reply.field("PrizeEntries"));
        result.newPrizeEntry = withResult && before < prizeEntries;
        hideMessage(ticket);
    }
    // Called last, so the callback sees the new prizeEntries and may start another save.
    if (done) done(result);
}
