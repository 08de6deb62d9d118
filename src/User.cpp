// The profile half of User: local data, the profile load, purchases,
// pictures, prizes and reset. The progression and its saves are in
// UserProgression.cpp.
#include "User.h"

#include "Config.h"
#include "logger/Log.h"
#include "server/Server.h"
#include "utils/Cookie.h"
#include "utils/PaidGems.h"
#include "utils/Tools.h"

namespace {

constexpr const char* kStoreName = "nimbrax";
constexpr const char* kStoreVersion = "1.0";
// Used both to make an id and to check a stored one, so changing it makes validDeviceId refuse the
// ids already saved, and deviceID replaces them.
constexpr std::uint32_t kDeviceIdLength = 32;

// A reply field as text: absent and null give "".
std::string text(const eng::Value& v) {
    if (v.is_null()) return {};
    return v.is_string() ? v.get<std::string>() : eng::toText(v);
}

// Length and alphabet must both match what deviceID generates; a missing, cut or edited value
// fails here and is replaced by a new id.
bool validDeviceId(const eng::Value& v) {
    if (!v.is_string()) return false;
    const auto& s = v.get_ref<const std::string&>();
    return s.size() == kDeviceIdLength && s.find_first_not_of(Tools::RANDOM_CHARS) == std::string::npos;
}

}  // namespace

void User::init(eng::Ref<eng::StoreBackend> location) {
    Cookie::init(kStoreName, kStoreVersion, std::move(location));
    auto stored = Cookie::read("localDatas");
    // It must stay an object whatever the store held, because setLocalText and deviceID index it
    // by key.
    localDatas_ = eng::Value::object();
    if (stored && stored->is_object()) {
        localDatas_ = *stored;
    } else if (stored) {
        logger::error("User : the saved local data is not an object; starting without it");
    }
    // The device's progression applies with or without a session: it is this
    // player's last save here, and it must stand if the portal cannot be read.
    applyLocalProgression();
}

// parseProgression looks the backup up under the current username, which is empty once
// resetAccount has run.
void User::applyLocalProgression() { parseProgression(Cookie::read("progression"), "saved on this device"); }

// Empty text counts as not set, as do null and any value that isn't text. A session id of ""
// therefore reads as no session, and save then stays on the device.
std::optional<std::string> User::localText(const char* key) {
    auto it = localDatas_.find(key);
    if (it == localDatas_.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return std::nullopt;
    return it->get<std::string>();
}

// Clearing a value stores null under its key instead of erasing it; localText reads both as
// absent. The whole local object is written on each call, so the change is on the device before
// this returns.
void User::setLocalText(const char* key, const std::optional<std::string>& value) {
    localDatas_[key] = value ? eng::Value(*value) : eng::Value(nullptr);
    writeLocalDatas();
}

void User::writeLocalDatas() { Cookie::write("localDatas", localDatas_); }

std::optional<std::string> User::sessionID() { return localText("sessionID"); }
void User::setSessionID(const std::optional<std::string>& sid) { setLocalText("sessionID", sid); }
std::optional<std::string> User::referralEmail() { return localText("referralEmail"); }
void User::setReferralEmail(const std::optional<std::string>& contact) { setLocalText("referralEmail", contact); }

std::string User::deviceID() {
    if (auto it = localDatas_.find("deviceID"); it != localDatas_.end() && validDeviceId(*it))
        return it->get<std::string>();
    setLocalText("deviceID", Tools::generateSecureRandomString(kDeviceIdLength));
    return localDatas_["deviceID"].get<std::string>();
}

// The session id is stored before the reply arrives, so a save made meanwhile already goes out
// under it. A failed request drops it again through resetAccount; a reply carrying an error, or
// one that isn't an object, leaves the session and the values in memory as they were.
void User::loadData(const std::string& sid, LoadDone callback, bool keepLocalProgression) {
    setSessionID(sid);
    Server::getInstance().getUserData(sid, [callback, keepLocalProgression](const ServerEvent& reply) {
        if (reply.isFailure()) {
            // Back to a guest, but with the progression this device saved.
            resetAccount();
            // This must follow resetAccount, which puts new-player levels and zero gems in memory;
            // in the other order the device's progression would be wiped straight after being
            // applied.
            applyLocalProgression();
            if (callback) callback(std::string("Fail to load data"));
            return;
        }
        if (reply.hasError() || !reply.data.is_object()) {
            if (callback) callback(reply.hasError() ? reply.errorText() : std::string("Fail to load data"));
            return;
        }
        // The portal's progression may overwrite gems here, so this comes before the paid gems are
        // restored and before the callback reads the new values.
        applyProfile(reply, keepLocalProgression);
        // Gems the store sold here that never reached the portal go back to it.
        if (PaidGems::restore()) save(nullptr, false);
        if (callback) callback(std::nullopt);
    });
}

// The username is set before parseProgression runs, since the backup is found by that name, and
// the email before isFullRegistered, which tests it.
void User::applyProfile(const ServerEvent& reply, bool keepLocalProgression) {
    if (links.avatarReset) links.avatarReset();
    profile = reply.data;
    username = text(reply.field("Username"));
    memberID = text(reply.field("mid"));
    firstname = text(reply.field("MembersFirstName"));
    referrersName = text(reply.field("ReferrersName"));
    email = text(reply.field("MembersEmail"));
    socialPoints = eng::toUint32(reply.field("MemberPoints"));
    prizeEntries = eng::toUint32(reply.field("PrizeEntries"));
    if (links.avatarInit) links.avatarInit(*profile);
    if (isFullRegistered() && links.deepLinkIdentity) links.deepLinkIdentity(memberID);

    // An empty list means a profile was loaded without prizes, while nullopt means no profile;
    // entries from an earlier member are dropped either way.
    prizes_ = std::vector<PrizeVO>{};
    if (const auto& list = reply.field("RecentWeeklyPrizes"); list.is_array()) {
        for (const auto& p : list) {
            if (!p.is_object()) continue;
            // An absent key becomes null, which text turns into "", so a partial entry is still
            // listed.
            auto f = [&p](const char* k) { return p.contains(k) ? p[k] : eng::Value(); };
            prizes_->push_back({text(f("id")), eng::toNumber(f("notified")) == 1, text(f("prize")), text(f("type")),
                                text(f("image"))});
        }
    }
    if (!keepLocalProgression) {
        const auto& stored = reply.field("MembersProfile");
        // A null field is passed on as nullopt, which leads to the member's backup or, without
        // one, to new-player levels.
        parseProgression(stored.is_null() ? std::nullopt : std::optional<eng::Value>(stored), "from the portal");
    }
}

// The callback may run before this returns: without a session, save ends at once as Saved. On the
// "sp" path, a price of 50 taken from 200 leaves 150, and a refusal brings it back to 200.
void User::purchase(const std::string& method, std::uint32_t cost, PurchaseDone callback) {
    if (method != "sp") {
        save([callback](const SaveResult& r) {
            if (!callback) return;
            if (r.ok()) callback(std::nullopt);
            else
                callback(r.status == SaveResult::Status::Refused ? "Error while saving\n" + r.error
                                                                 : std::string("Save Failed"));
        });
        return;
    }
    Server::getInstance().purchase(sessionID().value_or(""), cost, [cost, callback](const ServerEvent& reply) {
        if (reply.isFailure() || reply.hasError()) {
            // Nothing was spent on the portal, so nothing is spent here.
            socialPoints += cost;
            if (callback) callback(reply.isFailure() ? std::string("Purchase Failed") : reply.errorText());
            return;
        }
        if (callback) callback(std::nullopt);
    });
}

std::string User::getAvatar(int type) {
    // The type is the row, and the first field with text in that row wins: type 1 tries
    // FreeUserProfileImage338x338, then FreeUserAvatar338x338.
    static const char* fields[4][2] = {{"FreeUserProfileImage800x1200", "FreeUserAvatar800x1200"},
                                       {"FreeUserProfileImage338x338", "FreeUserAvatar338x338"},
                                       {"ProfileImage800x1200", "Avatar800x1200"},
                                       {"ProfileImage338x338", "Avatar338x338"}};
    const bool round = type == 1 || type == 3;
    defaultAvatar = false;
    std::string address;
    // A type outside 0 to 3 must not index the table; it ends with the bundled fem-avatar-1
    // picture, as does a guest's type 0 or 2.
    if (profile && profile->is_object() && type >= 0 && type <= 3) {
        for (const char* key : fields[type]) {
            address = profile->contains(key) ? text((*profile)[key]) : std::string();
            if (!address.empty()) break;
        }
    }
    // An address naming the portal's own default picture is treated like no address, so the
    // bundled one is shown and defaultAvatar tells callers so.
    if (!address.empty() && address.find("default_avatar") == std::string::npos) return address;
    defaultAvatar = true;
    return round ? "avatar/AvatarHead.png" : "avatar/fem-avatar-1.png";
}

// Opens at most one prize per call, the first in list order that is unnotified and of type
// "physical" or "gems". The prize isn't marked here, so the same one comes up again until
// validPrize is called with its id. The result is true even when the openPrize hook is unset.
bool User::checkPrizes() {
    if (!prizes_) return false;
    for (const auto& p : *prizes_) {
        if (p.notified || (p.type != "physical" && p.type != "gems")) continue;
        if (links.openPrize) links.openPrize(p);
        return true;
    }
    return false;
}

std::optional<PrizeVO> User::getLastPrize() {
    // The last entry in the portal's order is returned, whether or not it was notified.
    if (!prizes_ || prizes_->empty()) return std::nullopt;
    return prizes_->back();
}

// Marks in memory only, including every entry sharing the id. The portal learns of it with the
// next save made under a session, whose form lists the notified ids.
void User::validPrize(const std::string& id) {
    if (!prizes_) return;
    for (auto& p : *prizes_)
        if (p.id == id) p.notified = true;
}

// Shared by log-out and by a failed profile load. It leaves the stored "progression" entry alone,
// which is what lets loadData apply it again afterwards; the session id and referral contact are
// cleared in the store as well.
void User::resetAccount() {
    gems = socialPoints = 0;
    username.clear();
    memberID.clear();
    firstname.clear();
    referrersName.clear();
    email.clear();
    profile.reset();
    setReferralEmail(std::nullopt);
    setSessionID(std::nullopt);
    defaultAvatar = false;
    prizeEntries = 0;
    if (links.avatarReset) links.avatarReset();
    // This covers the levels and lives only, so gems, weapon stocks, the fireball and the current
    // level are reset separately in this method.
    applyNewPlayerProgress();
    // Back to nullopt and not to an empty list: checkPrizes then finds nothing and a save leaves
    // the prize field out.
    prizes_.reset();
    shotSingle = shotDouble = shotMissile = shotMisGuided = 0;
    fireball = false;
    currentLevel = 1;
    if (links.clearShareLink) links.clearShareLink();
    if (links.deepLinkLogout) links.deepLinkLogout();
}

void User::reset() {
    // The value false is read back as no progression at all, so nothing is logged or set aside as
    // unreadable.
    resetAccount();
    // The next start then gets the new-player defaults.
    Cookie::write("progression", false);
}
