#include "FaultPortal.h"

#include <httplib.h>

#include <chrono>

namespace faults {

namespace {

constexpr const char* kHost = "127.0.0.1";
// Longer than any time limit of the game's, shorter than a stuck test.
constexpr auto kHangFor = std::chrono::seconds(15);
// Over every reply limit of the game's, pictures' included.
constexpr std::size_t kHugeBytes = std::size_t(12) << 20;

// The operation a request asks for, as breakOperation names it.
std::string operationOf(const httplib::Request& req) {
    if (req.path == "/remote-kelmora.php") return "referral";
    if (req.path.rfind("/pictures", 0) == 0) return "picture";
    if (req.get_param_value("RegType") == "quick-reg") return "quick-reg";
    return req.get_param_value("fginit2");
}

}  // namespace

const char* faultName(Fault f) {
    switch (f) {
        case Fault::Hang: return "Hang";
        case Fault::ServerError: return "ServerError";
        case Fault::Garbage: return "Garbage";
        case Fault::Drop: return "Drop";
        case Fault::Huge: return "Huge";
    }
    return "?";
}

FaultPortal::FaultPortal() : http_(std::make_unique<httplib::Server>()) {
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
        serve(operationOf(req), req.method == "POST", req.target, req.body, &res);
    };
    http_->Get(".*", handle);
    http_->Post(".*", handle);
    http_->set_keep_alive_max_count(1);  // stopping never waits on an idle connection
    port_ = http_->bind_to_any_port(kHost);
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    while (!http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FaultPortal::~FaultPortal() { stop(); }

void FaultPortal::stop() {
    stopping_ = true;
    http_->stop();
    if (thread_.joinable()) thread_.join();
    inner_.stop();
}

std::string FaultPortal::baseUrl() const { return std::string("http://") + kHost + ":" + std::to_string(port_); }

void FaultPortal::breakOperation(const std::string& op, Fault fault) {
    std::lock_guard lock(mutex_);
    op_ = op;
    fault_ = fault;
}

void FaultPortal::serve(const std::string& op, bool post, const std::string& target, const std::string& body,
                        void* response) {
    auto& res = *static_cast<httplib::Response*>(response);
    Fault fault;
    {
        std::lock_guard lock(mutex_);
        if (op_.empty() || op != op_) {
            // Passed on: the local portal answers as it always does.
            httplib::Client client(kHost, inner_.server().port());
            auto answer = post ? client.Post(target, body, "application/x-www-form-urlencoded") : client.Get(target);
            if (!answer) {
                res.status = 502;
                return;
            }
            res.status = answer->status;
            res.set_content(answer->body, answer->get_header_value("Content-Type"));
            return;
        }
        fault = fault_;
    }
    ++faulted_;
    // An echo of the request, as some error pages give: the password and
    // session id in it must never reach a screen.
    const std::string echo = std::string(kMarker) + " " + target + " " + body;
    switch (fault) {
        case Fault::Hang: {
            const auto until = std::chrono::steady_clock::now() + kHangFor;
            while (!stopping_ && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("{}", "application/json");
            return;
        }
        case Fault::ServerError:
            res.status = 500;
            res.set_content("<html><body><h1>Internal Server Error</h1><p>" + echo + "</p></body></html>", "text/html");
            return;
        case Fault::Garbage: {
            std::string junk = echo;
            for (int i = 0; i < 512; ++i) junk += static_cast<char>((i * 37) & 0xFF);
            res.set_content(junk, "application/octet-stream");
            return;
        }
        case Fault::Drop:
            // A length promised and a few bytes sent, then the connection goes.
            res.set_content_provider(100000, "application/json",
                                     [echo](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset == 0) sink.write(echo.data(), echo.size());
                                         return false;
                                     });
            return;
        case Fault::Huge: {
            std::string huge = "{\"error\":\"" + echo;
            huge.resize(kHugeBytes, 'x');
            res.set_content(huge + "\"}", "application/json");
            return;
        }
    }
}

}  // namespace faults
