#pragma once
// The local connections of the outside log consoles. Sending never waits: a
// console that is gone only earns failed-delivery notices, and one that has
// stopped reading gets no more than MAX_IN_FLIGHT calls pending at once; the
// rest are dropped with one debug line rather than piling up in memory.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"
#include "engine/services/LocalConnection.h"

class LogConnection {
public:
    using Factory = std::function<eng::Ref<eng::ILocalConnection>()>;
    // Where new connections come from (the platform's by default; tests pass their own).
    static void setFactory(Factory factory);
    static eng::Ref<eng::ILocalConnection> open();

    // Each pending call holds a socket: keep well under the process's files.
    static constexpr int MAX_IN_FLIGHT = 64;

    // `who` names the channel in its own debug lines.
    explicit LogConnection(std::string who);

    eng::ILocalConnection& connection() { return *connection_; }
    // False when the call was dropped because the other side is not keeping up.
    bool send(const std::string& name, const std::string& method, const eng::Value& args);
    int inFlight() const { return inFlight_; }
    bool canSend() const { return inFlight_ < MAX_IN_FLIGHT; }
    // Called each time a pending call has ended.
    void setOnReady(std::function<void()> fn) { onReady_ = std::move(fn); }

private:
    std::string who_;
    eng::Ref<eng::ILocalConnection> connection_;
    eng::Subscription status_;
    std::function<void()> onReady_;
    int inFlight_ = 0;
    bool stalled_ = false;
};
