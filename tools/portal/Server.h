#pragma once
// The local portal: an HTTP server on 127.0.0.1 that answers the game's
// portal requests from a SQLite file. Tests run it in-process:
//
//   portal::PortalServer server({.database = path});
//   int port = server.start(0);  // a free port
//   ... talk to http://127.0.0.1:<port> ...
//   server.stop();               // also done by the destructor
#include <memory>
#include <string>
#include <thread>

#include "Operations.h"

namespace httplib {
class Server;
}

namespace portal {

struct PortalConfig {
    std::string database;  // SQLite file, created when absent
    ProtocolSettings protocol;
    std::string seedFile;  // JSON members and prizes to seed; empty: none
    int passwordIterations = kDefaultPasswordIterations;
    size_t maxRequestBytes = 256 * 1024;
    Clock clock = systemClock;
    std::string webRoot;  // the web page's folder, served under /play/; empty: none
};

class PortalServer {
public:
    // Opens the database and applies the seed; throws on failure.
    explicit PortalServer(PortalConfig config);
    ~PortalServer();
    PortalServer(const PortalServer&) = delete;
    PortalServer& operator=(const PortalServer&) = delete;

    // Binds 127.0.0.1:port (0 picks a free one), answers on a thread of its
    // own and returns the bound port. Throws when the port cannot be bound.
    int start(int port);
    // Blocks until stop() is called from another thread (or a signal).
    void wait();
    void stop();

    int port() const { return port_; }
    std::string baseUrl() const;
    Store& store() { return *store_; }

private:
    void routes();

    PortalConfig config_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Operations> operations_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;
    int listenSocket_ = -1;
};

}  // namespace portal
