#pragma once
// The portal client: each portal operation is one HTTP request whose JSON
// reply ends it with exactly one ServerEvent.
//
// Requests go out one at a time; one made while another is outstanding waits
// in a queue. A request given a completion gets its outcome there and only
// there; one made without a completion raises its event on the singleton for
// the callers that subscribe around their request.
//
// Nothing here writes an address, a parameter, a password or a session id
// to any log.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Timers.h"
#include "engine/events/EventDispatcher.h"
#include "engine/net/HttpTypes.h"
#include "server/PortalSettings.h"
#include "server/ServerEvent.h"

class Server : public eng::EventDispatcher {
    // Only getInstance can make one.
    struct Token {
    private:
        Token() = default;
        friend class Server;
    };

public:
    using Done = std::function<void(const ServerEvent&)>;

    // A portal that never answers still ends the request, as a failure.
    static constexpr int TIMEOUT_MS = 20000;
    static constexpr int CONNECT_TIMEOUT_MS = 10000;
    // Every real reply is a few kilobytes; anything near this is not ours.
    static constexpr std::size_t MAX_REPLY_BYTES = std::size_t(1) << 20;
    static constexpr const char* REFERRAL_SCRIPT = "/remote-kelmora.php";

    explicit Server(Token);
    static Server& getInstance();

    void init(const std::string& gameID);
    const std::string& gameID() const { return gameID_; }
    // Refuses (false, address kept) anything but https or loopback http.
    bool setBaseUrl(const std::string& url);
    const std::string& baseUrl() const { return baseUrl_; }
    void configure(const PortalSettings& settings);
    // Our own time limit on each request (tests shorten it).
    void setTimeoutMs(int ms) { timeoutMs_ = ms; }
    int timeoutMs() const { return timeoutMs_; }

    void getVersion(Done done = {});
    void setDeviceData(const std::string& sid, const std::string& deviceID, const std::string& os,
                       const std::string& form, const std::string& hardware, Done done = {});
    void getUserData(const std::string& sid, Done done = {});
    // The form holds every member of `fields` (an object) as text.
    void saveData(const std::string& sid, const eng::Value& fields, Done done = {});
    void purchase(const std::string& sid, std::uint32_t points, Done done = {});
    void appStorePurchase(const std::string& sid, const std::string& product, double price, int status,
                          const std::string& hid, Done done = {});
    void login(const std::string& username, const std::string& password, Done done = {});
    void logout(const std::string& sid, Done done = {});
    void checkReferrer(const std::string& referrer, Done done = {});
    // The portal's "register"; `register` is a keyword in C++.
    void registerUser(const std::string& firstname, const std::string& lastname, const std::string& email,
                      const std::string& password, const std::string& refID, const std::string& sid, Done done = {});
    void registerDevice(const std::string& deviceID, const std::string& referrer, const std::string& firstname = "",
                        Done done = {});
    void checkUsername(const std::string& username, Done done = {});
    void checkReferrerWithIP(Done done = {});

    bool busy() const { return current_.has_value(); }
    std::size_t queued() const { return queue_.size(); }
    // Drops the outstanding and queued requests without any event (shutdown, tests).
    void cancelAll();

private:
    // What a reply that is not JSON becomes.
    enum class NonJson { ErrorObject, NoData };

    struct Pending {
        std::string op;
        eng::HttpRequest request;
        NonJson rule = NonJson::NoData;
        Done done;
    };

    Pending get(std::string op, eng::QueryPairs query, NonJson rule, Done done) const;
    // Guarded operations need the game id; without it nothing is sent.
    bool initialised() const;
    void enqueue(Pending pending);
    void startNext();
    void finished(std::uint64_t generation, const eng::HttpResult& result);
    void timedOut(std::uint64_t generation);
    ServerEvent eventFor(const Pending& pending, const eng::HttpResult& result) const;
    void deliver(Done& done, ServerEvent& event);

    std::string gameID_;
    std::string baseUrl_;
    std::deque<Pending> queue_;
    std::optional<Pending> current_;
    eng::RequestId currentId_ = 0;
    // Our own limit, whatever the transport does with its own.
    eng::ScopedTimer deadline_;
    std::uint64_t generation_ = 0;
    int timeoutMs_ = TIMEOUT_MS;
};
