#include "Server.h"
#include "WebRoot.h"

#include <httplib.h>

#include <sys/socket.h>

#include <chrono>

#include "Log.h"
#include "Pictures.h"
#include "Seed.h"

namespace portal {
namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr time_t kReadTimeoutSeconds = 2;
constexpr time_t kWriteTimeoutSeconds = 5;
constexpr time_t kKeepAliveSeconds = 2;
constexpr size_t kKeepAliveRequests = 1000;
constexpr size_t kWorkers = 256;
constexpr int kBacklog = 1024;

void sendJson(httplib::Response& res, const nlohmann::json& body) {
    res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

// The raw query of a request target: decoding is ours, so that a bad escape
// is refused instead of passed on.
std::string_view rawQuery(const std::string& target) {
    size_t q = target.find('?');
    return q == std::string::npos ? std::string_view() : std::string_view(target).substr(q + 1);
}

const char* statusText(int status) {
    switch (status) {
        case 404: return "Not found";
        case 413:
        case 414: return "Request too large";
        case 400: return "Bad request";
        default: return "Request failed";
    }
}

}  // namespace

PortalServer::PortalServer(PortalConfig config) : config_(std::move(config)) {
    store_ = std::make_unique<Store>(config_.database, config_.clock, config_.passwordIterations);
    if (!config_.seedFile.empty()) applySeedFile(*store_, config_.seedFile);
    operations_ = std::make_unique<Operations>(*store_, config_.protocol);
    http_ = std::make_unique<httplib::Server>();
    routes();
}

// Joins the thread while the store and operations used by the handlers still exist.
PortalServer::~PortalServer() { stop(); }

// Reads port_, so it is meaningful only after start() has bound one.
std::string PortalServer::baseUrl() const { return std::string("http://") + kHost + ":" + std::to_string(port_); }

void PortalServer::routes() {
    auto operation = [this](bool post) {
        return [this, post](const httplib::Request& req, httplib::Response& res) {
            Request r;
            r.post = post;
            r.wellFormed = r.query.parse(rawQuery(req.target));
            if (post) r.wellFormed = r.form.parse(req.body) && r.wellFormed;
            std::string name;
            nlohmann::json reply = operations_->answer(r, name);
            sendJson(res, reply);
            bool refused = reply.is_object() && reply.contains("error");
            log(name + (refused ? " refused: " + reply["error"].get<std::string>() : " answered"));
        };
    };
    http_->Get("/", operation(false));
    http_->Post("/", operation(true));
    http_->Get("/remote-kelmora.php", [this](const httplib::Request& req, httplib::Response& res) {
        Params query;
        bool ok = query.parse(rawQuery(req.target)) && query.allUtf8();
        sendJson(res, ok ? operations_->referralByAddress(query) : nlohmann::json{{"error", "Malformed request"}});
        log("referral by address answered");
    });
    for (Picture& picture : makePictures()) {
        auto png = std::make_shared<std::string>(std::move(picture.png));
        http_->Get(picture.path,
                   [png](const httplib::Request&, httplib::Response& res) { res.set_content(*png, "image/png"); });
    }
    if (!serveWebFiles(*http_, config_.webRoot)) throw std::runtime_error("cannot serve the web page's folder");
    http_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) sendJson(res, {{"error", statusText(res.status)}});
    });
    http_->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            log(std::string("internal error: ") + ex.what());
        } catch (...) {
            log("internal error");
        }
        res.status = 500;
        sendJson(res, {{"error", "Internal error"}});
    });
    http_->set_payload_max_length(config_.maxRequestBytes);
    // A client that sends half a request, or sits idle on a kept-alive
    // connection, holds a worker only briefly; there are workers enough for
    // many of them at once; and small replies leave at once (no Nagle delay
    // waiting on the client's delayed ACK).
    http_->set_read_timeout(kReadTimeoutSeconds, 0);
    http_->set_write_timeout(kWriteTimeoutSeconds, 0);
    http_->set_keep_alive_timeout(kKeepAliveSeconds);
    http_->set_keep_alive_max_count(kKeepAliveRequests);
    http_->set_tcp_nodelay(true);
    http_->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    http_->set_socket_options([this](socket_t sock) {
        httplib::default_socket_options(sock);
        listenSocket_ = sock;
    });
}

int PortalServer::start(int port) {
    int bound = port == 0 ? http_->bind_to_any_port(kHost) : (http_->bind_to_port(kHost, port) ? port : -1);
    if (bound <= 0) throw std::runtime_error("cannot listen on " + std::string(kHost) + ":" + std::to_string(port));
    port_ = bound;
    // httplib listens with a backlog of 5: fifty clients connecting at once
    // would wait out SYN retries. Listening again only enlarges the queue.
    if (listenSocket_ >= 0) ::listen(listenSocket_, kBacklog);
    operations_->setBaseUrl(baseUrl());
    // The socket already listens, so requests made from here on queue up.
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    // stop() only takes effect once the accept loop runs: wait for it, so a
    // stop right after start cannot be lost.
    for (int i = 0; i < 5000 && !http_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port_;
}

void PortalServer::wait() {
    if (thread_.joinable()) thread_.join();
}

void PortalServer::stop() {
    if (http_) http_->stop();
    wait();
}

}  // namespace portal
