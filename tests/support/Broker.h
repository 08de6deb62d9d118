/*
 * Constructing a Broker runs the whole start in sequence: scratch folder, password file, free
 * port, then a forked script, returning once the port answers or the attempts run out. A broker
 * that does not answer in time leaves up() false instead of throwing, so check up() before using
 * port(). The process id is the state they share: positive while a started process is held, -1
 * after kill(), which the destructor also calls before deleting the folder.
 */
#pragma once
// A mosquitto of the test's own on a free loopback port, started by the same
// script as ./run.sh --challenge (generated config in a scratch folder,
// ACL by user name, and a password file for the given users), killed at the end.
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/services/TcpProbe.h"

namespace broker_test {

// A port nothing listens on right now.
inline int freePort() {
    // Binding to port 0 makes the kernel pick an unused port, and getsockname() reads the choice
    // back in network byte order, hence ntohs(). The socket is closed so that the broker can bind
    // that number.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// True only for a normal exit with 0; a signal, another code or a program that cannot be executed
// (127 from the child) gives false. args must hold at least the program name.
inline bool runQuiet(const std::vector<std::string>& args) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class Broker {
public:
    using Users = std::vector<std::pair<std::string, std::string>>;  // name, password

    explicit Broker(const Users& users = {}) {
        // The process id separates test programs running in parallel, the counter separates
        // brokers within one program.
        dir_ = std::filesystem::temp_directory_path() /
            ("nimbrax-broker-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::string passwords;
        for (const auto& [name, password] : users) {
            const bool first = passwords.empty();
            passwords = (dir_ / "passwords").string();
            std::vector<std::string> args{"mosquitto_passwd", "-b"};
            // -c creates the file, so only the first user gets it; repeated, it would wipe the
            // entries already added.
            if (first) args.push_back("-c");
            args.insert(args.end(), {passwords, name, password});
            runQuiet(args);
        }
        port_ = freePort();
        start(passwords);
    }
    ~Broker() {
        kill();
        std::filesystem::remove_all(dir_);
    }
    Broker(const Broker&) = delete;
    Broker& operator=(const Broker&) = delete;

    int port() const { return port_; }
    bool up() const { return pid_ > 0; }
    // Gone at once, as a crashed or unplugged server.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        // Makes a second call do nothing, so the destructor cannot signal a process id already
        // reaped.
        pid_ = -1;
    }
    std::string log() const {
        std::ifstream in(dir_ / "log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    void start(const std::string& passwords) {
        const std::string script = std::string(NIMBRAX_SOURCE_DIR) + "/scripts/challenge-broker.sh";
        const std::string logFile = (dir_ / "log").string();
        pid_ = ::fork();
        if (pid_ == 0) {
            std::freopen(logFile.c_str(), "w", stderr);
            ::execl("/bin/bash", "bash", script.c_str(), dir_.c_str(), std::to_string(port_).c_str(), passwords.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // At most 100 probes with 50 ms pauses, so at least 5 s pass before the start is given up.
        for (int i = 0; i < 100; ++i) {
            if (eng::tcpProbe("127.0.0.1", port_, 100).empty()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill();
    }

    std::filesystem::path dir_;
    int port_ = 0;
    pid_t pid_ = -1;
};

}  // namespace broker_test
