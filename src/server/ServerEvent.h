#pragma once
// The portal client's outcome of one request: "onServerResponse" with the
// parsed reply (or no data), or "onServerFailed" with nothing.
#include <string>

#include "engine/core/Value.h"
#include "engine/events/Event.h"

class ServerEvent : public eng::Event {
public:
    static constexpr const char* RECEIVED = "onServerResponse";
    static constexpr const char* FAILED = "onServerFailed";

    // What `error` holds for a reply that could not be read: the body itself
    // (an error page, junk, an echo of the request) never reaches a screen.
    static constexpr const char* UNREADABLE = "The portal's reply could not be read";

    // `data` (of eng::Event) holds the reply; null when there is none.
    explicit ServerEvent(std::string type, eng::Value reply = {}, bool hasData = false, bool bubbles = false)
        : eng::Event(std::move(type), bubbles, std::move(reply)), hasData_(hasData) {}

    static ServerEvent received(eng::Value reply) { return ServerEvent(RECEIVED, std::move(reply), true); }
    static ServerEvent receivedNothing() { return ServerEvent(RECEIVED); }
    static ServerEvent failed() { return ServerEvent(FAILED); }
    // A reply that is not the portal's JSON: "onServerResponse", with an
    // object holding UNREADABLE in `error` or with no data (by operation).
    static ServerEvent unreadable(bool withErrorObject);

    // No usable answer: the request failed, or its reply could not be read.
    // Screens then show their ordinary failure message.
    bool isFailure() const { return type() == FAILED || unreadable_; }
    bool isUnreadable() const { return unreadable_; }
    // False for a failure and for a reply that carried no data.
    bool hasData() const { return hasData_; }
    // A member of an object reply; null when absent or when the reply is no object.
    const eng::Value& field(const std::string& key) const;
    // The portal's refusal text: a non-empty `error` of an object reply.
    std::string errorText() const;
    bool hasError() const { return !errorText().empty(); }

private:
    bool hasData_ = false;
    bool unreadable_ = false;
};
