#pragma once
// A loopback front for the local portal that passes every request on, except
// the operations it is told to hold: those get no answer until released (the
// portal client's own deadline then ends them as failures), and the portal
// never hears of them.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace safety {

class HoldingPortal {
public:
    // Whether a request (its parameters) is to be held.
    using Rule = std::function<bool(const httplib::Request&)>;

    HoldingPortal(int portalPort, Rule hold) : portalPort_(portalPort), hold_(std::move(hold)) {
        server_.set_keep_alive_max_count(1);
        auto pass = [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); };
        server_.Get(".*", pass);
        server_.Post(".*", pass);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~HoldingPortal() {
        release();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    HoldingPortal(const HoldingPortal&) = delete;
    HoldingPortal& operator=(const HoldingPortal&) = delete;

    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Held requests end (answered 503, never passed on); later ones pass.
    void release() { released_ = true; }
    int held() const { return held_; }
    // The operations ("fginit2") seen, in order, held ones included.
    std::vector<std::string> seen() {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

private:
    void handle(const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            seen_.push_back(req.get_param_value("fginit2"));
        }
        if (!released_ && hold_ && hold_(req)) {
            ++held_;
            while (!released_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.status = 503;
            return;
        }
        httplib::Client portal("127.0.0.1", portalPort_);
        const auto type = req.get_header_value("Content-Type");
        auto answer = req.method == "POST" ? portal.Post(req.target.c_str(), req.body, type.c_str())
                                           : portal.Get(req.target.c_str());
        if (!answer) {
            res.status = 502;
            return;
        }
        res.status = answer->status;
        res.set_content(answer->body, answer->get_header_value("Content-Type").c_str());
    }

    int portalPort_;
    Rule hold_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> released_{false};
    std::atomic<int> held_{0};
    std::mutex mutex_;
    std::vector<std::string> seen_;
};

// "fginit2" is `op` (and, when given, `status` is `status`).
inline HoldingPortal::Rule holdOp(std::string op, std::string status = "") {
    return [op = std::move(op), status = std::move(status)](const httplib::Request& r) {
        return r.get_param_value("fginit2") == op && (status.empty() || r.get_param_value("status") == status);
    };
}

}  // namespace safety
