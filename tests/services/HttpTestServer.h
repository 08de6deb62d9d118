/*
 * Gives tests a peer on the loopback whose port the system picks, each served from a thread of its
 * own that the destructor stops and joins. LocalHttpServer binds at construction, so routes can be
 * added and url() used before start(). RawServer listens from its constructor on and sends the
 * same bytes whatever was asked.
 */
#pragma once
// Local servers for the HTTP tests: cpp-httplib on 127.0.0.1 for real
// replies, and a raw socket server for broken ones.
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class LocalHttpServer {
public:
    LocalHttpServer() {
        // One request per connection, so that stopping never waits for an idle keep-alive.
        server.set_keep_alive_max_count(1);
        port_ = server.bind_to_any_port("127.0.0.1");
    }
    // Returns once the server reports that it runs, so the destructor's stop() meets a running
    // server.
    void start() {
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalHttpServer() {
        server.stop();
        // start() may never have been called, and joining an empty thread throws.
        if (thread_.joinable()) thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    httplib::Server server;

private:
    int port_ = 0;
    std::thread thread_;
};

// Accepts connections and answers each with fixed bytes, then closes.
class RawServer {
public:
    explicit RawServer(std::string answer) : answer_(std::move(answer)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed port asks the system for a free one, which getsockname then reads back.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(fd_, 8);
        thread_ = std::thread([this] { serve(); });
    }
    ~RawServer() {
        // Set before the shutdown that wakes the blocked accept(), so serve() leaves its loop and
        // join() returns.
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // A port with nothing listening on it.
    static int closedPort() {
        // Bound to learn a free port number but never listened on.
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

private:
    void serve() {
        while (!stop_) {
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            char buf[4096];
            ::recv(c, buf, sizeof buf, 0);
            // An empty answer just closes the connection. MSG_NOSIGNAL keeps a client that has
            // hung up from ending the process with SIGPIPE.
            if (!answer_.empty()) ::send(c, answer_.data(), answer_.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }
    std::string answer_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
