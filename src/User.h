#pragma once
// The one player model: the portal account, the currencies, the weekly
// prizes, the weapon stocks, the level being played and the few values kept
// on the device (session id, referral contact, device id), with the
// progression's local and portal saves.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "engine/store/StoreBackend.h"
#include "vo/PrizeVO.h"
#include "vo/ResultVO.h"

class ServerEvent;

// How a save ended. Every save ends exactly once.
struct SaveResult {
    enum class Status { Saved, Refused, Failed };
    Status status = Status::Saved;
    bool newPrizeEntry = false;
    std::string error;  // the portal's text of a refusal
    bool ok() const { return status == Status::Saved; }
};

// What the profile asks of parts built elsewhere (the popup, the profile
// pictures, the deep-link service, the sharing links, the prize screen).
// Each is optional: an unset hook is skipped.
struct UserLinks {
    // The message box (default: the app-wide Popup): show returns a ticket that hide closes.
    std::function<std::uint64_t(const std::string& message, bool lock)> showMessage;
    std::function<void(std::uint64_t ticket)> hideMessage;
    std::function<void()> avatarReset;
    std::function<void(const eng::Value& profile)> avatarInit;
    std::function<void(const std::string& memberID)> deepLinkIdentity;
    std::function<void()> deepLinkLogout;
    std::function<void()> clearShareLink;
    std::function<void(const PrizeVO& prize)> openPrize;
};

class User {
public:
    User() = delete;

    using LoadDone = std::function<void(const std::optional<std::string>& error)>;
    using SaveDone = std::function<void(const SaveResult& result)>;
    // No argument on success; the text to show otherwise.
    using PurchaseDone = std::function<void(const std::optional<std::string>& error)>;

    static inline UserLinks links;

    // Account (from the portal's profile reply); empty for a guest.
    static inline std::optional<eng::Value> profile;
    static inline std::string username, firstname, email, referrersName, memberID;
    static inline bool enableQVR = false;
    // Currencies and counters: unsigned 32-bit, as the portal keeps them.
    static inline std::uint32_t gems = 0, socialPoints = 0, prizeEntries = 0;
    static inline bool defaultAvatar = false;
    // Weapon stocks.
    static inline std::int32_t shotSingle = 0, shotDouble = 0, shotMissile = 0, shotMisGuided = 0;
    static inline bool fireball = false;
    // 1-based number of the level being played or last chosen.
    static inline std::uint32_t currentLevel = 1;

    // Opens the local store "nimbrax" (at `location`, default: the data dir),
    // reads the local data and applies the device's saved progression.
    static void init(eng::Ref<eng::StoreBackend> location = nullptr);
    // Applies the "progression" entry of the local store.
    static void applyLocalProgression();

    static std::optional<std::string> sessionID();
    static void setSessionID(const std::optional<std::string>& sid);
    static std::optional<std::string> referralEmail();
    static void setReferralEmail(const std::optional<std::string>& contact);
    // Made once from a secure source, then kept (reset included).
    static std::string deviceID();
    static bool isFullRegistered() { return !email.empty(); }

    // Loads the member's profile; unless keepLocalProgression, the portal's
    // progression replaces the one in memory.
    static void loadData(const std::string& sid, LoadDone callback, bool keepLocalProgression = false);
    // Pays for a shop item whose price the caller has already taken off the
    // balance: "sp" spends social points on the portal (the balance comes
    // back on refusal or failure), anything else saves.
    static void purchase(const std::string& method, std::uint32_t cost, PurchaseDone callback);
    static void save(SaveDone callback, bool showPopup = true, std::optional<ResultVO> resultVo = std::nullopt);

    static std::string getAvatar(int type);
    static bool checkPrizes();
    static std::optional<PrizeVO> getLastPrize();
    static void validPrize(const std::string& id);
    static const std::optional<std::vector<PrizeVO>>& prizes() { return prizes_; }

    // Forgets the member and the progression (log-out).
    static void reset();
    // Opens the level after `level` (a 1-based level number).
    static void unlockNextLevel(std::uint32_t level);
    // Keeps currentLevel within [1, total] once the levels are loaded.
    static void clampCurrentLevel();

    // The progression object of the current values.
    static eng::Value progressionObject();

private:
    // Applies a stored or received progression (`from` names it in the log).
    static void parseProgression(const std::optional<eng::Value>& stored, const char* from);
    static void applyProgression(const eng::Value& progression);
    static void applyNewPlayerProgress();
    static void applyProfile(const ServerEvent& reply, bool keepLocalProgression);
    static void resetAccount();
    static void writeLocalDatas();
    static std::optional<std::string> localText(const char* key);
    static void setLocalText(const char* key, const std::optional<std::string>& value);
    static eng::Value saveForm(const std::string& progressionText, const std::optional<ResultVO>& resultVo);
    static void onSaveReply(const ServerEvent& reply, std::uint64_t ticket, bool withResult, const SaveDone& done);

    static inline std::optional<std::vector<PrizeVO>> prizes_;
    static inline eng::Value localDatas_ = eng::Value::object();
};
