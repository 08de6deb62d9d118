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

    // `data` (of eng::Event) holds the reply; null when there is none.
    explicit ServerEvent(std::string type, eng::Value reply = {}, bool hasData = false, bool bubbles = false)
        : eng::Event(std::move(type), bubbles, std::move(reply)), hasData_(hasData) {}

    static ServerEvent received(eng::Value reply) { return ServerEvent(RECEIVED, std::move(reply), true); }
    static ServerEvent receivedNothing() { return ServerEvent(RECEIVED); }
    static ServerEvent failed() { return ServerEvent(FAILED); }

    bool isFailure() const { return type() == FAILED; }
    // False for a failure and for a reply that carried no data.
    bool hasData() const { return hasData_; }
    // A member of an object reply; null when absent or when the reply is no object.
    const eng::Value& field(const std::string& key) const;
    // The portal's refusal text: a non-empty `error` of an object reply.
    std::string errorText() const;
    bool hasError() const { return !errorText().empty(); }

private:
    bool hasData_ = false;
};
