#include "engine/services/LocalConnection.h"

#include "engine/services/Notices.h"

namespace eng {

bool FakeLocalConnection::listen(const std::string& name) {
    if (bus_->names_.contains(name)) return false;
    close();
    bus_->names_[name] = this;
    name_ = name;
    return true;
}

void FakeLocalConnection::close() {
    if (name_.empty()) return;
    auto it = bus_->names_.find(name_);
    if (it != bus_->names_.end() && it->second == this) bus_->names_.erase(it);
    name_.clear();
}

void FakeLocalConnection::send(const std::string& connection, const std::string& method, const Value& args) {
    std::weak_ptr<EventDispatcher> self = weak_from_this();
    Ref<LocalBus> bus = bus_;
    // The receiver is looked up at delivery, as a real channel would.
    Notices::post([self, bus, connection, method, args] {
        auto it = bus->names_.find(connection);
        FakeLocalConnection* receiver = it == bus->names_.end() ? nullptr : it->second;
        // Hold the receiver while its handler runs: it may close or drop itself.
        std::shared_ptr<EventDispatcher> keep = receiver ? receiver->weak_from_this().lock() : nullptr;
        if (receiver) receiver->deliver(method, args);
        if (auto s = self.lock()) s->dispatchEventWith("status", false, {{"level", receiver ? "status" : "error"}});
    });
}

void FakeLocalConnection::deliver(const std::string& method, const Value& args) {
    if (handler_) handler_(method, args);
}

}  // namespace eng
