// Progress kept for a member: the saved progression, social points, weekly
// prize entries and prizes, store purchases and device reports.
#include "Store.h"

namespace portal {
namespace {

// Prize stars turn into this week's prize entries, one per full set.
constexpr std::int64_t kStarsPerEntry = 3;
constexpr int kRecentPrizes = 10;

}  // namespace

SaveOutcome Store::save(std::int64_t memberId, const SaveRequest& request) {
    std::lock_guard lock(mutex_);
    Transaction tx(db_);
    auto member = findMemberLocked(memberId);
    if (!member) throw Refusal("Invalid session");
    if (request.spentPoints > member->points) throw Refusal("Not enough social points");
    if (request.spentPoints > 0) {
        Statement st(db_, "UPDATE members SET points = points - ?1 WHERE id = ?2");
        st.bind(1, request.spentPoints).bind(2, memberId).run();
    }
    if (request.profile) {
        Statement st(db_, "UPDATE members SET profile = ?1 WHERE id = ?2");
        st.bind(1, *request.profile).bind(2, memberId).run();
    }
    // Only a fully registered member takes part in the weekly draw.
    if (request.prizeStars > 0 && member->fullyRegistered()) addPrizeStars(memberId, request.prizeStars);
    if (request.shownPrizes) markPrizesShown(memberId, *request.shownPrizes);
    SaveOutcome out{prizeEntriesLocked(memberId), member->points - request.spentPoints};
    tx.commit();
    return out;
}

void Store::addPrizeStars(std::int64_t memberId, std::int64_t stars) {
    Statement st(db_,
                 "INSERT INTO prize_weeks (member_id, week, stars, entries) VALUES (?1, ?2, ?3 % ?4, ?3 / ?4) "
                 "ON CONFLICT (member_id, week) DO UPDATE SET "
                 "entries = entries + (stars + ?3) / ?4, stars = (stars + ?3) % ?4");
    st.bind(1, memberId).bind(2, week()).bind(3, stars).bind(4, kStarsPerEntry).run();
}

void Store::setPrizeEntries(std::int64_t memberId, std::int64_t entries) {
    Statement st(db_,
                 "INSERT INTO prize_weeks (member_id, week, entries) VALUES (?1, ?2, ?3) "
                 "ON CONFLICT (member_id, week) DO UPDATE SET entries = ?3");
    st.bind(1, memberId).bind(2, week()).bind(3, entries).run();
}

std::int64_t Store::prizeEntriesLocked(std::int64_t memberId) {
    Statement st(db_, "SELECT entries FROM prize_weeks WHERE member_id = ?1 AND week = ?2");
    st.bind(1, memberId).bind(2, week());
    return st.step() ? st.integer(0) : 0;
}

std::int64_t Store::prizeEntries(std::int64_t memberId) {
    std::lock_guard lock(mutex_);
    return prizeEntriesLocked(memberId);
}

void Store::markPrizesShown(std::int64_t memberId, const std::vector<std::int64_t>& ids) {
    Statement st(db_, "UPDATE prizes SET notified = 1 WHERE id = ?1 AND member_id = ?2");
    for (std::int64_t id : ids) {
        st.bind(1, id).bind(2, memberId).run();
        st.reset();
    }
}

std::vector<Prize> Store::recentPrizes(std::int64_t memberId) {
    std::lock_guard lock(mutex_);
    Statement st(db_,
                 "SELECT id, notified, prize, type, image FROM "
                 "(SELECT * FROM prizes WHERE member_id = ?1 ORDER BY id DESC LIMIT ?2) ORDER BY id");
    st.bind(1, memberId).bind(2, std::int64_t{kRecentPrizes});
    std::vector<Prize> out;
    while (st.step()) out.push_back({st.integer(0), st.integer(1) == 1, st.text(2), st.text(3), st.text(4)});
    return out;
}

std::int64_t Store::startPurchase(std::int64_t memberId, const std::string& product, const std::string& price) {
    std::lock_guard lock(mutex_);
    Statement st(db_, "INSERT INTO purchases (member_id, product, price, status, created) VALUES (?1, ?2, ?3, 0, ?4)");
    st.bind(1, memberId).bind(2, product).bind(3, price).bind(4, clock_()).run();
    return db_.lastInsertId();
}

void Store::finishPurchase(std::int64_t memberId, std::int64_t hid, int status) {
    std::lock_guard lock(mutex_);
    Statement st(db_, "SELECT status FROM purchases WHERE id = ?1 AND member_id = ?2");
    st.bind(1, hid).bind(2, memberId);
    if (!st.step()) throw Refusal("Unknown purchase");
    int current = static_cast<int>(st.integer(0));
    if (current == status) return;  // a repeated report changes nothing
    if (current != 0) throw Refusal("This purchase is already finished");
    Statement up(db_, "UPDATE purchases SET status = ?1 WHERE id = ?2");
    up.bind(1, std::int64_t{status}).bind(2, hid).run();
}

int Store::purchaseStatus(std::int64_t hid) {
    std::lock_guard lock(mutex_);
    Statement st(db_, "SELECT status FROM purchases WHERE id = ?1");
    st.bind(1, hid);
    return st.step() ? static_cast<int>(st.integer(0)) : -1;
}

void Store::recordDevice(std::int64_t memberId, const DeviceReport& r) {
    std::lock_guard lock(mutex_);
    Statement st(db_,
                 "INSERT INTO device_reports (member_id, device_id, os, form, hardware, at) "
                 "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    st.bind(1, memberId).bind(2, r.deviceId).bind(3, r.os).bind(4, r.form).bind(5, r.hardware);
    st.bind(6, clock_()).run();
}

std::int64_t Store::deviceReportCount() {
    std::lock_guard lock(mutex_);
    Statement st(db_, "SELECT COUNT(*) FROM device_reports");
    return st.step() ? st.integer(0) : 0;
}

bool Store::seedMember(const SeedMember& seed) {
    std::lock_guard lock(mutex_);
    if (findMemberLocked(seed.username)) return false;
    Transaction tx(db_);
    std::optional<std::int64_t> referrer;
    if (!seed.referrer.empty()) {
        auto ref = findMemberLocked(seed.referrer);
        if (!ref) throw Refusal("seeded referrer is not a member");
        referrer = ref->id;
    }
    Statement st(db_,
                 "INSERT INTO members (username, email, firstname, lastname, password, referrer_id, points, "
                 "profile, created) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    st.bind(1, seed.username);
    seed.email.empty() ? st.bindNull(2) : st.bind(2, seed.email);
    st.bind(3, seed.firstname).bind(4, seed.lastname);
    seed.password.empty() ? st.bindNull(5) : st.bind(5, hashPassword(seed.password, passwordIterations_));
    referrer ? st.bind(6, *referrer) : st.bindNull(6);
    st.bind(7, seed.points).bind(8, seed.profile).bind(9, clock_()).run();
    std::int64_t id = db_.lastInsertId();
    if (seed.prizeEntries > 0) setPrizeEntries(id, seed.prizeEntries);
    tx.commit();
    return true;
}

void Store::seedPrize(const std::string& username, std::optional<std::int64_t> id, const Prize& prize) {
    std::lock_guard lock(mutex_);
    auto member = findMemberLocked(username);
    if (!member) throw Refusal("seeded prize names no member");
    // A prize with a fixed id is seeded once, whatever the number of restarts.
    Statement st(db_,
                 "INSERT OR IGNORE INTO prizes (id, member_id, prize, type, image, notified) "
                 "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    id ? st.bind(1, *id) : st.bindNull(1);
    st.bind(2, member->id).bind(3, prize.prize).bind(4, prize.type).bind(5, prize.image);
    st.bind(6, std::int64_t{prize.notified ? 1 : 0}).run();
}

}  // namespace portal
