/*
 * Keeps members, sessions and device ties in SQLite and carries out login, logout and registration
 * on them. The public calls shown take mutex_ first and then use helpers that expect it to be held
 * already. Both registrations also run in a transaction, so a refusal thrown at some step undoes
 * the steps before it. A session id goes to the caller in plain form, while the database holds
 * only its SHA-256 digest, and later lookups hash the id again.
 */
#include "Store.h"

#include <chrono>

namespace portal {
namespace {

constexpr int kSessionBytes = 32;
// A completed registration starts with this social-point balance, as the
// game's registration screen shows it.
constexpr std::int64_t kRegistrationPoints = 5;

// Runs at each opening; IF NOT EXISTS leaves existing tables as they are, so editing a column here
// does not alter an older database. username and email may be NULL, and UNIQUE admits many NULLs,
// which lets guests without an e-mail exist side by side. NOCASE makes both match without regard
// to ASCII case.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS members (
  id INTEGER PRIMARY KEY,
  username TEXT UNIQUE COLLATE NOCASE,
  email TEXT UNIQUE COLLATE NOCASE,
  firstname TEXT NOT NULL DEFAULT '',
  lastname TEXT NOT NULL DEFAULT '',
  password TEXT,
  referrer_id INTEGER REFERENCES members(id),
  points INTEGER NOT NULL DEFAULT 0,
  profile TEXT NOT NULL DEFAULT '',
  created INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS sessions (
  digest TEXT PRIMARY KEY,
  member_id INTEGER NOT NULL REFERENCES members(id),
  created INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS devices (
  device_id TEXT PRIMARY KEY,
  member_id INTEGER NOT NULL REFERENCES members(id)
);
CREATE TABLE IF NOT EXISTS prize_weeks (
  member_id INTEGER NOT NULL REFERENCES members(id),
  week INTEGER NOT NULL,
  stars INTEGER NOT NULL DEFAULT 0,
  entries INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (member_id, week)
);
CREATE TABLE IF NOT EXISTS prizes (
  id INTEGER PRIMARY KEY,
  member_id INTEGER NOT NULL REFERENCES members(id),
  prize TEXT NOT NULL,
  type TEXT NOT NULL,
  image TEXT NOT NULL DEFAULT '',
  notified INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS purchases (
  id INTEGER PRIMARY KEY,
  member_id INTEGER NOT NULL REFERENCES members(id),
  product TEXT NOT NULL,
  price TEXT NOT NULL,
  status INTEGER NOT NULL,
  created INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS device_reports (
  id INTEGER PRIMARY KEY,
  member_id INTEGER NOT NULL REFERENCES members(id),
  device_id TEXT NOT NULL,
  os TEXT NOT NULL,
  form TEXT NOT NULL,
  hardware TEXT NOT NULL,
  at INTEGER NOT NULL
);
)sql";

// readMember() reads these columns by position, so the two must change together. The blank at the
// end separates the WHERE that callers append.
constexpr const char* kMemberColumns =
    "SELECT id, username, email, firstname, lastname, referrer_id, points, profile FROM members ";

// A user name made from the e-mail's local part, so that the portal's names
// stay readable in referral links.
std::string nameFromEmail(const std::string& email) {
    std::string name;
    for (char c : email.substr(0, email.find('@'))) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
            c == '_' || c == '-';
        // Other characters are dropped, not replaced: a local part "ann+lee" becomes "annlee".
        // Letters beyond the 24th are ignored, and a name with nothing left falls back to
        // "member".
        if (plain && name.size() < 24) name += c;
    }
    return name.empty() ? "member" : name;
}

}  // namespace

// Whole seconds since the Unix epoch. week() relies on that unit: 345599 is day 3 and gives (3 +
// 3) / 7 = 0, while one second later day 4, a Monday, gives week 1.
std::int64_t systemClock() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

Store::Store(const std::string& path, Clock clock, int passwordIterations)
    : db_(path), clock_(std::move(clock)), passwordIterations_(passwordIterations) {
    createSchema();
}

void Store::createSchema() {
    db_.execute("PRAGMA journal_mode = WAL");
    // With WAL a commit survives the portal's crash without a sync of its own;
    // only a power cut could lose the last ones, which a local portal can bear.
    db_.execute("PRAGMA synchronous = NORMAL");
    db_.execute(kSchema);
}

// Weeks start on Monday (the epoch was a Thursday).
std::int64_t Store::week() const { return (clock_() / 86400 + 3) / 7; }

// Steps the statement itself, so callers pass it bound but not yet stepped. No row gives nothing;
// NULL names and e-mails come back as empty strings, and a NULL referrer leaves referrerId unset.
std::optional<Member> Store::readMember(Statement& st) {
    if (!st.step()) return std::nullopt;
    Member m;
    m.id = st.integer(0);
    m.username = st.text(1);
    m.email = st.text(2);
    m.firstname = st.text(3);
    m.lastname = st.text(4);
    if (!st.isNull(5)) m.referrerId = st.integer(5);
    m.points = st.integer(6);
    m.profile = st.text(7);
    return m;
}

std::optional<Member> Store::findMemberLocked(const std::string& nameOrEmail) {
    // ?1 stands twice but is one parameter, so a single bind serves both comparisons.
    Statement st(db_, (std::string(kMemberColumns) + "WHERE username = ?1 OR email = ?1 LIMIT 1").c_str());
    st.bind(1, nameOrEmail);
    return readMember(st);
}

std::optional<Member> Store::findMemberLocked(std::int64_t id) {
    Statement st(db_, (std::string(kMemberColumns) + "WHERE id = ?1").c_str());
    st.bind(1, id);
    return readMember(st);
}

std::optional<Member> Store::findMember(const std::string& nameOrEmail) {
    // Code that already holds mutex_ calls the Locked form directly instead of this one.
    std::lock_guard lock(mutex_);
    return findMemberLocked(nameOrEmail);
}

std::optional<Member> Store::findMember(std::int64_t id) {
    std::lock_guard lock(mutex_);
    return findMemberLocked(id);
}

// The caller holds mutex_. During registration this runs inside the open transaction, so the
// member and the first session are saved together or not at all.
std::string Store::openSession(std::int64_t memberId) {
    std::string sid = randomHex(kSessionBytes);
    Statement st(db_, "INSERT INTO sessions (digest, member_id, created) VALUES (?1, ?2, ?3)");
    st.bind(1, sha256Hex(sid)).bind(2, memberId).bind(3, clock_()).run();
    return sid;
}

std::string Store::login(const std::string& nameOrEmail, const std::string& password) {
    std::lock_guard lock(mutex_);
    // Guests have no password, and the NOT NULL condition keeps them out of this path.
    Statement st(db_,
                 "SELECT id, password FROM members WHERE (username = ?1 OR email = ?1) "
                 "AND password IS NOT NULL LIMIT 1");
    st.bind(1, nameOrEmail);
    // One answer for an unknown name and a wrong password: nothing to probe.
    if (!st.step() || !verifyPassword(password, st.text(1))) throw Refusal("Wrong username or password");
    return openSession(st.integer(0));
}

void Store::logout(const std::string& sid) {
    std::lock_guard lock(mutex_);
    Statement st(db_, "DELETE FROM sessions WHERE digest = ?1");
    st.bind(1, sha256Hex(sid)).run();
    // No deleted row means the id was unknown, so logging out twice with the same id is refused
    // the second time.
    if (db_.changes() == 0) throw Refusal("Invalid session");
}

Member Store::memberForSession(const std::string& sid) {
    std::lock_guard lock(mutex_);
    Statement st(
        db_, (std::string(kMemberColumns) + "WHERE id = (SELECT member_id FROM sessions WHERE digest = ?1)").c_str());
    st.bind(1, sha256Hex(sid));
    auto m = readMember(st);
    // For an unknown digest the inner SELECT yields NULL, which equals no id, so no member is
    // found.
    if (!m) throw Refusal("Invalid session");
    return *m;
}

// Tries "ann", then "ann2", "ann3" and so on up to 999, and after that adds a random ending
// without a lookup. The caller must keep mutex_ until the name is written, or another call could
// take it in between.
std::string Store::uniqueUsername(const std::string& wanted) {
    for (int n = 1; n < 1000; ++n) {
        std::string name = n == 1 ? wanted : wanted + std::to_string(n);
        if (!findMemberLocked(name)) return name;
    }
    return wanted + randomHex(4);
}

std::string Store::registerFull(const FullRegistration& form) {
    std::lock_guard lock(mutex_);
    // Declared after the lock, so it is destroyed first: a rollback finishes before another thread
    // can enter the store.
    Transaction tx(db_);
    std::optional<Member> guest;
    // With a guest session the existing member row is upgraded; without one a new row is added
    // further down.
    if (form.guestSession) {
        Statement st(
            db_,
            (std::string(kMemberColumns) + "WHERE id = (SELECT member_id FROM sessions WHERE digest = ?1)").c_str());
        st.bind(1, sha256Hex(*form.guestSession));
        guest = readMember(st);
        if (!guest) throw Refusal("Your session has ended, please start again;sid");
        if (guest->fullyRegistered()) throw Refusal("This account is already registered;sid");
    }
    // The referrer must exist, and a guest may not name their own id.
    if (!findMemberLocked(form.referrerId) || (guest && guest->id == form.referrerId))
        throw Refusal("Your Bonus Code is incorrect;RefID");
    // Checked by hand so that the caller gets a readable refusal; the UNIQUE column alone would
    // raise a database error.
    if (findMemberLocked(form.email)) throw Refusal("This e-mail address is already registered;Email");

    std::string username = uniqueUsername(nameFromEmail(form.email));
    // Hashing is slow by design, so it waits until the form has passed the checks above.
    std::string digest = hashPassword(form.password, passwordIterations_);
    std::int64_t id;
    if (guest) {
        // The row keeps its id, so device ties still point to it. COALESCE lets a referrer
        // recorded for the guest win over the one in the form, and points are set to the starting
        // balance, not added to it.
        Statement st(db_,
                     "UPDATE members SET username = ?1, email = ?2, firstname = ?3, lastname = ?4, "
                     "password = ?5, referrer_id = COALESCE(referrer_id, ?6), points = ?7 WHERE id = ?8");
        st.bind(1, username).bind(2, form.email).bind(3, form.firstname).bind(4, form.lastname);
        st.bind(5, digest).bind(6, form.referrerId).bind(7, kRegistrationPoints).bind(8, guest->id).run();
        id = guest->id;
        // The guest's session gives way to the member's own.
        Statement end(db_, "DELETE FROM sessions WHERE digest = ?1");
        end.bind(1, sha256Hex(*form.guestSession)).run();
    } else {
        Statement st(db_,
                     "INSERT INTO members (username, email, firstname, lastname, password, referrer_id, "
                     "points, created) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
        st.bind(1, username).bind(2, form.email).bind(3, form.firstname).bind(4, form.lastname);
        st.bind(5, digest).bind(6, form.referrerId).bind(7, kRegistrationPoints).bind(8, clock_()).run();
        // Must be read before openSession(), whose own INSERT would replace the value.
        id = db_.lastInsertId();
    }
    std::string sid = openSession(id);
    tx.commit();
    return sid;
}

std::string Store::registerDevice(const std::string& deviceId, const std::string& referrer,
                                  const std::string& firstname) {
    std::lock_guard lock(mutex_);
    Transaction tx(db_);
    Statement known(db_, "SELECT member_id FROM devices WHERE device_id = ?1");
    known.bind(1, deviceId);
    // A known device gets a new session for its existing guest; the referrer and first name passed
    // in are not used then.
    if (known.step()) {
        auto member = findMemberLocked(known.integer(0));
        // A registered member's device is no way round the password.
        if (!member || member->fullyRegistered())
            throw Refusal("This device belongs to a registered member, please log in");
        std::string sid = openSession(member->id);
        tx.commit();
        return sid;
    }
    auto ref = findMemberLocked(referrer);
    if (!ref) throw Refusal("Unknown referrer");
    // The guest's name contains the row's id, which exists only after the INSERT, so username
    // stays NULL until the UPDATE below.
    Statement add(db_, "INSERT INTO members (firstname, referrer_id, created) VALUES (?1, ?2, ?3)");
    add.bind(1, firstname).bind(2, ref->id).bind(3, clock_()).run();
    std::int64_t id = db_.lastInsertId();
    Statement name(db_, "UPDATE members SET username = ?1 WHERE id = ?2");
    // Id 17 gives "Guest17", or "Guest172" if a member already has that name.
    name.bind(1, uniqueUsername("Guest" + std::to_string(id))).bind(2, id).run();
    Statement tie(db_, "INSERT INTO devices (device_id, member_id) VALUES (?1, ?2)");
    // This tie is what lets the next call from the same device find the guest instead of creating
    // another.
    tie.bind(1, deviceId).bind(2, id).run();
    std::string sid = openSession(id);
    tx.commit();
    return sid;
}

}  // namespace portal
