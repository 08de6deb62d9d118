/*
 * Compares a progression's unlocked level count with the count in the user's stored copy. Both
 * check and update read the two counts through the same helpers; check reports a shortfall, while
 * update stores the progression when there is none. An empty username skips the comparison in
 * both.
 */
#include "utils/Backup.h"

#include <cmath>

#include "logger/Log.h"
#include "utils/Cookie.h"
#include "utils/Tools.h"

namespace {

// The progression's count; a missing or unreadable one becomes 0.
double countOf(eng::Value& progression) {
    if (!progression.is_object()) return 0;
    double n = progression.contains("nbUnlockLevel") ? eng::toNumber(progression["nbUnlockLevel"]) : 0;
    if (!std::isfinite(n)) n = 0;
    // Written back, so the caller's object changes: a count that is not finite becomes 0, and a
    // whole number such as 12.0 is kept as the integer 12.
    progression["nbUnlockLevel"] = n == std::trunc(n) ? eng::Value(static_cast<std::int64_t>(n)) : eng::Value(n);
    return n;
}

}  // namespace

double Backup::backedUpCount(const std::string& username) {
    auto backup = recorver(username);
    if (!backup || !backup->is_object() || !backup->contains("nbUnlockLevel")) return 0;
    double n = eng::toNumber((*backup)["nbUnlockLevel"]);
    return std::isfinite(n) ? n : 0;
}

bool Backup::check(eng::Value& progression, const std::string& username) {
    if (username.empty()) return true;
    const double backedUp = backedUpCount(username);
    const double current = countOf(progression);
    if (current >= backedUp) return true;
    logger::error("Critical problem...");
    Tools::sendAlertEmail(username, backedUp, current);
    return false;
}

void Backup::update(eng::Value& progression, const std::string& username) {
    if (username.empty()) {
        logger::log("NO USERNAME, NO BACKUP");
        return;
    }
    const double backedUp = backedUpCount(username);
    const double current = countOf(progression);
    // Equal counts also overwrite, so other changes at the same level are kept: with 12 backed up,
    // 12 is stored and 11 is not.
    if (current >= backedUp) {
        Cookie::write(keyFor(username), progression);
        return;
    }
    logger::error("Something goes wrong here :/ send email");
    Tools::sendAlertEmail(username, backedUp, current);
}

std::optional<eng::Value> Backup::recorver(const std::string& username) {
    if (username.empty()) return std::nullopt;
    return Cookie::read(keyFor(username));
}
