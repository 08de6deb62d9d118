#pragma once
// Named channels between programs on one machine. send() is asynchronous:
// its outcome comes later as a "status" notice {level: "status" | "error"};
// incoming calls reach the handler in the async phase.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/services/Service.h"

namespace eng {

class ILocalConnection : public Service {
public:
    using Handler = std::function<void(const std::string& method, const Value& args)>;

    // False when another program holds the name.
    virtual bool listen(const std::string& name) = 0;
    virtual void close() = 0;
    virtual void send(const std::string& connection, const std::string& method, const Value& args) = 0;
    virtual void allowAnyDomain() {}
    void setHandler(Handler handler) { handler_ = std::move(handler); }

protected:
    Handler handler_;
};

// No channel at all: listening succeeds, sends are dropped. (The desktop
// uses UnixLocalConnection.)
class NullLocalConnection : public ILocalConnection {
public:
    bool listen(const std::string&) override { return true; }
    void close() override {}
    void send(const std::string&, const std::string&, const Value&) override {}
};

class FakeLocalConnection;

// The in-memory bus the doubles share: one per test, or one per process.
class LocalBus {
public:
    // Marks a name as held by another program.
    void takeName(const std::string& name) { names_[name] = nullptr; }
    void releaseName(const std::string& name) { names_.erase(name); }
    bool isTaken(const std::string& name) const { return names_.contains(name); }

private:
    friend class FakeLocalConnection;
    std::map<std::string, FakeLocalConnection*> names_;
};

class FakeLocalConnection : public ILocalConnection {
public:
    explicit FakeLocalConnection(Ref<LocalBus> bus) : bus_(std::move(bus)) {}
    ~FakeLocalConnection() override { close(); }

    bool listen(const std::string& name) override;
    void close() override;
    void send(const std::string& connection, const std::string& method, const Value& args) override;

private:
    void deliver(const std::string& method, const Value& args);

    Ref<LocalBus> bus_;
    std::string name_;
};

}  // namespace eng
