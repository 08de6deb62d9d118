#include "logger/LogConnection.h"

#include "engine/core/Log.h"
#include "engine/services/Services.h"

namespace {
LogConnection::Factory& factory() {
    static LogConnection::Factory f;
    return f;
}
}  // namespace

void LogConnection::setFactory(Factory f) { factory() = std::move(f); }

eng::Ref<eng::ILocalConnection> LogConnection::open() {
    eng::Ref<eng::ILocalConnection> c = factory() ? factory()() : eng::Services::newLocalConnection();
    return c ? c : eng::make<eng::NullLocalConnection>();
}

LogConnection::LogConnection(std::string who) : who_(std::move(who)), connection_(open()) {
    // Every call ends in one status notice, delivered or not.
    status_ = connection_->on("status", [this] {
        if (inFlight_ > 0) --inFlight_;
        if (stalled_ && inFlight_ == 0) stalled_ = false;
        if (onReady_) onReady_();
    });
}

bool LogConnection::send(const std::string& name, const std::string& method, const eng::Value& args) {
    if (!canSend()) {
        // Debug output only: a log line here would come straight back to this channel.
        if (!stalled_)
            eng::debugOut(eng::LogLevel::Warning, who_ + ": the console is not keeping up, messages dropped");
        stalled_ = true;
        return false;
    }
    ++inFlight_;
    connection_->send(name, method, args);
    return true;
}
