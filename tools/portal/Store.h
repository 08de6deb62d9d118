#pragma once
// The portal's accounts and their data, kept in one SQLite file so that they
// survive a restart. Every public call is atomic and thread-safe (the HTTP
// server answers on several threads). A refusal the player should read is
// thrown as `Refusal`, whose text never holds a value that was sent.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Crypto.h"
#include "Sqlite.h"

namespace portal {

struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Seconds since the Unix epoch; tests pass a fixed clock so a week boundary
// can never fall inside a run.
using Clock = std::function<std::int64_t()>;
std::int64_t systemClock();

struct Member {
    std::int64_t id = 0;
    std::string username;
    std::string email;  // empty for a guest tied to a device
    std::string firstname;
    std::string lastname;
    std::optional<std::int64_t> referrerId;
    std::int64_t points = 0;
    std::string profile;  // the progression as JSON text, or empty

    bool fullyRegistered() const { return !email.empty(); }
};

struct Prize {
    std::int64_t id = 0;
    bool notified = false;
    std::string prize;
    std::string type;
    std::string image;
};

struct FullRegistration {
    std::int64_t referrerId = 0;
    std::string email, firstname, lastname, password;
    std::optional<std::string> guestSession;
};

struct SaveRequest {
    std::optional<std::string> profile;
    std::int64_t spentPoints = 0;
    std::int64_t prizeStars = 0;
    std::optional<std::vector<std::int64_t>> shownPrizes;
};

struct SaveOutcome {
    std::int64_t prizeEntries = 0;
    std::int64_t points = 0;
};

struct DeviceReport {
    std::string deviceId, os, form, hardware;
};

class Store {
public:
    explicit Store(const std::string& path, Clock clock = systemClock,
                   int passwordIterations = kDefaultPasswordIterations);

    // Sessions. Only a digest of each session id is stored.
    std::string login(const std::string& nameOrEmail, const std::string& password);
    void logout(const std::string& sid);
    Member memberForSession(const std::string& sid);  // throws "Invalid session"

    std::optional<Member> findMember(const std::string& nameOrEmail);
    std::optional<Member> findMember(std::int64_t id);

    // Both answer a new session id for the member.
    std::string registerFull(const FullRegistration& form);
    std::string registerDevice(const std::string& deviceId, const std::string& referrer, const std::string& firstname);

    SaveOutcome save(std::int64_t memberId, const SaveRequest& request);
    std::int64_t prizeEntries(std::int64_t memberId);
    // The member's latest prizes, oldest first.
    std::vector<Prize> recentPrizes(std::int64_t memberId);

    std::int64_t startPurchase(std::int64_t memberId, const std::string& product, const std::string& price);
    void finishPurchase(std::int64_t memberId, std::int64_t hid, int status);
    int purchaseStatus(std::int64_t hid);  // -1 when unknown

    void recordDevice(std::int64_t memberId, const DeviceReport& report);
    std::int64_t deviceReportCount();

    // Seeding for tests and local play.
    struct SeedMember {
        std::string username, email, password, firstname, lastname, referrer, profile;
        std::int64_t points = 0, prizeEntries = 0;
    };
    // False when the user name is taken already (that member is left alone).
    bool seedMember(const SeedMember& seed);
    void seedPrize(const std::string& username, std::optional<std::int64_t> id, const Prize& prize);

private:
    void createSchema();
    std::int64_t week() const;
    std::string openSession(std::int64_t memberId);
    std::optional<Member> readMember(Statement& st);
    std::optional<Member> findMemberLocked(const std::string& nameOrEmail);
    std::optional<Member> findMemberLocked(std::int64_t id);
    std::string uniqueUsername(const std::string& wanted);
    void addPrizeStars(std::int64_t memberId, std::int64_t stars);
    std::int64_t prizeEntriesLocked(std::int64_t memberId);
    void markPrizesShown(std::int64_t memberId, const std::vector<std::int64_t>& ids);
    void setPrizeEntries(std::int64_t memberId, std::int64_t entries);

    std::mutex mutex_;
    Database db_;
    Clock clock_;
    int passwordIterations_;
};

}  // namespace portal
