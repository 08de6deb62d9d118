#pragma once
// A portal that goes wrong on purpose: an HTTP server on a free loopback
// port in front of the local portal. Requests for the chosen operation (a
// "fginit2" value, the referral script or a picture) get the chosen fault;
// every other request is passed to the local portal and its answer back.
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "LocalPortal.h"

namespace httplib {
class Server;
}

namespace faults {

enum class Fault { Hang, ServerError, Garbage, Drop, Huge };
inline constexpr Fault kFaults[] = {Fault::Hang, Fault::ServerError, Fault::Garbage, Fault::Drop, Fault::Huge};
const char* faultName(Fault f);

// Every faulty body carries this, so a screen that shows one is caught.
inline constexpr const char* kMarker = "FAULTY-BODY";
// Where pictures are asked for; the operation name of a picture is "picture".
inline constexpr const char* kPicturePath = "/pictures/p.png";

// Headless frames run far faster than the fixed 1/60 s they count, so the
// game's time limits would end a request before it leaves the machine; a
// frame at the player's pace lets the fault happen before the limit.
inline void atPlayersPace() { std::this_thread::sleep_for(std::chrono::microseconds(16667)); }

class FaultPortal {
public:
    FaultPortal();
    ~FaultPortal();
    FaultPortal(const FaultPortal&) = delete;
    FaultPortal& operator=(const FaultPortal&) = delete;

    std::string baseUrl() const;
    // The operation that goes wrong from now on, and how ("" for none).
    void breakOperation(const std::string& op, Fault fault);
    // How many requests for the broken operation came in.
    int faulted() const { return faulted_; }

    online_test::LocalPortal& inner() { return inner_; }
    // Stops both servers (for PortalLink's stopPortal).
    FaultPortal& server() { return *this; }
    void stop();

private:
    void serve(const std::string& op, bool post, const std::string& target, const std::string& body, void* response);

    online_test::LocalPortal inner_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::string op_;
    Fault fault_ = Fault::Hang;
    std::atomic<int> faulted_{0};
    std::atomic<bool> stopping_{false};
};

}  // namespace faults
