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

const char* const kArrays[] = {"lvlStars", "lvlScores", "lvlUnlocked"};
const char* const kCounts[] = {"lives", "gems", "shotSingle", "shotDouble", "shotMissile", "shotMisGuided",
                               "currentLevel", "nbUnlockLevel"};

// Whole numbers as integers, so the text reads 3 and not 3.0.
eng::Value number(double d) {
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9e15) return static_cast<std::int64_t>(d);
    return d;
}

eng::Value toArray(const SparseArray& a) {
    eng::Value out = eng::Value::array();
    for (std::size_t i = 0; i < a.size(); ++i) out.push_back(a.has(i) ? number(a.get(i)) : eng::Value(nullptr));
    return out;
}

SparseArray fromArray(const eng::Value& v) {
    SparseArray out;
    if (!v.is_array()) return out;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i].is_number()) out.set(i, v[i].get<double>());
    return out;
}

std::uint32_t unlockedCount(const SparseArray& a) {
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a.has(i) && a.get(i) == 1;
    return n;
}

const eng::Value& member(const eng::Value& obj, const char* key) {
    static const eng::Value none;
    auto it = obj.find(key);
    return it == obj.end() ? none : *it;
}

bool validArray(const eng::Value& v) {
    if (v.is_null()) return true;
    if (!v.is_array()) return false;
    for (const auto& e : v)
        if (!e.is_null() && !e.is_number()) return false;
    return true;
}

bool validCount(const eng::Value& v) {
    if (v.is_null()) return true;
    return v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 0;
}

// The stored value as a progression object: none when absent, false or empty
// (a new player), and none with an error line when it cannot be read.
std::optional<eng::Value> readProgression(const std::optional<eng::Value>& stored) {
    if (!stored || stored->is_null() || *stored == eng::Value(false) || *stored == eng::Value("")) return std::nullopt;
    eng::Value obj;
    if (stored->is_string()) {
        obj = eng::Value::parse(stored->get<std::string>(), nullptr, false);
    } else {
        obj = *stored;
    }
    if (obj.is_discarded() || !User::validProgression(obj)) {
        logger::error("User : the saved progression cannot be read; using the backup or a new player's");
        return std::nullopt;
    }
    return obj;
}

}  // namespace

bool User::validProgression(const eng::Value& p) {
    if (!p.is_object()) return false;
    for (const char* k : kArrays)
        if (!validArray(member(p, k))) return false;
    for (const char* k : kCounts)
        if (!validCount(member(p, k))) return false;
    const auto& f = member(p, "fireball");
    return f.is_null() || f.is_boolean() || f.is_number();
}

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
    Config::lvlUnlocked.clear();
    for (std::size_t i = 0; i < 3; ++i) Config::lvlUnlocked.set(i, 1);
    Config::lvlStars.clear();
    Config::lvlScores.clear();
    Config::lives = Config::NB_LIVES;
}

void User::parseProgression(const std::optional<eng::Value>& stored) {
    std::optional<eng::Value> progression = readProgression(stored);
    std::optional<eng::Value> backup = Backup::recorver(username);
    if (backup && !validProgression(*backup)) backup.reset();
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

void User::applyProgression(const eng::Value& p) {
    const auto& unlocked = member(p, "lvlUnlocked");
    if (unlocked.is_array()) Config::lvlUnlocked = fromArray(unlocked);
    else applyNewPlayerProgress();
    Config::lvlStars = fromArray(member(p, "lvlStars"));
    Config::lvlScores = fromArray(member(p, "lvlScores"));
    gems = eng::toUint32(member(p, "gems"));
    shotSingle = static_cast<std::int32_t>(eng::toUint32(member(p, "shotSingle")));
    shotDouble = static_cast<std::int32_t>(eng::toUint32(member(p, "shotDouble")));
    shotMissile = static_cast<std::int32_t>(eng::toUint32(member(p, "shotMissile")));
    shotMisGuided = static_cast<std::int32_t>(eng::toUint32(member(p, "shotMisGuided")));
    fireball = eng::truthy(member(p, "fireball"));
    clampCurrentLevel();
    const auto& lives = member(p, "lives");
    Config::lives = lives.is_null() ? Config::NB_LIVES : eng::toNumber(lives);
}

void User::clampCurrentLevel() {
    if (LevelsHolder::loaded() && currentLevel > LevelsHolder::totalLevels()) currentLevel = LevelsHolder::totalLevels();
    if (currentLevel < 1) currentLevel = 1;
}

void User::unlockNextLevel(std::uint32_t level) { Config::lvlUnlocked.set(level, 1); }

eng::Value User::saveForm(const std::string& progressionText, const std::optional<ResultVO>& resultVo) {
    eng::Value form = eng::Value::object();
    form["MembersProfile"] = progressionText;
    form["ChargeForGame"] = "0";
    if (resultVo && isFullRegistered()) {
        form["PrizeStars"] = std::to_string(resultVo->stars);
        form["PrizeStarsLevel"] = std::to_string(resultVo->difficulty);
    }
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
        const std::uint32_t before = prizeEntries;
        prizeEntries = eng::toUint32(reply.field("PrizeEntries"));
        result.newPrizeEntry = withResult && before < prizeEntries;
        hideMessage(ticket);
    }
    if (done) done(result);
}
