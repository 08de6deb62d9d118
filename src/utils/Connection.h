#pragma once
// The start-up's referral requests: the portal's record of the device's
// network address (a visitor who followed a member's link to the download),
// and the quick registration of this device as that member's referral,
// which credits the referral reward once the new profile has loaded.
//
// Every request ends its completion once: true with the new profile loaded,
// false for no referrer or a failure (the popup then says why, unlocked).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class ServerEvent;

class Connection {
public:
    Connection() = delete;

    using Found = std::function<void(bool found)>;
    static constexpr const char* NO_CONNECTION = "Please, check your connection";

    // Asks the portal for a referrer by address; one found is registered by
    // device with the same completion. None: the caller's message (the
    // popup ticket `message`) is hidden, if it is still up.
    static void checkQVRSytem(Found done, std::uint64_t message = 0);
    // Registers this device with the referrer; a given completion replaces
    // the kept one. Registered: the caller's message is hidden.
    static void registerByDevice(const std::string& referrerName, Found done = {}, std::uint64_t message = 0);

    // The referrer being registered (empty when none).
    static const std::string& referrer() { return referrer_; }
    // Drops the waiting completion; replies still out are then ignored.
    static void forget();

private:
    static void onAddressChecked(const ServerEvent& reply);
    static void onRegistered(const ServerEvent& reply);
    static void onProfile(const std::optional<std::string>& error);
    static void fail(const std::string& message);
    static void finish(bool found);
    static void hideMessage();
    // Each request answers only while it is the latest one.
    template <class F>
    static auto current(F f);

    static inline Found done_;
    static inline std::string referrer_;
    static inline std::uint64_t generation_ = 0;
    static inline std::uint64_t message_ = 0;  // the caller's popup ticket
};
